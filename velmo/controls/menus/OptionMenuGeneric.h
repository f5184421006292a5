#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/platform/IOSOptionMenu.h"

namespace Velmo {

class CFrame;
class IMenuPresenter;

// The platform pop-up of an option menu, drawn by the toolkit: it builds the menu's model,
// places it at the control (below it, or over it with kMenuPopupOnTop) in screen
// coordinates, lets the presenter show it and turns the chosen id back into the
// (sub-)menu and position. An id that is not a choosable entry is no choice.
class COptionMenuGeneric : public IOSOptionMenu {
public:
    // The presenter is not owned; the window layer keeps it.
    explicit COptionMenuGeneric(IMenuPresenter* presenter);

    void popup(COptionMenu* menu, OptionMenuAnswer done) override;
    void dismiss() override;

    // The pop-up's top-left corner on the screen for the menu.
    static CPoint popupPosition(COptionMenu& menu);

private:
    IMenuPresenter* presenter_;
};

} // namespace Velmo
