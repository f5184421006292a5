#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/platform/MenuModel.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Velmo {

// What a pop-up answers once it has closed: the command id of the chosen entry, or −1
// when it was dismissed.
using MenuAnswer = std::function<void(int32_t id)>;

// Shows a menu model and answers through `done` once the menu has closed. The X11 window
// layer gives a drawn pop-up that returns at once and is driven by the window's event
// pump; tests script the answer, which comes before present returns. Every presenter
// answers each present exactly once, also when it is destroyed with the menu open.
class IMenuPresenter {
public:
    virtual ~IMenuPresenter() = default;
    // `position` is the pop-up's top-left corner in screen coordinates.
    virtual void present(const MenuModel& model, const CPoint& position, MenuAnswer done) = 0;
    // Closes an open menu; its answer (−1) comes before this returns.
    virtual void dismiss() {}
};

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
