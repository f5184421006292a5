/*
 * Drives the radio group and the action button on a headless frame and checks their value, their
 * picture and what the host hears. A fixture fills a creation record, a test may change it, and
 * then build() turns it into a control on the frame. Mouse calls go straight to the control, and
 * the results come back through the bound parameter, the recording editor and the listener. Fades
 * are stepped by advancing the manual clock first and calling pass() after it.
 */
#include "ControlsFixture.h"

#include "velmo/controls/Velmo_ActionButton.h"
#include "velmo/controls/Velmo_RadioGroup.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/ManualClock.h"

#include "orvek/ParameterText.h"

#include <cmath>

using namespace controlstest;

namespace {

// A strip of one frame, so the level ignores the frame number. The caller holds the bitmap and has
// to release it, as the fixture's destructor does.
CBitmap* solid(int w, int h, uint8_t level)
{
    return makeStrip(w, h, 1, [level](int) { return level; });
}

// A column of four 20 × 10 buttons 15 pixels apart at (40, 40).
class RadioGroupTest : public FrameFixture {
protected:
    RadioGroupTest()
    {
        // The range 0 to 3 matches four entries, so the parameter's plain value equals the index
        // of the chosen button.
        setUpParameter(parameter, "SLOPE", 0.0f, 3.0f, 0.0f, 0.0f, Orvek::kUnitPlain);
        on = solid(20, 10, 255);
        off = solid(20, 10, 40);
        record.viewRect = CRect(40, 40, 140, 110);
        record.onImage = on;
        record.offImage = off;
        record.entryCount = 4;
        record.step = CPoint(30, 15);
        record.parameter = &parameter;
    }
    ~RadioGroupTest() override
    {
        // The base destructor also empties the frame, but by then this class's parameter, clock
        // and record are gone. Removing the group here lets it go while they still exist.
        frame->removeAll();
        on->release();
        off->release();
    }
    // Changes to the record have to come before this call, as entryCount does in the test of a
    // group of one.
    Velmo_RadioGroup* build()
    {
        auto* group = static_cast<Velmo_RadioGroup*>(record.create());
        frame->addView(group);
        return group;
    }

    ManualClock clock{1000};
    Orvek::ParameterProperty parameter;
    CBitmap* on;
    CBitmap* off;
    Velmo_RadioGroupControlInfo record;
};

// A 40 × 60 two-state image at (10, 10).
class ActionButtonTest : public FrameFixture {
protected:
    ActionButtonTest()
    {
        setUpParameter(parameter, "LINK", 0.0f, 1.0f, 0.0f, 0.0f, Orvek::kUnitSwitch);
        // Frame 0 is the off picture at grey 50 and frame 1 the on picture at 250, far enough
        // apart for the pixel checks to tell them from each other.
        image = makeStrip(40, 30, 2, [](int k) { return k == 0 ? 50 : 250; });
        record.viewRect = CRect(10, 10, 100, 100);
        record.image = image;
        record.parameter = &parameter;
    }
    ~ActionButtonTest() override
    {
        frame->removeAll();
        image->release();
    }
    Velmo_ActionButton* build()
    {
        auto* button = static_cast<Velmo_ActionButton*>(record.create());
        button->setListener(&listener);
        frame->addView(button);
        return button;
    }

    ManualClock clock{1000};
    Orvek::ParameterProperty parameter;
    CBitmap* image;
    Velmo_ActionButton::CInfo record;
    RecordingListener listener;
};

} // namespace

// With three steps between four buttons, 0.99 gives 0.99 × 3 = 2.97 and has to stay on button 2,
// so this is not rounding to the nearest one. 1/3 lands on button 1 and only the full 1.0 reaches
// button 3.
TEST_F(RadioGroupTest, ValueRoundsToTheNearlyReachedButton)
{
    Velmo_RadioGroup* group = build();
    const struct {
        float value;
        int32_t index;
    } cases[] = {{1.0f / 3.0f, 1}, {0.99f, 2}, {1.0f, 3}, {0.0f, 0}};
    for (const auto& c : cases) {
        group->setValue(c.value);
        EXPECT_EQ(group->getCurrentIndex(), c.index) << c.value;
    }
}

TEST_F(RadioGroupTest, ColumnButtonsStandOneStepApart)
{
    Velmo_RadioGroup* group = build();
    const auto& entries = group->getEntries();
    ASSERT_EQ(entries.size(), 4u);
    // Entry 2 starts at 40 + 2 × 15 = 70 and takes the image's size of 20 × 10. Its text begins at
    // the button's right edge, 60, ends at 40 + 30 = 70 and is one whole step high, 70 to 85.
    EXPECT_EQ(entries[2].buttonRect, CRect(40, 70, 60, 80));
    EXPECT_EQ(entries[2].textRect, CRect(60, 70, 70, 85)); // the step's x only widens the text
}

TEST_F(RadioGroupTest, ClickSetsTheParameterAndBracketsTheEdit)
{
    Velmo_RadioGroup* group = build();
    EXPECT_EQ(group->mouseDown(CPoint(45, 72), kLButton), kMouseHandled);
    EXPECT_EQ(group->getCurrentIndex(), 2);
    EXPECT_FLOAT_EQ(parameter.value(), 2.0f);
    group->mouseUp(CPoint(45, 72), kLButton);
    // The begin belongs to the press and the end to the release. The edit is compared as text with
    // six decimals, so the way from index 2 to 2/3 and back to 2.0 may not drift visibly.
    EXPECT_EQ(editor.events, (std::vector<std::string>{"host begin", "host edit 2.000000", "host end"}));
}

TEST_F(RadioGroupTest, ClickOnAnEntrysTextChoosesIt)
{
    Velmo_RadioGroup* group = build();
    // x = 65 lies past the button, which ends at 60, but inside the text, which runs from 60 to
    // 70.
    EXPECT_EQ(group->mouseDown(CPoint(65, 75), kLButton), kMouseHandled); // entry 2's text
    group->mouseUp(CPoint(65, 75), kLButton);
    EXPECT_EQ(group->getCurrentIndex(), 2);
    EXPECT_EQ(editor.events, (std::vector<std::string>{"host begin", "host edit 2.000000", "host end"}));
}

TEST_F(RadioGroupTest, ClickBetweenButtonsChangesNothingAndEndsNoEdit)
{
    Velmo_RadioGroup* group = build();
    // Button 0 ends at y = 50 and button 1 starts at 55, and x = 45 is left of the texts. The
    // press still counts as handled, yet opens no edit, so the release has none to end.
    EXPECT_EQ(group->mouseDown(CPoint(45, 52), kLButton), kMouseHandled); // between 0 and 1
    group->mouseUp(CPoint(45, 52), kLButton);
    EXPECT_EQ(group->getCurrentIndex(), 0);
    EXPECT_FLOAT_EQ(parameter.value(), 0.0f);
    EXPECT_TRUE(editor.events.empty());
}

// With one entry the number of steps, entries − 1, is zero. A division by it would give NaN or
// infinity, which the comparison with 0 would catch.
TEST_F(RadioGroupTest, GroupOfOneNeverDividesByZero)
{
    record.entryCount = 1;
    Velmo_RadioGroup* group = build();
    group->mouseDown(CPoint(45, 42), kLButton);
    EXPECT_FLOAT_EQ(group->getValue(), 0.0f);
    // Even the full value has to stay on the only entry and not point past it.
    group->setValue(1.0f);
    EXPECT_EQ(group->getCurrentIndex(), 0);
}

// Both strings are longer than the limit, 49 and 34 characters, and strlen also shows that the
// shortened copies are still terminated.
TEST_F(RadioGroupTest, CaptionAndTextsAreBounded)
{
    Velmo_RadioGroup* group = build();
    group->setCaption("A caption far longer than twenty-seven characters");
    EXPECT_EQ(std::strlen(group->getCaption()), 27u);
    group->addEntry(9, "an entry text well beyond its room");
    EXPECT_EQ(std::strlen(group->getEntries().back().text), 27u);
}

TEST_F(RadioGroupTest, FadesRunOverRedrawsAndEnd)
{
    Velmo_RadioGroup* group = build();
    pass(); // entry 0 fades in from the first redraws
    // Ten redraws 60 ms apart are more than enough: at 100 levels per 60 ms a full fade of 255
    // levels takes 153 ms.
    for (int i = 0; i < 10; ++i) {
        clock.advance(60);
        pass();
    }
    ASSERT_EQ(group->getEntries()[0].fade, 255.0f);
    group->mouseDown(CPoint(45, 57), kLButton); // entry 1
    group->mouseUp(CPoint(45, 57), kLButton);
    clock.advance(30); // half a frame: 50 levels
    pass();
    // The two fades run at the same time and at the same speed, so entry 0 has lost exactly what
    // entry 1 has gained: 255 − 50 = 205.
    EXPECT_FLOAT_EQ(group->getEntries()[1].fade, 50.0f);
    EXPECT_FLOAT_EQ(group->getEntries()[0].fade, 205.0f);
    EXPECT_TRUE(group->isDirty());
    for (int i = 0; i < 10; ++i) {
        clock.advance(60);
        pass();
    }
    EXPECT_FLOAT_EQ(group->getEntries()[1].fade, 255.0f);
    EXPECT_FLOAT_EQ(group->getEntries()[0].fade, 0.0f);
    // The group stays dirty while a fade runs, which asks for the next redraw, and has to become
    // clean at the end or it would be redrawn forever.
    EXPECT_FALSE(group->isDirty());
}

// One minute without a redraw, counted whole, would be far more than a fade lasts and would finish
// it in a single pass. The strict bounds on both sides demand that the first redraw moves the fade
// but does not complete it.
TEST_F(RadioGroupTest, HostChangeAfterALongPauseFadesInsteadOfJumping)
{
    Velmo_RadioGroup* group = build();
    for (int i = 0; i < 10; ++i) {
        clock.advance(60);
        pass();
    }
    clock.advance(60000);
    parameter.setValue(3.0f);
    pass();
    EXPECT_LT(group->getEntries()[3].fade, 255.0f);
    EXPECT_GT(group->getEntries()[3].fade, 0.0f);
}

// The view is 90 × 90, but the button takes its size from the image: 40 wide and 60 / 2 = 30 high,
// placed at the view's top left corner.
TEST_F(ActionButtonTest, ImageGivesAButtonOfHalfItsHeight)
{
    EXPECT_EQ(build()->getButtonRect(), CRect(10, 10, 50, 40));
}

TEST_F(ActionButtonTest, MomentaryButtonIsOnWhileHeld)
{
    record.mode = Velmo_ActionButton::kMomentary;
    Velmo_ActionButton* button = build();
    button->mouseDown(CPoint(20, 20), kLButton);
    EXPECT_FLOAT_EQ(parameter.value(), 1.0f);
    // No time has passed and nothing was drawn since the press, so the opacity of 128 is set by
    // the press itself.
    EXPECT_FLOAT_EQ(button->getOnOpacity(), 128.0f);
    button->mouseUp(CPoint(20, 20), kLButton);
    EXPECT_FLOAT_EQ(parameter.value(), 0.0f);
    EXPECT_EQ(editor.events,
              (std::vector<std::string>{"host begin", "host edit 1.000000", "host edit 0.000000", "host end"}));
    // The listener gets one change for the press and one for the release, and neither a begin nor
    // an end; those go to the host's side.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"changed", "changed"}));
}

// The record's mode is left alone, so this test also depends on toggling being the default. The
// first press turns the button on, the second turns it off.
TEST_F(ActionButtonTest, ToggleButtonPressedTwiceEndsWhereItBegan)
{
    Velmo_ActionButton* button = build();
    for (int i = 0; i < 2; ++i) {
        button->mouseDown(CPoint(20, 20), kLButton);
        EXPECT_EQ(button->isOn(), i == 0);
        button->mouseUp(CPoint(20, 20), kLButton);
        EXPECT_EQ(button->isOn(), i == 0); // the release changes nothing
    }
    EXPECT_FLOAT_EQ(parameter.value(), 0.0f);
}

TEST_F(ActionButtonTest, ClicksOutsideOrWithTheMiddleButtonChangeNothing)
{
    Velmo_ActionButton* button = build();
    // x = 60 is inside the view but right of the button, which ends at 50. The next press is on
    // the button but with the wrong mouse button.
    EXPECT_EQ(button->mouseDown(CPoint(60, 20), kLButton), kMouseHandled);
    EXPECT_EQ(button->mouseDown(CPoint(20, 20), kMButton), kMouseHandled);
    button->mouseUp(CPoint(20, 20), kMButton);
    EXPECT_FALSE(button->isOn());
    EXPECT_TRUE(editor.events.empty()); // no end without a begin
}

// The threshold is strict: exactly 0.5 is still off.
TEST_F(ActionButtonTest, ValueAboveHalfTurnsItOn)
{
    Velmo_ActionButton* button = build();
    button->setValue(0.5f);
    EXPECT_FALSE(button->isOn());
    button->setValue(0.51f);
    EXPECT_TRUE(button->isOn());
}

// Press and release have to work with no parameter to write to; the button's own state is then all
// that can be checked.
TEST_F(ActionButtonTest, MomentaryButtonWithoutParameter)
{
    record.mode = Velmo_ActionButton::kMomentary;
    record.parameter = nullptr;
    Velmo_ActionButton* button = build();
    button->mouseDown(CPoint(20, 20), kLButton);
    button->mouseUp(CPoint(20, 20), kLButton);
    EXPECT_FALSE(button->isOn());
}

TEST_F(ActionButtonTest, FadeTakes120MsAndThenTheButtonIsClean)
{
    Velmo_ActionButton* button = build();
    button->mouseDown(CPoint(20, 20), kLButton);
    button->mouseUp(CPoint(20, 20), kLButton);
    clock.advance(40);
    pass();
    // The fade is linear in time: 40 of 120 ms gives 255 / 3 = 85. The 80 ms that follow complete
    // it.
    EXPECT_NEAR(button->getOnOpacity(), 85.0f, 0.01f);
    EXPECT_TRUE(button->isDirty());
    clock.advance(80);
    pass();
    EXPECT_FLOAT_EQ(button->getOnOpacity(), 255.0f);
    EXPECT_FALSE(button->isDirty());
    EXPECT_NEAR(pixel(20, 20)[0], 250, 1); // the on picture
}

// The clock never moves here, so a single draw has to show the whole change, both on and off,
// without waiting for time to pass.
TEST_F(ActionButtonTest, WithoutFadeADrawLeavesItClean)
{
    record.fade = false;
    Velmo_ActionButton* button = build();
    button->setValue(1.0f);
    pass();
    EXPECT_FALSE(button->isDirty());
    EXPECT_NEAR(pixel(20, 20)[0], 250, 1);
    button->setValue(0.0f);
    pass();
    EXPECT_NEAR(pixel(20, 20)[0], 50, 1);
}
