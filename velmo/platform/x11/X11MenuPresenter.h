#pragma once

#include "velmo/controls/menus/DrawnMenuPresenter.h"
#include "velmo/controls/menus/PopupMenuSession.h"
#include "velmo/platform/IMenuPresenter.h"
#include "velmo/platform/x11/X11Connection.h"

#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace Velmo {

// Shows a menu model as drawn pop-up windows on X11: one override-redirect window per
// open level, placed by the session (below the control, kept on the screen), with the
// pointer and keyboard grabbed by the first level's window while it is open, so that a
// click anywhere else (the control that opened it included) dismisses it. present opens
// the menu and returns; the connection's regular event pump (the editor's idle) feeds the
// levels, and once a batch of events is handled the windows follow the session: the first
// level's window, which holds the grab, stays while sub-menus open and close. The answer
// comes after that batch. Every call on the GUI thread; a lost connection dismisses the
// menu.
class X11MenuPresenter : public IMenuPresenter, private IPopupMenuWindows {
public:
    explicit X11MenuPresenter(X11Connection& connection);
    // An open menu is closed and answered −1.
    ~X11MenuPresenter() override;

    // A menu asked for while one is open is answered −1 at once.
    void present(const MenuModel& model, const CPoint& position, MenuAnswer done) override;
    void dismiss() override;

    // Whether a menu is open now: while it is, the frame's window takes no input.
    bool isOpen() noexcept { return drawn_.session() != nullptr; }
    // The windows of the open levels, the first the menu that opened.
    std::vector<Window> levelWindows() const;

private:
    class LevelWindow;

    // After a batch of events: follows the session's levels, or closes the menu and
    // answers once the session has finished.
    void settle();

    // The drawn presenter's windows: one override-redirect window per level.
    CRect screenBounds() override;
    void showLevels(const CPopupMenuSession& session) override;
    void closeAll() override;

    void followLevels(const CPopupMenuSession& session);
    void grabInput();
    void ungrabInput();
    void redrawLevels(const CPopupMenuSession& session);
    void handleMenuEvent(XEvent& event);

    X11Connection& connection_;
    std::vector<std::unique_ptr<LevelWindow>> levels_;
    bool grabbed_ = false;
    bool dirty_ = false;
    // Last: it answers an open menu through the windows above when it goes.
    CDrawnMenuPresenter drawn_{*this};
};

} // namespace Velmo
