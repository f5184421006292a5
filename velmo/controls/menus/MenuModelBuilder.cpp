/*
 * Turns a live tree of option menus into a flat model for the pop-up, and maps an id from that
 * model back to a menu and position. Both directions number the entries by the same depth-first
 * walk, in which a menu takes ids for all its entries before any of its sub-menus takes one. Only
 * the ids link the two, so the walks must change together and the tree must stay the same between
 * them.
 */
#include "velmo/controls/menus/MenuModelBuilder.h"

#include "velmo/controls/menus/MenuEntryText.h"
#include "velmo/controls/menus/OptionMenu.h"

#include <algorithm>
#include <vector>

namespace Velmo {
namespace {

class Builder {
public:
    explicit Builder(MenuModel& model) : model_(model) {}

    // With three entries in the clicked menu and two in the sub-menu of its second entry, the
    // outer ids are 0 to 2 and the inner ones 3 and 4. path_ holds just the menus being built, so
    // a loop is cut, while a sub-menu shared by two branches is built twice with separate ids.
    int32_t build(COptionMenu& menu)
    {
        const auto index = static_cast<int32_t>(model_.menus.size());
        model_.menus.emplace_back();
        path_.push_back(&menu);
        const int32_t count = menu.getEntryCount();
        const int32_t base = counter_;
        counter_ += count;
        const bool showChecks = (menu.getDisplayStyle() & (kMenuToggleCheck | kMenuCheckCurrent)) != 0;
        for (int32_t i = 0; i < count; ++i) {
            const CMenuItem* item = menu.getEntries()[static_cast<std::size_t>(i)].get();
            MenuModelEntry entry;
            entry.id = base + i;
            entry.separator = item->isSeparator();
            if (!entry.separator) {
                entry.text = menuEntryText(item->getTitle(), i, menu.getNumberPrefix());
                entry.columnBreak = menuColumnBreak(count, menu.getEntriesPerColumn(), i);
                entry.disabled = (item->getFlags() & kEntryDisabled) != 0;
                entry.heading = (item->getFlags() & kEntryHeading) != 0;
                entry.checked = showChecks && item->isChecked();
                COptionMenu* submenu = item->getSubmenu();
                if (submenu && std::find(path_.begin(), path_.end(), submenu) == path_.end())
                    entry.submenu = build(*submenu);
            }
            // The vector may have grown while a sub-menu was built.
            model_.menus[static_cast<std::size_t>(index)].entries.push_back(std::move(entry));
        }
        path_.pop_back();
        return index;
    }

private:
    MenuModel& model_;
    std::vector<COptionMenu*> path_;
    int32_t counter_ = 0;
};

// Counts the blocks as Builder::build does, passing over separators and menus already on the path.
// For the three-entry example there, id 4 finds before = 3 and counter = 5, which gives position
// 1. On success path is not unwound, since each caller returns at once.
bool searchSubmenus(COptionMenu& menu, int32_t id, int32_t& counter, std::vector<COptionMenu*>& path,
                    OptionMenuChoice& choice)
{
    path.push_back(&menu);
    for (const Retained<CMenuItem>& item : menu.getEntries()) {
        COptionMenu* submenu = item->isSeparator() ? nullptr : item->getSubmenu();
        if (!submenu || std::find(path.begin(), path.end(), submenu) != path.end())
            continue;
        const int32_t before = counter;
        counter += submenu->getEntryCount();
        if (id < counter) {
            choice = {submenu, id - before};
            return true;
        }
        if (searchSubmenus(*submenu, id, counter, path, choice))
            return true;
    }
    path.pop_back();
    return false;
}

} // namespace

MenuModel buildMenuModel(COptionMenu& menu)
{
    MenuModel model;
    Builder(model).build(menu);
    return model;
}

OptionMenuChoice resolveMenuChoice(COptionMenu& menu, int32_t id)
{
    if (id < 0)
        return {};
    int32_t counter = menu.getEntryCount();
    if (id < counter)
        return {&menu, id};
    OptionMenuChoice choice;
    std::vector<COptionMenu*> path;
    searchSubmenus(menu, id, counter, path, choice);
    return choice;
}

} // namespace Velmo
