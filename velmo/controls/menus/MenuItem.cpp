/*
 * Keeps a pop-up entry's title, key, sub-menu and icon, and records its on and off states as
 * flags.
 */
#include "velmo/controls/menus/MenuItem.h"

#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/drawing/Bitmap.h"

namespace Velmo {

CMenuItem::CMenuItem(const char* title, int32_t flags) : flags_(flags)
{
    setTitle(title);
}

// Here, where the sub-menu's and icon's classes are known.
CMenuItem::~CMenuItem() = default;

void CMenuItem::setTitle(const char* title)
{
    // A null title leaves title_ unset, which is not the same as an empty one.
    title_.reset();
    if (title)
        title_ = title;
}

void CMenuItem::setSubmenu(COptionMenu* submenu)
{
    submenu_ = Retained<COptionMenu>::share(submenu);
}

void CMenuItem::setKey(const char* key, int32_t modifiers)
{
    key_.reset();
    if (key)
        key_ = key;
    // Stored even when the key is null.
    keyModifiers_ = modifiers;
}

void CMenuItem::setEnabled(bool enabled)
{
    // The flag holds the opposite state, so enabling an entry clears it.
    setFlag(kEntryDisabled, !enabled);
}

void CMenuItem::setChecked(bool checked)
{
    setFlag(kEntryChecked, checked);
}

void CMenuItem::setHeading(bool heading)
{
    setFlag(kEntryHeading, heading);
}

void CMenuItem::setSeparator(bool separator)
{
    setFlag(kEntrySeparator, separator);
}

void CMenuItem::setIcon(CBitmap* icon)
{
    icon_ = Retained<CBitmap>::share(icon);
}

} // namespace Velmo
