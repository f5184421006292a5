#pragma once

#include "velmo/Color.h"
#include "velmo/MenuPresenter.h"
#include "velmo/controls/PopupMenuSession.h"

namespace Velmo {

class CDrawContext;

// Where a drawn pop-up lives: the window layer shows each open level of the session in a
// window of its own (X11: override-redirect) at levels()[k].rect and feeds it the input.
class IPopupMenuWindows {
public:
    virtual ~IPopupMenuWindows() = default;
    // The screen area the menus stay inside.
    virtual CRect screenBounds() = 0;
    // Opens, moves and closes windows to match the session's levels and draws them with
    // drawPopupMenuLevel where they changed.
    virtual void showLevels(const CPopupMenuSession& session) = 0;
    // Waits for input and hands it to the session (points in screen coordinates; a press
    // outside every window, or the focus going elsewhere, dismisses); keeps the shared
    // timer and the editor's repaints going meanwhile.
    virtual void pumpEvents(CPopupMenuSession& session) = 0;
    // Closes every window of the pop-up.
    virtual void closeAll() = 0;
};

// The toolkit's drawn pop-up: a nested loop over the session until an entry is chosen or
// the menu is dismissed.
class CDrawnMenuPresenter : public IMenuPresenter {
public:
    explicit CDrawnMenuPresenter(IPopupMenuWindows& windows, const PopupMenuMetrics& metrics = PopupMenuMetrics());
    int32_t present(const MenuModel& model, const CPoint& position) override;

private:
    IPopupMenuWindows& windows_;
    PopupMenuMetrics metrics_;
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
