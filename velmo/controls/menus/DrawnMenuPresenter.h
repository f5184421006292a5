#pragma once

#include "velmo/controls/menus/PopupMenuSession.h"
#include "velmo/drawing/Color.h"
#include "velmo/platform/IMenuPresenter.h"

#include <memory>

namespace Velmo {

class CDrawContext;

// Where a drawn pop-up lives: the window layer shows each open level of the session in a
// window of its own (X11: override-redirect) at levels()[k].rect, feeds the session its
// input from the window's regular event pump (points in screen coordinates; a press
// outside every window, or the focus going elsewhere, dismisses) and then calls the
// presenter's update.
class IPopupMenuWindows {
public:
    virtual ~IPopupMenuWindows() = default;
    // The screen area the menus stay inside.
    virtual CRect screenBounds() = 0;
    // Opens, moves and closes windows to match the session's levels and draws them with
    // drawPopupMenuLevel where they changed.
    virtual void showLevels(const CPopupMenuSession& session) = 0;
    // Closes every window of the pop-up.
    virtual void closeAll() = 0;
};

// The toolkit's drawn pop-up without a loop of its own: present opens the session and
// returns; the windows hand the session their events and call update, which follows the
// levels or, once the session has finished, closes the windows and answers.
class CDrawnMenuPresenter : public IMenuPresenter {
public:
    explicit CDrawnMenuPresenter(IPopupMenuWindows& windows, const PopupMenuMetrics& metrics = PopupMenuMetrics());
    // An open menu is dismissed (answered −1).
    ~CDrawnMenuPresenter() override;
    // A menu asked for while one is open is answered −1 at once.
    void present(const MenuModel& model, const CPoint& position, MenuAnswer done) override;
    void dismiss() override;
    void update();

    // The open menu's session; null when none is open.
    CPopupMenuSession* session() noexcept { return session_.get(); }

private:
    IPopupMenuWindows& windows_;
    PopupMenuMetrics metrics_;
    std::unique_ptr<CPopupMenuSession> session_;
    MenuAnswer done_;
};

// The look of the drawn pop-up.
struct PopupMenuColors {
    CColor background{34, 35, 44, 255};
    CColor border{161, 163, 193, 130};
    CColor text{230, 231, 240, 255};
    CColor greyed{161, 163, 193, 120};
    CColor hover{161, 163, 193, 60};
    CColor separator{161, 163, 193, 60};
};

inline constexpr double kPopupMenuFontSize = 12.0;

// Width of an entry's text in the pop-up's font.
double measurePopupMenuText(const std::string& text);

// Draws level `level` of the session with its top-left corner at `origin` of the context.
void drawPopupMenuLevel(CDrawContext* context, const CPopupMenuSession& session, int32_t level,
                        const CPoint& origin, const PopupMenuColors& colors = PopupMenuColors());

} // namespace Velmo
