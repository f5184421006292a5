/*
 * Finds entries by a linear walk over all menus; negative ids are refused first, because -1 is the
 * default id of an unnumbered entry.
 */
#include "velmo/platform/MenuModel.h"

namespace Velmo {

const MenuModelEntry* MenuModel::entryWithId(int32_t id) const noexcept
{
    if (id < 0)
        return nullptr;
    for (const auto& menu : menus)
        for (const auto& entry : menu.entries)
            if (entry.id == id)
                return &entry;
    return nullptr;
}

bool MenuModel::isChoosable(int32_t id) const noexcept
{
    const MenuModelEntry* entry = entryWithId(id);
    return entry && entry->choosable();
}

} // namespace Velmo
