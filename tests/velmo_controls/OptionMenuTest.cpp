/*
 * Checks COptionMenu and its subclass Velmo_ContextMenu: how entries are stored, counted and
 * shared, how the list becomes a menu model, and how an answer from the popup becomes a value. A
 * scripted presenter takes the place of the platform's menu: a test queues an entry id, calls
 * popup or mouseDown, and then looks at the current index, the parameter or the events a listener
 * noted. Ids run over the root menu first and then over its sub-menus, separators included, and an
 * id that names no choosable entry makes popup return false.
 */
#include "ControlsFixture.h"

#include "velmo/controls/menus/MenuModelBuilder.h"
#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/controls/menus/Velmo_ContextMenu.h"
#include "velmo/input/Buttons.h"

#include "orvek/ParameterText.h"

using namespace controlstest;

namespace {

// Separators come out as "-", so the strings keep the same positions as the model's entries.
std::vector<std::string> texts(const MenuModelLevel& level)
{
    std::vector<std::string> out;
    for (const auto& entry : level.entries)
        out.push_back(entry.separator ? "-" : entry.text);
    return out;
}

// A menu at (20, 30, 120, 48) in the frame.
class OptionMenuTest : public FrameFixture {
protected:
    OptionMenuTest()
    {
        menu = new COptionMenu(CRect(20, 30, 120, 48), &listener, 5);
        frame->addView(menu);
    }
    // This body runs before the listener member is destroyed, so the frame lets go of the menu
    // while the listener it points to still exists.
    ~OptionMenuTest() override { frame->removeAll(); }

    CScriptedMenuPresenter& presenter() { return window().menuPresenter(); }

    RecordingListener listener;
    COptionMenu* menu;
};

} // namespace

TEST_F(OptionMenuTest, DashAddsASeparatorAndIgnoresIndexAndFlags)
{
    menu->addEntry("A");
    // The title alone decides: the separator is appended at position 1 although index 5 was asked
    // for, and its flags are just kEntrySeparator.
    CMenuItem* separator = menu->addEntry("-", 5, 1);
    EXPECT_EQ(separator->getFlags(), kEntrySeparator);
    EXPECT_STREQ(separator->getTitle(), "");
    EXPECT_EQ(menu->getEntry(1), separator);
}

TEST_F(OptionMenuTest, IndicesWithAndWithoutSeparators)
{
    menu->addEntry("A");
    menu->addSeparator();
    menu->addEntry("B");
    // The list is A, separator, B at 0, 1, 2. Without separators B is number 1, which is 2 in the
    // full count.
    EXPECT_TRUE(menu->setCurrentIndex(1, false));
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    EXPECT_EQ(menu->getCurrentIndex(false), 1);
    // In the full count 1 is the separator, which cannot be current, so the call fails and B stays
    // selected.
    EXPECT_FALSE(menu->setCurrentIndex(1, true));
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
}

TEST_F(OptionMenuTest, SetValueRoundsUpNearlyWholeValuesAndIgnoresOthers)
{
    for (const char* title : {"a", "b", "c", "d"})
        menu->addEntry(title);
    // 2.99 selects entry 3, yet the stored value is not rounded: getValue still gives 2.99.
    menu->setValue(2.99f);
    EXPECT_EQ(menu->getCurrentIndex(true), 3);
    EXPECT_FLOAT_EQ(menu->getValue(), 2.99f);
    // With four entries the valid positions are 0 to 3. Both values fall outside and are dropped,
    // not clamped to 0 or 3.
    menu->setValue(-0.5f);
    menu->setValue(4.0f);
    EXPECT_EQ(menu->getCurrentIndex(true), 3);
    EXPECT_FLOAT_EQ(menu->getValue(), 2.99f);
}

TEST_F(OptionMenuTest, NewMenuShowsItsFirstEntry)
{
    menu->addEntry("First");
    menu->addEntry("Second");
    EXPECT_STREQ(menu->getCurrentEntry()->getTitle(), "First");
}

TEST_F(OptionMenuTest, SubmenuIdsFollowDepthFirstAndTheChoiceGoesToTheSubmenu)
{
    Orvek::ParameterProperty subParameter;
    setUpParameter(subParameter, "SUB", 0.0f, 10.0f, 0.0f, 0.0f, Orvek::kUnitPlain);
    RecordingListener subListener;
    auto* sub = new COptionMenu(CRect(), &subListener, 9);
    sub->addEntry("x");
    sub->addEntry("y");
    sub->setParameter(&subParameter);
    menu->addEntry("A");
    menu->addSubmenuEntry(sub, "S");
    menu->addEntry("B");
    // The entry holds its own reference to sub, so the test can drop the one from new and still
    // use the pointer below.
    sub->release();

    const MenuModel model = buildMenuModel(*menu);
    ASSERT_EQ(model.menus.size(), 2u);
    // The root uses 0 to 2, with S itself taking 1, so the sub-menu starts at 3. Id 4 is therefore
    // position 4 - 3 = 1 in it, the entry y.
    EXPECT_EQ(model.menus[0].entries[0].id, 0);
    EXPECT_EQ(model.menus[0].entries[2].id, 2);
    EXPECT_EQ(model.menus[1].entries[0].id, 3);
    EXPECT_EQ(model.menus[1].entries[1].id, 4);
    EXPECT_EQ(resolveMenuChoice(*menu, 4).menu, sub);
    EXPECT_EQ(resolveMenuChoice(*menu, 4).index, 1);
    // Ids end at 4 here, so 9 resolves to no menu.
    EXPECT_EQ(resolveMenuChoice(*menu, 9).menu, nullptr);

    presenter().queueAnswer(4);
    EXPECT_TRUE(menu->popup());
    EXPECT_FLOAT_EQ(sub->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(subParameter.value(), 1.0f);
    EXPECT_EQ(subListener.events, std::vector<std::string>{"changed"});
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "end"})); // the clicked menu brackets
    int32_t index = 0;
    // The root remembers which menu the last choice fell in, so its caller can find both the
    // sub-menu and the position there.
    EXPECT_EQ(menu->getLastChoice(index), sub);
    EXPECT_EQ(index, 1);
    frame->removeView(menu); // before the sub-menu's parameter goes
}

TEST_F(OptionMenuTest, PopupOpensBelowTheControlOrOverIt)
{
    window().setScreenPosition(CPoint(300, 200));
    menu->addEntry("A");
    presenter().queueAnswer(-1);
    EXPECT_FALSE(menu->popup());
    // The window's origin plus the menu's left and bottom edges: 300 + 20 and 200 + 48. On top,
    // the menu's top edge counts instead: 200 + 30.
    EXPECT_EQ(presenter().positions().back(), CPoint(320, 248));
    menu->setDisplayStyle(kMenuPopupOnTop);
    menu->popup();
    EXPECT_EQ(presenter().positions().back(), CPoint(320, 230));
    EXPECT_TRUE(listener.events.empty()); // dismissing reports nothing
}

TEST_F(OptionMenuTest, UnchoosableAnswersAreNoChoice)
{
    menu->addEntry("A", -1, kEntryDisabled);
    menu->addEntry("H", -1, kEntryHeading);
    menu->addSeparator();
    // In order: the disabled entry, the heading, the separator, one past the last id, and one far
    // beyond it.
    for (int32_t id : {0, 1, 2, 3, 77}) {
        presenter().queueAnswer(id);
        EXPECT_FALSE(menu->popup()) << id;
    }
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(OptionMenuTest, APopupThatCannotOpenClosesAtOnce)
{
    std::vector<bool> closes;
    auto detached = makeRetained<COptionMenu>(CRect(0, 0, 10, 10), nullptr, 6);
    for (COptionMenu* m : {menu, detached.get()}) {
        m->addEntry("A");
        m->setPopupClosedHandler([&closes](bool chosen) { closes.push_back(chosen); });
    }
    // Just the menu in the frame needs an answer. The detached one cannot open, yet its handler
    // still runs, with false, so code that waits for the close is not left waiting.
    presenter().queueAnswer(0);
    EXPECT_TRUE(menu->popup());
    EXPECT_FALSE(detached->popup()); // no frame
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));
}

TEST_F(OptionMenuTest, ClickOpensWithLeftOrRightOnly)
{
    menu->addEntry("A");
    menu->addEntry("B");
    presenter().queueAnswer(1);
    // The middle button must leave the queued answer alone, as the left click needs it to select
    // entry 1.
    EXPECT_EQ(menu->mouseDown(CPoint(30, 35), kMButton), kMouseNotHandled);
    EXPECT_EQ(menu->mouseDown(CPoint(30, 35), kLButton), kMouseHandledNoFollow);
    EXPECT_EQ(menu->getCurrentIndex(true), 1);
}

TEST_F(OptionMenuTest, NumberPrefixesCountSeparators)
{
    // The separator at position 2 keeps its place in the count, so the entry after it is numbered
    // 04, not 03.
    for (int i = 0; i < 12; ++i)
        i == 2 ? (void)menu->addSeparator() : (void)menu->addEntry("e");
    menu->setNumberPrefix(3);
    // 7 and -1 are ignored, so mode 3, two digits with a leading zero, stays in force.
    menu->setNumberPrefix(7);
    menu->setNumberPrefix(-1);
    EXPECT_EQ(menu->getNumberPrefix(), 3);
    const MenuModel model = buildMenuModel(*menu);
    const auto shown = texts(model.menus[0]);
    EXPECT_EQ(shown[0], "01 e");
    EXPECT_EQ(shown[2], "-");
    EXPECT_EQ(shown[3], "04 e");
    EXPECT_EQ(shown[11], "12 e");
}

TEST_F(OptionMenuTest, ColumnsBreakEvery32Of70AndNeverAt255)
{
    for (int i = 0; i < 70; ++i)
        menu->addEntry("e");
    // Position 0 is a multiple of 32 too, but the first entry gets no break.
    menu->setEntriesPerColumn(32);
    std::vector<int> breaks;
    const MenuModel model = buildMenuModel(*menu);
    for (int i = 0; i < 70; ++i)
        if (model.menus[0].entries[static_cast<std::size_t>(i)].columnBreak)
            breaks.push_back(i);
    EXPECT_EQ(breaks, (std::vector<int>{32, 64}));
    // Adds 185 more to reach 255 entries, where the breaks vanish although 32 per column is still
    // set.
    for (int i = 70; i < 255; ++i)
        menu->addEntry("e");
    const MenuModel full = buildMenuModel(*menu);
    for (const auto& entry : full.menus[0].entries)
        EXPECT_FALSE(entry.columnBreak);
}

TEST_F(OptionMenuTest, CheckMarksOnlyWithTheirStyleBits)
{
    // The entry keeps this flag throughout; the model shows it only while kMenuToggleCheck is set.
    menu->addEntry("A", -1, kEntryChecked);
    EXPECT_FALSE(buildMenuModel(*menu).menus[0].entries[0].checked);
    menu->setDisplayStyle(kMenuToggleCheck);
    EXPECT_TRUE(buildMenuModel(*menu).menus[0].entries[0].checked);
    // This replaces the earlier style. The toggle bit is gone, so A's own mark is hidden and the
    // current entry, B, is marked instead.
    menu->setDisplayStyle(kMenuCheckCurrent);
    menu->addEntry("B");
    menu->setValue(1.0f);
    const auto entries = buildMenuModel(*menu).menus[0].entries;
    EXPECT_FALSE(entries[0].checked);
    EXPECT_TRUE(entries[1].checked);
}

TEST_F(OptionMenuTest, ToggleCheckFlipsTheChosenEntry)
{
    menu->setDisplayStyle(kMenuToggleCheck);
    menu->addEntry("A");
    menu->setCurrentIndex(0, true);
    EXPECT_TRUE(menu->isEntryChecked(0));
    // Selecting the entry that is already current is not skipped, since the second call has to
    // flip the mark back.
    menu->setCurrentIndex(0, true);
    EXPECT_FALSE(menu->isEntryChecked(0));
}

TEST_F(OptionMenuTest, ClonesOwnTheirListAndShareEntriesSafely)
{
    menu->addEntry("A");
    CMenuItem* entry = menu->getEntry(0);
    auto* copy = static_cast<COptionMenu*>(menu->clone());
    // The clone adds a reference to the same item and makes no copy of it. Emptying the clone
    // gives that reference back, 2 - 1 = 1, and leaves the original list alone.
    EXPECT_EQ(entry->referenceCount(), 2);
    copy->removeAllEntries();
    EXPECT_EQ(menu->getEntryCount(), 1);
    EXPECT_EQ(entry->referenceCount(), 1);
    copy->addEntry("B");
    copy->release();
    EXPECT_STREQ(menu->getEntry(0)->getTitle(), "A");
}

TEST_F(OptionMenuTest, InsertingOneEntryTwiceHoldsTwoReferences)
{
    auto* entry = new CMenuItem("twice");
    entry->retain(); // the test keeps one
    menu->insertEntry(entry);
    menu->insertEntry(entry, 0);
    // One reference is the test's and one goes with each place in the list: the first insert takes
    // over the reference from new, the second adds its own.
    EXPECT_EQ(entry->referenceCount(), 3);
    // Both places go at once, not just position 0, and their references with them: 3 - 2 = 1.
    EXPECT_TRUE(menu->removeEntry(0));
    EXPECT_EQ(menu->getEntryCount(), 0);
    EXPECT_EQ(entry->referenceCount(), 1);
    entry->release();
}

TEST_F(OptionMenuTest, ParameterPlainValueIsTheEntry)
{
    Orvek::ParameterProperty choice;
    setUpParameter(choice, "MODE", 0.0f, 3.0f, 0.0f, 0.0f, Orvek::kUnitPlain);
    for (const char* title : {"a", "b", "c"})
        menu->addEntry(title);
    menu->setParameter(&choice);
    choice.addListener(menu, false);
    // In plain units the value is the entry's position as it stands, so 2.0 selects the third
    // entry, c.
    choice.setValue(2.0f);
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    // The menu still points to choice, a local of this test, so it has to leave the frame before
    // choice is destroyed.
    frame->removeView(menu);
}

TEST_F(OptionMenuTest, LongTitlesAreBoundedInThePopup)
{
    const std::string longTitle(2000, 'p');
    menu->addEntry(longTitle.c_str());
    // The title is ASCII, one byte for each UTF-16 unit, so the byte size can be compared with a
    // limit in units.
    EXPECT_EQ(buildMenuModel(*menu).menus[0].entries[0].text.size(), kMenuTextUnits);
}

TEST_F(OptionMenuTest, MenuThatHoldsItselfIsNotOpenedAgain)
{
    menu->addEntry("A");
    menu->addSubmenuEntry(menu, "loop");
    const MenuModel model = buildMenuModel(*menu);
    // The builder must not enter a menu it is already inside; otherwise this loop would never end.
    EXPECT_EQ(model.menus.size(), 1u);
    menu->getEntry(1)->setSubmenu(nullptr); // break the cycle for destruction
}

TEST_F(OptionMenuTest, ContextMenuReportsPositionsWithoutSeparators)
{
    Orvek::ParameterProperty report;
    setUpParameter(report, "PRESET", 0.0f, 100.0f, 0.0f, 0.0f, Orvek::kUnitPlain);
    auto* context = new Velmo_ContextMenu(ContextMenuSetup{CRect(), &report});
    // Set by hand, because the context menu is reached through an entry and was not added to the
    // frame as a view. It is cleared again before the release.
    context->setFrame(frame);
    context->addEntry("A");
    context->addSeparator();
    context->addEntry("B");
    menu->addEntry("Root");
    menu->addSubmenuEntry(context, "Folder");
    presenter().queueAnswer(4); // B: root 0..1, the context menu 2..4
    EXPECT_TRUE(menu->popup());
    // B is at 2 in the full list and at 1 without the separator; the report gets 1.
    EXPECT_FLOAT_EQ(report.value(), 1.0f);
    context->setFrame(nullptr);
    context->release();
}

TEST_F(OptionMenuTest, ContextMenuWithoutReportParameterTellsNobody)
{
    auto* context = new Velmo_ContextMenu(ContextMenuSetup{});
    context->addEntry("A");
    context->addEntry("B");
    menu->addSubmenuEntry(context, "Folder");
    // Folder takes id 0, so A is 1 and B is 2. B must become current even with no parameter to
    // report to.
    presenter().queueAnswer(2);
    EXPECT_TRUE(menu->popup());
    EXPECT_EQ(context->getCurrentIndex(true), 1);
    context->release();
}

TEST_F(OptionMenuTest, ContextMenuOpensNothingAndDrawsNothing)
{
    auto* context = new Velmo_ContextMenu(ContextMenuSetup{});
    context->addEntry("A");
    frame->addView(context);
    context->placeInParent(CRect(10, 10, 60, 30));
    // The click counts as handled although no menu is shown.
    EXPECT_EQ(context->mouseDown(CPoint(20, 20), kLButton), kMouseHandledNoFollow);
    EXPECT_TRUE(presenter().shown().empty());
    EXPECT_TRUE(context->isKindOf("COptionMenu"));
    EXPECT_STREQ(context->className(), "Velmo_ContextMenu");
    pass();
    EXPECT_EQ(pixel(30, 20)[0], 0); // the frame's black shows through
}

TEST_F(OptionMenuTest, ContextMenuCopyListensToItself)
{
    auto* context = new Velmo_ContextMenu(ContextMenuSetup{});
    // Another listener is set first, so the check would fail if clone merely carried over the
    // original's pointer.
    context->setListener(&listener);
    auto* copy = static_cast<Velmo_ContextMenu*>(context->clone());
    EXPECT_EQ(copy->getListener(), static_cast<CControlListener*>(copy));
    copy->release();
    context->release();
}
