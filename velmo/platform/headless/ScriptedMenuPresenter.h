/*
 * Plays the user in front of a pop-up menu: present stores a copy of the model and the position,
 * picks an id and hands it to the callback before it returns. Because the answer comes
 * synchronously, code run by the callback already finds the pop-up in shown.
 */
#pragma once

#include "velmo/platform/IMenuPresenter.h"

#include <deque>
#include <utility>
#include <vector>

namespace Velmo {

// Answers from a script, and keeps what it was shown.
class CScriptedMenuPresenter : public IMenuPresenter {
public:
    using Script = std::function<int32_t(const MenuModel&, const CPoint&)>;

    CScriptedMenuPresenter() = default;
    explicit CScriptedMenuPresenter(Script script) : script_(std::move(script)) {}

    // Queued answers go first, one per pop-up; then the script; then −1.
    void queueAnswer(int32_t id) { answers_.push_back(id); }

    void present(const MenuModel& model, const CPoint& position, MenuAnswer done) override
    {
        shown_.push_back(model);
        positions_.push_back(position);
        int32_t id = -1;
        if (!answers_.empty()) {
            id = answers_.front();
            // Taken off the queue before done runs, so a pop-up opened from inside done gets the
            // next answer.
            answers_.pop_front();
        } else if (script_) {
            id = script_(model, position);
        }
        if (done)
            done(id);
    }

    const std::vector<MenuModel>& shown() const noexcept { return shown_; }
    const std::vector<CPoint>& positions() const noexcept { return positions_; }

private:
    Script script_;
    std::deque<int32_t> answers_;
    std::vector<MenuModel> shown_;
    std::vector<CPoint> positions_;
};

} // namespace Velmo
