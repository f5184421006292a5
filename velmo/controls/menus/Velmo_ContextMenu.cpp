/*
 * Turns a choice in a sub-menu into a write to one parameter. The menu is registered as its own
 * listener, so a change of its value arrives in valueChanged(), which sets the report parameter;
 * drawing does no more than clear the dirty flag, and popping up or a parameter change has no
 * effect.
 */
#include "velmo/controls/menus/Velmo_ContextMenu.h"

#include "orvek/ParameterProperty.h"

namespace Velmo {

Velmo_ContextMenu::Velmo_ContextMenu(const ContextMenuSetup& setup)
    : COptionMenu(CRect(0, 0, 0, 0), nullptr, -1, nullptr, nullptr, 0), reportParameter_(setup.reportParameter)
{
    listener_ = this;
}

Velmo_ContextMenu::Velmo_ContextMenu(const Velmo_ContextMenu& other)
    : COptionMenu(other), CControlListener(other), reportParameter_(other.reportParameter_)
{
    // Set after the base copy, so that a choice in the copy reaches the copy's own valueChanged().
    listener_ = this;
}

Velmo_ContextMenu::~Velmo_ContextMenu() = default;

void Velmo_ContextMenu::draw(CDrawContext* /*context*/)
{
    setDirty(false);
}

int32_t Velmo_ContextMenu::mouseDown(const CPoint& where, int32_t buttons)
{
    return COptionMenu::mouseDown(where, buttons);
}

bool Velmo_ContextMenu::popup()
{
    return false;
}

void Velmo_ContextMenu::parameterChanged(Orvek::ParameterProperty* /*parameter*/) {}

void Velmo_ContextMenu::placeInParent(CRect rect)
{
    if (CView* parent = getParentView())
        rect.offset(parent->viewSize().left, parent->viewSize().top);
    CView::setViewSize(rect, true);
}

void Velmo_ContextMenu::valueChanged(CControl* control)
{
    if (control == this) {
        if (reportParameter_)
            reportParameter_->setValue(static_cast<float>(getCurrentIndex(false)));
        return;
    }
    // A change in a direct sub-menu is passed on with that sub-menu as the argument, so its own
    // call takes the branch above and writes to its own report parameter.
    for (int32_t k = 0; k < getEntryCount(); ++k) {
        if (getSubmenuAt(k) != control)
            continue;
        if (auto* submenu = dynamic_cast<Velmo_ContextMenu*>(getSubmenuAt(k)))
            submenu->valueChanged(control);
    }
}

bool Velmo_ContextMenu::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_ContextMenu") || COptionMenu::isKindOf(name);
}

CView* Velmo_ContextMenu::clone() const
{
    return new Velmo_ContextMenu(*this);
}

const char* Velmo_ContextMenu::className() const
{
    return "Velmo_ContextMenu";
}

} // namespace Velmo
