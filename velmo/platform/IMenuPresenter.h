#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/platform/MenuModel.h"

#include <cstdint>
#include <functional>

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

} // namespace Velmo
