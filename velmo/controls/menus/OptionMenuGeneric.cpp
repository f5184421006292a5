/*
 * Shows an option menu through a presenter: popup() builds the model, works out the screen corner
 * and hands over both. The callback given along turns the chosen id into a menu and position. It
 * holds the model and the answer function but not this object, and the menu has to live until it
 * runs.
 */
#include "velmo/controls/menus/OptionMenuGeneric.h"

#include "velmo/controls/menus/MenuModelBuilder.h"
#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/platform/IMenuPresenter.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"

#include <memory>

namespace Velmo {

COptionMenuGeneric::COptionMenuGeneric(IMenuPresenter* presenter) : presenter_(presenter) {}

// Frame coordinates are zoomed before the window's screen position is added, which is not scaled:
// a left edge of 10 at zoom 1.5 in a window at 100 gives 115.
CPoint COptionMenuGeneric::popupPosition(COptionMenu& menu)
{
    const CRect unscaled = menu.viewSize();
    CRect r = unscaled;
    CPoint origin(0.0, 0.0);
    menu.localToFrame(origin);
    r.offset(origin);
    CFrame* frame = menu.getFrame();
    if (CVelmorraEditor* editor = frame ? frame->getEditor() : nullptr) {
        const double zoom = editor->zoomFactor();
        r = CRect(r.left * zoom, r.top * zoom, r.right * zoom, r.bottom * zoom);
    }
    const double h = (menu.getDisplayStyle() & kMenuPopupOnTop) ? 0.0 : static_cast<int32_t>(unscaled.height());
    CPoint screen(0.0, 0.0);
    if (IFrame* window = frame ? frame->getPlatformFrame() : nullptr)
        window->getScreenPosition(screen);
    return CPoint(static_cast<int32_t>(screen.x + r.left), static_cast<int32_t>(screen.y + r.top + h));
}

void COptionMenuGeneric::popup(COptionMenu* menu, OptionMenuAnswer done)
{
    if (!menu || !presenter_) {
        // The caller may hold references until it is answered, as COptionMenu::popup does, so a
        // refusal is answered too.
        if (done)
            done({});
        return;
    }
    auto model = std::make_shared<const MenuModel>(buildMenuModel(*menu));
    // The menu keeps itself alive until answered, so the choice is resolved against it then.
    presenter_->present(*model, popupPosition(*menu), [model, menu, done = std::move(done)](int32_t id) {
        const OptionMenuChoice choice = model->isChoosable(id) ? resolveMenuChoice(*menu, id) : OptionMenuChoice{};
        if (done)
            done(choice);
    });
}

void COptionMenuGeneric::dismiss()
{
    if (presenter_)
        presenter_->dismiss();
}

} // namespace Velmo
