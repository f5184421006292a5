#include "velmo/controls/menus/DrawnMenuPresenter.h"
#include "velmo/controls/menus/MenuEntryText.h"
#include "velmo/controls/menus/PopupMenuSession.h"
#include "velmo/platform/MenuModel.h"

#include <gtest/gtest.h>

#include <set>

using namespace Velmo;

namespace {

constexpr int kReturn = 4, kEscape = 6, kLeft = 11, kUp = 12, kRight = 13, kDown = 14;

MenuModelEntry item(const char* text, int32_t id)
{
    MenuModelEntry e;
    e.text = text;
    e.id = id;
    return e;
}

MenuModelEntry separator(int32_t id)
{
    MenuModelEntry e;
    e.separator = true;
    e.id = id;
    return e;
}

// A, S{x, y}, separator, B (greyed), C — ids as the builder gives them.
MenuModel sampleModel()
{
    MenuModel model;
    model.menus.resize(2);
    auto& root = model.menus[0].entries;
    root.push_back(item("A", 0));
    MenuModelEntry s = item("S", 1);
    // This is a position in model.menus, not an entry id.
    s.submenu = 1;
    root.push_back(s);
    // The separator uses up id 2, so B is 3. The sub-menu's entries carry on after the root's last
    // id, 4, with 5 and 6.
    root.push_back(separator(2));
    MenuModelEntry b = item("B", 3);
    b.disabled = true;
    root.push_back(b);
    root.push_back(item("C", 4));
    model.menus[1].entries = {item("x", 5), item("y", 6)};
    return model;
}

// A fixed width per byte keeps the layout the same whatever fonts the machine has, so the tests
// can rely on positions.
double tenPerCharacter(const std::string& text)
{
    return 10.0 * static_cast<double>(text.size());
}

class SessionTest : public ::testing::Test {
protected:
    CPopupMenuSession session{sampleModel(), CPoint(100, 50), CRect(0, 0, 800, 600), tenPerCharacter};

    CPoint centreOf(int32_t level, int32_t entry) const
    {
        const auto& l = session.levels()[static_cast<std::size_t>(level)];
        // Item rectangles are relative to their level's corner while the mouse calls take screen
        // coordinates, hence the added left and top. The level must already be open, as levels
        // holds the open menus only.
        CPoint c = l.items[static_cast<std::size_t>(entry)].getCenter();
        return CPoint(c.x + l.rect.left, c.y + l.rect.top);
    }
};

} // namespace

TEST(MenuTextTest, NumberPrefixesCountFromOneAndModeOneIsEmpty)
{
    // From mode 2 on, the mode less one is the least number of digits: position 6 in mode 4 gives
    // 007. Mode 1 drops the title as well as the number.
    struct Case {
        int mode;
        int position;
        const char* expected;
    } cases[] = {
        {0, 4, "Preset"}, {1, 4, ""}, {2, 4, "5 Preset"}, {3, 0, "01 Preset"}, {3, 11, "12 Preset"}, {4, 6, "007 Preset"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menuEntryText("Preset", c.position, c.mode), c.expected) << c.mode << "/" << c.position;
    // A null title is accepted and gives an empty text.
    EXPECT_EQ(menuEntryText(nullptr, 0, 0), "");
}

TEST(MenuTextTest, LongTitlesAreCutAtWholeCodePoints)
{
    std::string title(300, 'a');
    EXPECT_EQ(menuEntryText(title.c_str(), 0, 0).size(), kMenuTextUnits);
    // "é" is one UTF-16 unit in two bytes; "𝄞" two units in four bytes.
    std::string wide;
    for (int i = 0; i < 200; ++i)
        wide += "\xF0\x9D\x84\x9E";
    // Five units hold two of these characters, which take four. A third would need six, and half a
    // surrogate pair must not be kept.
    EXPECT_EQ(cutToUtf16Units(wide, 5), std::string("\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E"));
    EXPECT_EQ(cutToUtf16Units("\xC3\xA9\xC3\xA9", 1), "\xC3\xA9");
    EXPECT_EQ(cutToUtf16Units("ab\xC3", 10), "ab"); // a torn sequence at the end is dropped
}

TEST(MenuTextTest, ColumnsBreakAtMultiplesBelow255Entries)
{
    std::vector<int> breaks;
    for (int i = 0; i < 70; ++i)
        if (menuColumnBreak(70, 32, i))
            breaks.push_back(i);
    EXPECT_EQ(breaks, (std::vector<int>{32, 64}));
    // At 255 entries even a multiple of the column size gets no break. A column size of 0 or -1
    // means no columns at all.
    EXPECT_FALSE(menuColumnBreak(255, 32, 32));
    EXPECT_FALSE(menuColumnBreak(70, 0, 32));
    EXPECT_FALSE(menuColumnBreak(70, -1, 0));
}

TEST(MenuModelTest, OnlyPlainEnabledEntriesAreChoosable)
{
    const MenuModel model = sampleModel();
    EXPECT_TRUE(model.isChoosable(0));
    EXPECT_FALSE(model.isChoosable(1)); // opens a sub-menu
    EXPECT_FALSE(model.isChoosable(2)); // separator
    EXPECT_FALSE(model.isChoosable(3)); // greyed
    // Id 6 lies in the sub-menu, so the lookup has to cover nested menus too. 7 was not given out,
    // and -1 is the answer of a dismissed menu, so neither may pass as a choice.
    EXPECT_TRUE(model.isChoosable(6));
    EXPECT_FALSE(model.isChoosable(7));
    EXPECT_FALSE(model.isChoosable(-1));
}

TEST_F(SessionTest, HoverOpensTheSubmenuBesideItsEntry)
{
    session.mouseMoved(centreOf(0, 1));
    ASSERT_EQ(session.levels().size(), 2u);
    const auto& root = session.levels()[0];
    const auto& sub = session.levels()[1];
    EXPECT_EQ(root.hover, 1);
    // The item's right edge is relative to the root, so the root's left is added. The sub-menu
    // starts exactly there, leaving no gap for the pointer to cross.
    EXPECT_DOUBLE_EQ(sub.rect.left, root.rect.left + root.items[1].right);
    // Moving to a plain entry of the root closes the level that its neighbour opened.
    session.mouseMoved(centreOf(0, 0));
    EXPECT_EQ(session.levels().size(), 1u);
}

TEST_F(SessionTest, ReleaseOverASubmenuEntryChoosesItsId)
{
    session.mouseMoved(centreOf(0, 1));
    // Level 1 exists only because of the move before it; centreOf would index past the end of
    // levels if these two calls were swapped.
    session.mouseMoved(centreOf(1, 1));
    session.mouseUp(centreOf(1, 1));
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.result(), 6);
}

TEST_F(SessionTest, ReleaseOfTheOpeningClickChoosesNothing)
{
    // No move or press has reached the session yet, so this release belongs to the click that
    // opened the menu. If it counted, a menu opening under the pointer would choose A at once.
    session.mouseUp(centreOf(0, 0));
    EXPECT_FALSE(session.finished());
}

TEST_F(SessionTest, GreyedEntriesAndSeparatorsAreNotChosen)
{
    // A press comes first, so the release is not just the tail of the opening click. What keeps
    // the session open is the kind of entry: 3 is greyed and 2 is the separator.
    session.mouseDown(centreOf(0, 3));
    session.mouseUp(centreOf(0, 3));
    session.mouseUp(centreOf(0, 2));
    EXPECT_FALSE(session.finished());
}

TEST_F(SessionTest, PressOutsideOrEscapeDismisses)
{
    // This point is above and to the left of the root, which opened at (100, 50).
    session.mouseDown(CPoint(5, 5));
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.result(), -1);

    // The first session has ended, so Escape needs a fresh one. With just the root open, one press
    // finishes it.
    CPopupMenuSession other(sampleModel(), CPoint(100, 50), CRect(0, 0, 800, 600), tenPerCharacter);
    EXPECT_TRUE(other.keyDown(kEscape));
    EXPECT_TRUE(other.finished());
    EXPECT_EQ(other.result(), -1);
}

TEST_F(SessionTest, ArrowsSkipSeparatorsAndWrap)
{
    const int keys[] = {kDown, kDown, kDown, kDown, kDown, kUp};
    // The separator at 2 is stepped over, but the greyed B at 3 still takes the highlight. The
    // fifth key wraps from 4 to 0, and Up wraps back to 4.
    const int expected[] = {0, 1, 3, 4, 0, 4};
    for (int i = 0; i < 6; ++i) {
        session.keyDown(keys[i]);
        EXPECT_EQ(session.levels()[0].hover, expected[i]) << i;
    }
}

TEST_F(SessionTest, KeysWalkIntoASubmenuAndChoose)
{
    session.keyDown(kDown);
    session.keyDown(kDown); // S
    session.keyDown(kRight);
    ASSERT_EQ(session.levels().size(), 2u);
    EXPECT_EQ(session.levels()[1].hover, 0);
    session.keyDown(kLeft);
    EXPECT_EQ(session.levels().size(), 1u);
    // Left closed the sub-menu but kept the highlight on S, so Return has an entry to act on.
    session.keyDown(kReturn); // opens S again
    ASSERT_EQ(session.levels().size(), 2u);
    // Return has highlighted x as well, so one Down lands on y and the result is 6. Without that
    // highlight, Down would stop at x and give 5.
    session.keyDown(kDown);
    session.keyDown(kReturn);
    EXPECT_EQ(session.result(), 6);
}

TEST(SessionPlacementTest, MenusStayOnTheScreen)
{
    // Only 20 by 10 pixels are left to the right of and below this point, so the root has to be
    // moved to fit.
    CPopupMenuSession session(sampleModel(), CPoint(780, 590), CRect(0, 0, 800, 600), tenPerCharacter);
    // This is a copy because levels changes when the sub-menu opens, and a reference into it might
    // not survive that.
    const CRect root = session.levels()[0].rect;
    EXPECT_LE(root.right, 800.0);
    EXPECT_LE(root.bottom, 600.0);
    // No room on the right: the sub-menu opens on the left of the root.
    const auto& items = session.levels()[0].items;
    CPoint s = items[1].getCenter();
    session.mouseMoved(CPoint(s.x + root.left, s.y + root.top));
    ASSERT_EQ(session.levels().size(), 2u);
    const CRect sub = session.levels()[1].rect;
    EXPECT_LE(sub.right, root.left + 1.0); // the borders may overlap
    EXPECT_GE(sub.left, 0.0);
    EXPECT_LE(sub.bottom, 600.0);
}

TEST(SessionPlacementTest, ColumnBreaksPlaceEntriesSideBySide)
{
    MenuModel model;
    model.menus.resize(1);
    for (int i = 0; i < 70; ++i) {
        MenuModelEntry e = item("entry", i);
        e.columnBreak = menuColumnBreak(70, 32, i);
        model.menus[0].entries.push_back(e);
    }
    CPopupMenuSession session(model, CPoint(0, 0), CRect(0, 0, 2000, 2000), tenPerCharacter);
    const auto& items = session.levels()[0].items;
    EXPECT_DOUBLE_EQ(items[32].top, items[0].top);
    EXPECT_GT(items[32].left, items[31].left);
    EXPECT_DOUBLE_EQ(items[64].top, items[0].top);
    // The tallest column sets the height: 32 rows of 18 plus 2 for the borders, 578. The last
    // column has just 70 - 64 = 6 rows.
    EXPECT_DOUBLE_EQ(session.levels()[0].rect.height(), 32 * 18.0 + 2.0);
}

namespace {

// Plays the window system for the drawn presenter: it records what it was asked to show;
// the test feeds the session and calls update, as a window's event pump does.
class ScriptedWindows : public IPopupMenuWindows {
public:
    using Step = std::function<void(CPopupMenuSession&)>;

    CRect screenBounds() override { return CRect(0, 0, 800, 600); }
    void showLevels(const CPopupMenuSession& session) override { shownLevels.push_back(session.levels().size()); }
    void closeAll() override { ++closes; }

    std::vector<std::size_t> shownLevels;
    int closes = 0;
};

// Presents, then runs each step as one batch of events followed by update.
int32_t presentWith(CDrawnMenuPresenter& presenter, const std::vector<ScriptedWindows::Step>& steps)
{
    // -2 stands for no answer yet. -1 could not serve, as it is what a dismissed menu answers.
    int32_t answer = -2;
    // The callback writes to a local, and a presenter destroyed with its menu open still answers.
    // The steps must therefore end the session before this function returns.
    presenter.present(sampleModel(), CPoint(50, 50), [&](int32_t id) { answer = id; });
    for (const auto& step : steps) {
        EXPECT_EQ(answer, -2) << "answered before its last step";
        if (CPopupMenuSession* session = presenter.session())
            step(*session);
        presenter.update();
    }
    return answer;
}

// The same sum as centreOf, for a session that is handed in, so a step can measure a level that an
// earlier step opened.
CPoint entryCentre(const CPopupMenuSession& session, std::size_t level, std::size_t entry)
{
    const auto& l = session.levels()[level];
    const CPoint c = l.items[entry].getCenter();
    return CPoint(c.x + l.rect.left, c.y + l.rect.top);
}

} // namespace

TEST(DrawnMenuPresenterTest, RunsTheSessionUntilAChoice)
{
    ScriptedWindows windows;
    CDrawnMenuPresenter presenter(windows);
    // Each step works out its position when it runs, because the sub-menu's level exists only
    // after the first step's move.
    EXPECT_EQ(presentWith(presenter, {
                                         [](CPopupMenuSession& s) { s.mouseMoved(entryCentre(s, 0, 1)); },
                                         [](CPopupMenuSession& s) { s.mouseMoved(entryCentre(s, 1, 0)); },
                                         [](CPopupMenuSession& s) { s.mouseUp(entryCentre(s, 1, 0)); },
                                     }),
              5);
    // present shows the root alone, and the first two updates show two levels each. The third
    // finds the session finished and closes the windows without showing it again.
    EXPECT_EQ(windows.shownLevels, (std::vector<std::size_t>{1, 2, 2}));
    EXPECT_EQ(windows.closes, 1);
    EXPECT_EQ(presenter.session(), nullptr);
}

TEST(DrawnMenuPresenterTest, DismissedMenuAnswersMinusOne)
{
    ScriptedWindows windows;
    CDrawnMenuPresenter presenter(windows);
    EXPECT_EQ(presentWith(presenter, {[](CPopupMenuSession& s) { s.keyDown(6); }}), -1);
    EXPECT_EQ(windows.closes, 1);
}

TEST(DrawnMenuPresenterTest, PresentReturnsBeforeTheAnswerAndASecondMenuIsRefused)
{
    // These three live outside the block because the presenter's destructor still uses them: it
    // closes the windows and calls the first menu's callback.
    ScriptedWindows windows;
    int32_t first = -2;
    int32_t second = -2;
    {
        CDrawnMenuPresenter presenter(windows);
        presenter.present(sampleModel(), CPoint(50, 50), [&](int32_t id) { first = id; });
        EXPECT_EQ(first, -2);
        presenter.present(sampleModel(), CPoint(50, 50), [&](int32_t id) { second = id; });
        // The refusal comes during the present call itself, with the same answer as a dismissed
        // menu, and leaves the first menu open.
        EXPECT_EQ(second, -1);
        EXPECT_NE(presenter.session(), nullptr);
    }
    // A presenter that goes with its menu open answers it.
    EXPECT_EQ(first, -1);
    // The one close belongs to the first menu; the refused one caused none.
    EXPECT_EQ(windows.closes, 1);
}

TEST_F(SessionTest, EscapeClosesOneLevelAtATime)
{
    const CPoint s = entryCentre(session, 0, 1);
    session.mouseMoved(s);
    ASSERT_EQ(session.levels().size(), 2u);
    EXPECT_TRUE(session.keyDown(kEscape));
    EXPECT_EQ(session.levels().size(), 1u);
    EXPECT_FALSE(session.finished());
    EXPECT_TRUE(session.keyDown(kEscape));
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.result(), -1);
}

namespace {

MenuModel longModel(int count)
{
    MenuModel model;
    model.menus.resize(1);
    for (int i = 0; i < count; ++i) {
        MenuModelEntry e = item("Category name", i);
        // From 255 entries on there are no breaks, so the models of 600 and 10000 arrive as one
        // long column and the session has to wrap them itself.
        e.columnBreak = menuColumnBreak(count, 32, i);
        model.menus[0].entries.push_back(e);
    }
    return model;
}

// Every choosable id reachable from the root, through "More" levels too.
std::set<int32_t> reachableIds(const MenuModel& model, int32_t menu = 0)
{
    std::set<int32_t> ids;
    for (const MenuModelEntry& e : model.menus[static_cast<std::size_t>(menu)].entries) {
        // An entry with a sub-menu is passed through and not counted, so added "More" entries
        // bring no ids of their own. The recursion relies on a model without loops.
        if (e.hasSubmenu()) {
            const std::set<int32_t> deeper = reachableIds(model, e.submenu);
            ids.insert(deeper.begin(), deeper.end());
        } else if (e.choosable()) {
            ids.insert(e.id);
        }
    }
    return ids;
}

} // namespace

// Long menus fit the screen: columns wrap at its height, and what does not fit beside
// them moves into a "More" sub-menu; every entry stays reachable.
TEST(SessionPlacementTest, LongMenusFitTheScreen)
{
    const CRect screen(0, 0, 1280, 1024);
    // A row is 18 high and the borders take 2, so a column holds at most 56 rows here: (1024 - 2)
    // / 18 is 56.8. In one column, 600 entries would be 10802 high.
    for (const int count : {5, 70, 600, 10000}) {
        SCOPED_TRACE(count);
        CPopupMenuSession session(longModel(count), CPoint(40, 60), screen, tenPerCharacter);
        std::set<int32_t> expected;
        for (int i = 0; i < count; ++i)
            expected.insert(i);
        // This is the session's own model, already split where needed. Comparing whole sets shows
        // that no id was lost and none was added.
        EXPECT_EQ(reachableIds(session.model()), expected);
        // Walk down the "More" chain: each level lies on the screen.
        for (int depth = 0; depth < 100; ++depth) {
            const auto& level = session.levels().back();
            EXPECT_GE(level.rect.left, screen.left);
            EXPECT_GE(level.rect.top, screen.top);
            EXPECT_LE(level.rect.right, screen.right);
            EXPECT_LE(level.rect.bottom, screen.bottom);
            // level.menu is a position in model().menus and ties the laid-out rectangles to the
            // entries they show.
            const auto& entries = session.model().menus[static_cast<std::size_t>(level.menu)].entries;
            // "More" comes last in its level, so a last entry without a sub-menu marks the end of
            // the chain.
            if (entries.empty() || !entries.back().hasSubmenu())
                break;
            const CRect& last = level.items.back();
            // Worked out by value before the move: opening the next level grows levels, after
            // which level and last may dangle.
            const CPoint at(last.getCenter().x + level.rect.left, last.getCenter().y + level.rect.top);
            const std::size_t open = session.levels().size();
            session.mouseMoved(at);
            ASSERT_EQ(session.levels().size(), open + 1);
        }
    }
    // A short menu is left as it was built.
    CPopupMenuSession shortMenu(longModel(5), CPoint(40, 60), screen, tenPerCharacter);
    EXPECT_EQ(shortMenu.model().menus.size(), 1u);
}

// A screen too small for two rows, or none at all, still gives a menu whose entries are
// all reachable, in a chain of "More" levels that ends.
TEST(SessionPlacementTest, ATinyScreenStillEndsTheSplitting)
{
    // With rows of 18 and borders of 2, one row needs 20 and two need 38. Heights 19 and 0 do not
    // hold even one row, and 30 holds only one.
    for (const CRect& screen : {CRect(0, 0, 100, 19), CRect(0, 0, 0, 0), CRect(0, 0, 150, 30)}) {
        SCOPED_TRACE(screen.height());
        CPopupMenuSession session(longModel(12), CPoint(0, 0), screen, tenPerCharacter);
        std::set<int32_t> expected;
        for (int i = 0; i < 12; ++i)
            expected.insert(i);
        EXPECT_EQ(reachableIds(session.model()), expected);
        // If each level keeps at least one real entry, 12 entries make at most 12 menus. A split
        // that moved everything on without keeping any would go past 13.
        EXPECT_LE(session.model().menus.size(), 13u);
    }
}
