/*
 * Drives one dial with mouse input sent through the frame and checks the parameter's value and the
 * calls the host sees. Each test first puts a new open window with the dial over the display, then
 * presses at (150, 46) inside the dial's row. Values are compared in normalised form, where 200
 * pixels of movement span 0 to 1, and the distance counts from the point of the press.
 */
#include "DisplayFixture.h"

#include <cmath>
#include <set>

namespace displaytest {
namespace {

// An open page window of the display with one dial row at (105, 40, 205, 52).
class MiniDialTest : public DisplayFixture {
protected:
    // The window is put into the display before it is opened, and opened directly instead of by a
    // title click. The dial's rectangle is given relative to the window: (5, 20) becomes (105,
    // 40). The returned dial belongs to the window.
    Velmo_MiniDial* addWindowWithDial(Orvek::ParameterProperty& parameter, bool stepped = false, bool snap = false)
    {
        Velmo_AttachedWindow::CInfo record;
        record.viewRect = CRect(100, 20, 300, 120);
        record.titleRect = CRect(100, 20, 300, 35);
        record.titleText = "Test";
        window_ = static_cast<Velmo_AttachedWindow*>(record.create());
        Velmo_MiniDial::CInfo dial;
        dial.viewRect = CRect(5, 20, 105, 32);
        dial.dialOffset = CPoint(35, 0);
        dial.parameter = &parameter;
        dial.stepped = stepped ? 1 : 0;
        dial.snap = snap ? 1 : 0;
        Velmo_MiniDial* d = window_->addDial(dial);
        display->addView(window_);
        window_->setOpen(true);
        return d;
    }
    int32_t press(int32_t buttons = kLButton) { return window().pressButton(at(150, 46), buttons); }
    // A positive distance drags upwards, which raises the value; y grows downwards, so it is
    // subtracted.
    void dragBy(double dy, int32_t buttons = kLButton)
    {
        press(buttons);
        window().movePointer(at(150, 46 - dy), buttons);
        window().releaseButton(at(150, 46 - dy), 0);
    }

    Velmo_AttachedWindow* window_ = nullptr;
};

TEST_F(MiniDialTest, DragEditsTheParameterBracketedForTheHost)
{
    Orvek::ParameterProperty& attack = param(P::kLpAttack);
    addWindowWithDial(attack);
    HostListener host(attack, editor.log);
    const float start = attack.getNormalized();

    dragBy(100); // 200 pixels for the whole range
    EXPECT_NEAR(attack.getNormalized(), start + 0.5f, 1e-4f);
    // At least three, because the number of automation entries for one drag is left open; what
    // counts is that they lie between begin and end.
    ASSERT_GE(editor.log.size(), 3u);
    EXPECT_EQ(editor.log.front(), "begin LP Attack");
    EXPECT_EQ(editor.log[1], "automate LP Attack");
    EXPECT_EQ(editor.log.back(), "end LP Attack");
    EXPECT_EQ(window_->capturedDial(), nullptr);
}

TEST_F(MiniDialTest, ShiftDragIsTenTimesFiner)
{
    Orvek::ParameterProperty& attack = param(P::kLpAttack);
    addWindowWithDial(attack);
    const float start = attack.getNormalized();
    // 100 pixels are half the range in a plain drag, so a tenth of that is 0.05.
    dragBy(100, kLButton | kShift);
    EXPECT_NEAR(attack.getNormalized(), start + 0.05f, 1e-4f);
}

TEST_F(MiniDialTest, ResetClicksRestoreTheDefault)
{
    Orvek::ParameterProperty& attack = param(P::kLpAttack);
    addWindowWithDial(attack);
    for (int32_t buttons : {int32_t{kMButton}, int32_t{kControl | kLButton}}) {
        // Each pass starts away from the default, so a click that does nothing would fail. The log
        // is cleared after this so that it holds just this click's entries.
        attack.setNormalizedValue(0.9f);
        editor.log.clear();
        press(buttons);
        window().releaseButton(at(150, 46), 0);
        EXPECT_NEAR(attack.getNormalized(), attack.getDefaultNormalized(), 1e-6f) << buttons;
        EXPECT_EQ(editor.log.front(), "begin LP Attack");
        EXPECT_EQ(editor.log.back(), "end LP Attack");
    }
}

TEST_F(MiniDialTest, ClickOnASwitchTogglesAnswersThreeAndCapturesNothing)
{
    Orvek::ParameterProperty& bypass = param(P::kLimiterBypass);
    addWindowWithDial(bypass);
    HostListener host(bypass, editor.log);
    ASSERT_FALSE(bypass.boolValue());
    EXPECT_EQ(press(), kMouseHandledNoFollow);
    EXPECT_TRUE(bypass.boolValue());
    EXPECT_EQ(window_->capturedDial(), nullptr);
    // The whole edit, begin to end, is over within the press, so the release below must add
    // nothing.
    EXPECT_EQ(editor.log, (std::vector<std::string>{"begin LimiterBypass", "automate LimiterBypass", "end LimiterBypass"}));
    window().movePointer(at(150, 10), kLButton); // nothing follows
    window().releaseButton(at(150, 10), 0);
    EXPECT_TRUE(bypass.boolValue());
    press();
    EXPECT_FALSE(bypass.boolValue());
}

TEST_F(MiniDialTest, SteppedDialGivesOnlyFifths)
{
    Orvek::ParameterProperty& amount = param(P::kLpStrength);
    addWindowWithDial(amount, true);
    std::set<int> seen;
    press();
    // A fifth of the range is 40 pixels. The drag starts at 0.5 and runs from −120 to 118 pixels,
    // which is −0.1 to 1.09 before the limits, so it passes both ends and meets all six values
    // from 0 to 5.
    for (int dy = -120; dy <= 120; dy += 7) {
        window().movePointer(at(150, 46 - dy), kLButton);
        const double v = amount.getNormalized() * 5.0;
        EXPECT_NEAR(v, std::round(v), 1e-4) << dy;
        seen.insert(static_cast<int>(std::lround(v)));
    }
    window().releaseButton(at(150, 46), 0);
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(MiniDialTest, SnapHoldsTheCentreOverTwiceTheHalfWidth)
{
    Orvek::ParameterProperty& amount = param(P::kLpStrength); // plain 0: normalised 0.5
    addWindowWithDial(amount, false, true);
    ASSERT_NEAR(amount.getNormalized(), 0.5f, 1e-6f);
    press();
    // The centre holds for 20 pixels, or 0.1, each way, and that distance is then taken off the
    // movement so the value leaves the centre without a jump. At −39: 0.5 − 0.195 + 0.1 = 0.405;
    // at 30: 0.5 + 0.15 − 0.1 = 0.55. Each distance counts from the press, not from the move
    // before.
    const std::pair<double, float> moves[] = {{10, 0.5f}, {-19, 0.5f}, {-39, 0.405f}, {30, 0.55f}, {-50, 0.35f}};
    for (auto [dy, expected] : moves) {
        window().movePointer(at(150, 46 - dy), kLButton);
        EXPECT_NEAR(amount.getNormalized(), expected, 1e-4f) << dy;
    }
    window().releaseButton(at(150, 46), 0);
}

TEST_F(MiniDialTest, InactiveDialTakesNoEdits)
{
    Orvek::ParameterProperty& attack = param(P::kLpAttack);
    Velmo_MiniDial* dial = addWindowWithDial(attack);
    dial->setEnabled(false);
    const float start = attack.getNormalized();
    dragBy(80);
    EXPECT_EQ(attack.getNormalized(), start);
    // Not even a begin may reach the host, since an edit without a change would still be seen
    // there.
    EXPECT_TRUE(editor.log.empty());
}

} // namespace
} // namespace displaytest
