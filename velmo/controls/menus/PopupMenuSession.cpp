/*
 * Runs an open menu from its model: layout, highlight, mouse, keys and the final choice. The
 * constructor splits menus that are too wide for the screen, then opens the root. levels_ is the
 * stack of open menus, root first, each naming its menu in model_ by index. Mouse events look up a
 * level and entry and go on to hover() or choose(), while keys act on the deepest level. Once
 * finished_ is set, further mouse and key events are ignored; a choice leaves its id in result_,
 * dismiss() leaves −1.
 */
#include "velmo/controls/menus/PopupMenuSession.h"

#include "velmo/input/KeyRecord.h"

#include <algorithm>

namespace Velmo {
namespace {

// Headings and greyed entries pass, so the highlight can rest on them; it is choose() that turns
// them down.
bool selectable(const MenuModelEntry& entry) noexcept
{
    return !entry.separator;
}

} // namespace

CPopupMenuSession::CPopupMenuSession(const MenuModel& model, const CPoint& position, const CRect& screen,
                                     MeasureText measure, const PopupMenuMetrics& metrics)
    : model_(model), screen_(screen), measure_(std::move(measure)), metrics_(metrics)
{
    // levels_ stays empty here although the event handlers use levels_.back(); their check of
    // finished_ keeps them from reaching it.
    if (model_.menus.empty()) {
        finished_ = true;
        return;
    }
    // Levels appended by a split are split in turn when they still do not fit.
    for (std::size_t menu = 0; menu < model_.menus.size(); ++menu)
        splitToFitScreen(static_cast<int32_t>(menu));
    Level root = layoutLevel(0);
    placeRoot(root, position);
    levels_.push_back(std::move(root));
}

// Item rectangles are relative to the level's own corner, so placing a level changes only its
// rect. With a border of 2 and columns 100 and 80 wide, the items span 2 to 102 and 102 to 182,
// and the level is 184 wide.
CPopupMenuSession::Level CPopupMenuSession::layoutLevel(int32_t menu) const
{
    Level level;
    level.menu = menu;
    const auto& entries = model_.menus[static_cast<std::size_t>(menu)].entries;
    level.items.resize(entries.size());

    // Columns: each starts at the first entry and at every column break.
    const double b = metrics_.border;
    double x = b;
    double tallest = 0.0;
    std::size_t begin = 0;
    while (begin < entries.size()) {
        const std::size_t end = columnEnd(entries, begin);
        const double width = columnWidth(entries, begin, end);
        double y = b;
        for (std::size_t i = begin; i < end; ++i) {
            const double h = entries[i].separator ? metrics_.separatorHeight : metrics_.itemHeight;
            level.items[i] = CRect(x, y, x + width, y + h);
            y += h;
        }
        tallest = std::max(tallest, y - b);
        x += width;
        begin = end;
    }
    // A menu without entries still gets the width of one column, and below the height of one row.
    if (entries.empty())
        x += metrics_.minimumColumnWidth;
    level.rect = CRect(0.0, 0.0, x + b, std::max(tallest, metrics_.itemHeight) + 2.0 * b);
    return level;
}

std::size_t CPopupMenuSession::rowsOnScreen() const noexcept
{
    // A screen 600 high with a border of 2 and items 20 high leaves 596, which is 29 rows. The
    // negated compares below also catch NaN, and the answer does not fall under 1.
    const double room = screen_.height() - 2.0 * metrics_.border;
    if (!(metrics_.itemHeight > 0.0) || !(room >= metrics_.itemHeight))
        return 1;
    return static_cast<std::size_t>(room / metrics_.itemHeight);
}

std::size_t CPopupMenuSession::columnEnd(const std::vector<MenuModelEntry>& entries, std::size_t begin) const
{
    // A column ends at a break, or where it would grow taller than the screen.
    const std::size_t rows = rowsOnScreen();
    // The first entry is taken whatever its columnBreak says, so the callers' loops always
    // advance; begin must lie inside the list. With three rows and no breaks, seven entries split
    // into 0 to 2, 3 to 5 and 6.
    std::size_t end = begin + 1;
    while (end < entries.size() && !entries[end].columnBreak && end - begin < rows)
        ++end;
    return end;
}

double CPopupMenuSession::columnWidth(const std::vector<MenuModelEntry>& entries, std::size_t begin,
                                      std::size_t end) const
{
    double width = metrics_.minimumColumnWidth;
    for (std::size_t i = begin; i < end; ++i) {
        if (entries[i].separator)
            continue;
        // Space for the check mark and the arrow is counted whether the entry uses it or not: with
        // 16 for the check, a text of 60, padding of 4 and 12 for the arrow, the entry needs 96.
        // Without a measuring function the text counts as 0.
        const double text = measure_ ? measure_(entries[i].text) : 0.0;
        width = std::max(width, metrics_.checkColumn + text + 2.0 * metrics_.textPadding + metrics_.arrowColumn);
    }
    return width;
}

void CPopupMenuSession::splitToFitScreen(int32_t menu)
{
    // Columns side by side until the screen's width is used up; the entries that do not
    // fit move into a "More" sub-menu taking the last place, so every level fits.
    auto& entries = model_.menus[static_cast<std::size_t>(menu)].entries;
    const double room = screen_.width() - 2.0 * metrics_.border;
    double x = 0.0;
    std::size_t begin = 0;
    while (begin < entries.size()) {
        const std::size_t end = columnEnd(entries, begin);
        x += columnWidth(entries, begin, end);
        // With room for 300 and columns of ten entries, each 120 wide, the third column reaches
        // 360 at begin = 20: entries 0 to 18 stay and "More" becomes the twentieth. A first column
        // that is too wide by itself is left alone, as begin is still 0.
        if (x > room && begin > 0) {
            // One entry at least stays, so that every "More" is shorter than its menu and
            // the splitting ends even where not two rows fit.
            moveIntoMoreMenu(menu, std::max<std::size_t>(begin - 1, 1));
            return;
        }
        begin = end;
    }
}

// Moved entries keep their ids and sub-menu indices, so a choice made under "More" still resolves
// to the original menu and position.
void CPopupMenuSession::moveIntoMoreMenu(int32_t menu, std::size_t from)
{
    MenuModelLevel more;
    {
        // This reference lives only inside the block, because the push_back at the end may move
        // the menus.
        auto& entries = model_.menus[static_cast<std::size_t>(menu)].entries;
        more.entries.assign(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end());
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end());
        MenuModelEntry entry;
        entry.text = "More";
        // The index that the push_back below will give the new menu, so nothing may be appended in
        // between.
        entry.submenu = static_cast<int32_t>(model_.menus.size());
        entries.push_back(std::move(entry));
    }
    // With the old breaks gone, the new menu fills each column as far as the screen's height
    // allows.
    for (MenuModelEntry& moved : more.entries)
        moved.columnBreak = false;
    model_.menus.push_back(std::move(more));
}

void CPopupMenuSession::placeRoot(Level& level, const CPoint& position) const
{
    level.rect.offset(position);
    keepOnScreen(level);
}

void CPopupMenuSession::placeSubmenu(Level& level, const Level& parent, int32_t entry) const
{
    const CRect& item = parent.items[static_cast<std::size_t>(entry)];
    const double w = level.rect.width();
    const double h = level.rect.height();
    double x = parent.rect.left + item.right;
    // No room on the right: open to the left of the parent instead.
    if (x + w > screen_.right)
        x = parent.rect.left + item.left - w;
    // Raised by the border so that the first entry lines up with the one that opened it: a parent
    // at 100, an item at 42 and a border of 2 give 140, and the child's first item lands at 142.
    const double y = parent.rect.top + item.top - metrics_.border;
    level.rect = CRect(x, y, x + w, y + h);
    keepOnScreen(level);
}

// The order decides what wins when a level is larger than the screen: left and top come last, so
// those edges stay visible. On a screen from 0 to 1000, a level from 900 to 1100 moves to 800,
// while one 1200 wide ends at 0 and runs out on the right.
void CPopupMenuSession::keepOnScreen(Level& level) const
{
    CRect& r = level.rect;
    if (r.right > screen_.right)
        r.offset(screen_.right - r.right, 0.0);
    if (r.left < screen_.left)
        r.offset(screen_.left - r.left, 0.0);
    if (r.bottom > screen_.bottom)
        r.offset(0.0, screen_.bottom - r.bottom);
    if (r.top < screen_.top)
        r.offset(0.0, screen_.top - r.top);
}

void CPopupMenuSession::dismiss() noexcept
{
    finished_ = true;
    result_ = -1;
}

int32_t CPopupMenuSession::levelAt(const CPoint& where) const noexcept
{
    // Deeper levels lie on top.
    for (auto k = static_cast<int32_t>(levels_.size()) - 1; k >= 0; --k)
        if (levels_[static_cast<std::size_t>(k)].rect.pointInside(where))
            return k;
    return -1;
}

// Answers −1 on the border and in the space under a shorter column. A level of −1 is accepted, so
// mouseUp can pass on what levelAt answers.
int32_t CPopupMenuSession::entryAt(int32_t level, const CPoint& where) const noexcept
{
    if (level < 0 || level >= static_cast<int32_t>(levels_.size()))
        return -1;
    const Level& l = levels_[static_cast<std::size_t>(level)];
    const CPoint local(where.x - l.rect.left, where.y - l.rect.top);
    for (std::size_t i = 0; i < l.items.size(); ++i)
        if (l.items[i].pointInside(local))
            return static_cast<int32_t>(i);
    return -1;
}

void CPopupMenuSession::closeLevelsAbove(int32_t level)
{
    if (static_cast<int32_t>(levels_.size()) > level + 1)
        levels_.resize(static_cast<std::size_t>(level + 1));
}

void CPopupMenuSession::openSubmenu(int32_t level, int32_t entry)
{
    const Level& parent = levels_[static_cast<std::size_t>(level)];
    const auto& e = model_.menus[static_cast<std::size_t>(parent.menu)].entries[static_cast<std::size_t>(entry)];
    if (!e.hasSubmenu() || e.disabled || e.submenu >= static_cast<int32_t>(model_.menus.size()))
        return;
    // Moving the pointer within the same entry keeps the open child, with its highlight and any
    // deeper levels.
    const bool alreadyOpen = static_cast<int32_t>(levels_.size()) > level + 1 &&
                             levels_[static_cast<std::size_t>(level + 1)].menu == e.submenu;
    if (alreadyOpen)
        return;
    closeLevelsAbove(level);
    // The child is finished before push_back, which may move levels_ and leave references such as
    // parent dangling.
    Level child = layoutLevel(e.submenu);
    placeSubmenu(child, levels_[static_cast<std::size_t>(level)], entry);
    levels_.push_back(std::move(child));
}

void CPopupMenuSession::hover(int32_t level, int32_t entry)
{
    Level& l = levels_[static_cast<std::size_t>(level)];
    const auto& entries = model_.menus[static_cast<std::size_t>(l.menu)].entries;
    // A separator counts as no entry, so the highlight goes and deeper levels close.
    if (entry >= 0 && !selectable(entries[static_cast<std::size_t>(entry)]))
        entry = -1;
    l.hover = entry;
    if (entry >= 0 && entries[static_cast<std::size_t>(entry)].hasSubmenu())
        openSubmenu(level, entry);
    else
        closeLevelsAbove(level);
}

void CPopupMenuSession::choose(int32_t level, int32_t entry)
{
    const Level& l = levels_[static_cast<std::size_t>(level)];
    const auto& e = model_.menus[static_cast<std::size_t>(l.menu)].entries[static_cast<std::size_t>(entry)];
    // Tested first, so an entry with a sub-menu never ends the menu. An entry that cannot be
    // chosen is ignored and the menu stays open.
    if (e.hasSubmenu()) {
        openSubmenu(level, entry);
        return;
    }
    if (!e.choosable())
        return;
    finished_ = true;
    result_ = e.id;
}

void CPopupMenuSession::mouseMoved(const CPoint& where)
{
    if (finished_)
        return;
    const int32_t level = levelAt(where);
    if (level < 0) {
        // Leaving the menu clears the highlight of the deepest level; the entries that
        // opened its parents stay lit.
        levels_.back().hover = -1;
        return;
    }
    const int32_t entry = entryAt(level, where);
    // mouseUp does nothing until armed_ is set, so the release of the click that opened the menu
    // chooses nothing unless the pointer has moved over an entry or a button went down inside.
    if (entry >= 0)
        armed_ = true;
    hover(level, entry);
}

void CPopupMenuSession::mouseDown(const CPoint& where)
{
    if (finished_)
        return;
    const int32_t level = levelAt(where);
    if (level < 0) {
        dismiss();
        return;
    }
    armed_ = true;
    hover(level, entryAt(level, where));
}

void CPopupMenuSession::mouseUp(const CPoint& where)
{
    if (finished_ || !armed_)
        return;
    const int32_t level = levelAt(where);
    const int32_t entry = entryAt(level, where);
    if (entry >= 0)
        choose(level, entry);
}

// Steps with wrap-around and passes over separators: from 0 upwards in a menu of five, (0 − 1 + 5)
// % 5 gives 4. A negative from starts at the first entry going down and at the last going up. The
// count of tries ends the search, with −1, when there are only separators.
int32_t CPopupMenuSession::nextSelectable(const Level& level, int32_t from, int step) const
{
    const auto& entries = model_.menus[static_cast<std::size_t>(level.menu)].entries;
    const auto count = static_cast<int32_t>(entries.size());
    if (count == 0)
        return -1;
    int32_t at = from;
    for (int32_t tries = 0; tries < count; ++tries) {
        at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
        if (selectable(entries[static_cast<std::size_t>(at)]))
            return at;
    }
    return -1;
}

bool CPopupMenuSession::keyDown(int keyCode)
{
    if (finished_)
        return false;
    const auto deepest = static_cast<int32_t>(levels_.size()) - 1;
    Level& level = levels_.back();
    switch (keyCode) {
    case kKeyUp:
    case kKeyDown: {
        const int32_t next = nextSelectable(level, level.hover, keyCode == kKeyDown ? 1 : -1);
        level.hover = next;
        closeLevelsAbove(deepest);
        return true;
    }
    case kKeyRight:
        if (level.hover >= 0) {
            openSubmenu(deepest, level.hover);
            // openSubmenu may have moved levels_, so the child is fetched anew and level must not
            // be used after the call.
            if (static_cast<int32_t>(levels_.size()) > deepest + 1) {
                Level& child = levels_.back();
                child.hover = nextSelectable(child, -1, 1);
            }
        }
        return true;
    case kKeyLeft:
        // In the clicked menu the key changes nothing but still counts as handled.
        if (deepest > 0)
            closeLevelsAbove(deepest - 1);
        return true;
    case kKeyReturn:
    case kKeySpace:
        if (level.hover >= 0) {
            choose(deepest, level.hover);
            // Not finished and one level deeper means that the entry opened a sub-menu instead of
            // being chosen.
            if (!finished_ && static_cast<int32_t>(levels_.size()) > deepest + 1) {
                Level& child = levels_.back();
                child.hover = nextSelectable(child, -1, 1);
            }
        }
        return true;
    case kKeyEscape:
        // One level at a time, as the left key; the last one ends the menu.
        if (deepest > 0)
            closeLevelsAbove(deepest - 1);
        else
            dismiss();
        return true;
    default: return false;
    }
}

} // namespace Velmo
