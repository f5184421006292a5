#pragma once

#include "velmo/Geometry.h"
#include "velmo/controls/MenuModel.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Velmo {

// Shows a menu model and answers the command id of the chosen entry, or −1 when the menu
// was dismissed. It does not return before the menu has closed. The X11 window layer gives
// a drawn pop-up; tests script the answer.
class IMenuPresenter {
public:
    virtual ~IMenuPresenter() = default;
    // `position` is the pop-up's top-left corner in screen coordinates.
    virtual int32_t present(const MenuModel& model, const CPoint& position) = 0;
};

// Answers from a script, and keeps what it was shown.
class CScriptedMenuPresenter : public IMenuPresenter {
public:
    using Script = std::function<int32_t(const MenuModel&, const CPoint&)>;

    CScriptedMenuPresenter() = default;
    explicit CScriptedMenuPresenter(Script script) : script_(std::move(script)) {}

    // Queued answers go first, one per pop-up; then the script; then −1.
    void queueAnswer(int32_t id) { answers_.push_back(id); }

    int32_t present(const MenuModel& model, const CPoint& position) override
    {
        shown_.push_back(model);
        positions_.push_back(position);
        if (!answers_.empty()) {
            const int32_t id = answers_.front();
            answers_.pop_front();
            return id;
        }
        return script_ ? script_(model, position) : -1;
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
