#pragma once

#include "velmo/MenuPresenter.h"
#include "velmo/x11/X11Connection.h"

#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace Velmo {

class CFrame;
class CPopupMenuSession;

// Shows a menu model as drawn pop-up windows on X11: one override-redirect window per
// open level, placed by the session (below the control, kept on the screen), with the
// pointer and keyboard grabbed while it is open so that a click anywhere else dismisses
// it. present runs a nested loop until a choice or a dismissal; the loop keeps serving
// the frame's connection, the shared timer and the frame's repaints. Every call on the
// GUI thread; a lost connection dismisses the menu.
class X11MenuPresenter : public IMenuPresenter {
public:
    // The frame whose repaints continue while the menu is open (null for none).
    X11MenuPresenter(X11Connection& connection, CFrame* frame);
    ~X11MenuPresenter() override;

    int32_t present(const MenuModel& model, const CPoint& position) override;

    // Whether a menu is open now (for tests).
    bool isOpen() const noexcept { return session_ != nullptr; }
    // The windows of the open levels, the first the menu that opened.
    std::vector<Window> levelWindows() const;

    void forgetFrame() noexcept { frame_ = nullptr; }

private:
    class LevelWindow;

    void followLevels();
    void grabInput();
    void ungrabInput();
    void redrawLevels();
    void handleMenuEvent(XEvent& event);
    CRect screenRect() const;

    X11Connection& connection_;
    CFrame* frame_;
    CPopupMenuSession* session_ = nullptr;
    std::vector<std::unique_ptr<LevelWindow>> levels_;
    uint32_t levelRevision_ = 0;
    bool grabbed_ = false;
};

} // namespace Velmo
