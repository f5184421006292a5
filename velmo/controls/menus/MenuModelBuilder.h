#pragma once

#include "velmo/platform/IOSOptionMenu.h"
#include "velmo/platform/MenuModel.h"

namespace Velmo {

class COptionMenu;

// The model of a menu and its sub-menus: the clicked menu's entries carry the ids 0 to
// count − 1 (a separator uses up its number), each sub-menu's entries the next block of
// ids, depth first in entry order. Check marks only where the (sub-)menu's own style asks
// for them. A menu that holds itself, directly or further down, is not opened again.
MenuModel buildMenuModel(COptionMenu& menu);

// The (sub-)menu and position that an id of buildMenuModel stands for; {none, 0} when
// no menu holds it.
OptionMenuChoice resolveMenuChoice(COptionMenu& menu, int32_t id);

} // namespace Velmo
