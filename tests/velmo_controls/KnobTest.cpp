/*
 * Checks how the knobs turn mouse, wheel, key and parameter input into a value, and how the
 * animated knob turns that value into a picture. The fixtures put a knob into a frame and record
 * what its listener and the host hear. For the animated knob a test first changes the shared
 * record, then calls build(), because the knob is made from the record at that moment. Input
 * mostly goes to the knob directly, and the results are read from the knob, its parameter, the
 * event lists or the pixels. Two tests check the frame arithmetic alone, without a frame.
 */
#include "ControlsFixture.h"

#include "velmo/controls/AnimKnob.h"
#include "velmo/controls/Knob.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/ManualClock.h"

#include <cmath>

using namespace controlstest;

namespace {

constexpr double kDegrees = 180.0 / M_PI;

// Turns the handle's position back into an angle around the knob's centre, counted
// counterclockwise with y upwards, so the y difference is reversed. atan2 answers within −180° to
// 180°, which is why the arc's start at 225° reads as −135°.
double handleAngle(const CKnob& knob, double value)
{
    const CPoint p = knob.handlePointFor(value);
    const double c = knob.getRadius() + 0.5;
    return std::atan2(c - p.y, p.x - c) * kDegrees;
}

class KnobTest : public FrameFixture {
protected:
    KnobTest()
    {
        // The centre is at (120, 120) in the frame. Mouse calls use frame coordinates, while
        // handlePointFor and valueForPoint count from the knob's own corner, where the centre is
        // about (20, 20).
        knob = new CKnob(CRect(100, 100, 140, 140), &listener, 3, nullptr, nullptr);
        frame->addView(knob);
    }

    RecordingListener listener;
    CKnob* knob;
};

// A 40 × 40 knob of 31 frames at (50, 50), bound to a 0..1 parameter.
class AnimKnobTest : public FrameFixture {
protected:
    AnimKnobTest()
    {
        // The numbers are minimum, maximum, default and current value. The default 0.25 differs
        // from the start value 0, so a test can tell a return to the default from a return to the
        // start.
        setUpParameter(parameter, "CUTOFF", 0.0f, 1.0f, 0.25f, 0.0f);
        // Frame k is filled with the level 8k, from 0 to 240, so one pixel tells which frame is
        // shown.
        strip = makeStrip(40, 40, 31, [](int k) { return k * 8; });
        record.viewRect = CRect(50, 50, 90, 90);
        record.bitmap = strip;
        record.frameHeight = 40.0;
        record.parameter = &parameter;
    }
    ~AnimKnobTest() override
    {
        frame->removeAll(); // the knobs go before the parameters they listen to
        strip->release();
    }

    // Whatever a test wants to change in the record must be set before this call. The frame owns
    // the knob; the returned pointer is only for use while the knob is in the frame.
    Velmo_AnimKnob* build()
    {
        auto* knob = static_cast<Velmo_AnimKnob*>(record.create());
        knob->setListener(&listener);
        frame->addView(knob);
        return knob;
    }
    // Presses and moves but does not release, so the caller ends the drag with mouseUp. A smaller
    // toY means upwards and raises the value, 200 px for the whole range. The y positions may lie
    // far outside the knob, since it is called directly and not through the frame.
    void drag(Velmo_AnimKnob* knob, double fromY, double toY, int32_t buttons = kLButton)
    {
        knob->mouseDown(CPoint(70, fromY), buttons);
        knob->mouseMoved(CPoint(70, toY), buttons);
    }

    Orvek::ParameterProperty parameter;
    CBitmap* strip;
    Velmo_AnimKnob::CInfo record;
    RecordingListener listener;
};

} // namespace

TEST_F(KnobTest, ArcRunsFromLowerLeftToLowerRight)
{
    EXPECT_NEAR(handleAngle(*knob, 0.0), -135.0, 1e-3); // 225°
    EXPECT_NEAR(handleAngle(*knob, 1.0), -45.0, 1e-3);
    EXPECT_NEAR(handleAngle(*knob, 0.5), 90.0, 1e-3); // straight up
}

TEST_F(KnobTest, PointsInTheBottomGapSnapToTheNearerEnd)
{
    // The points count from the knob's corner. (15, 38) and (25, 38) lie in the gap, left and
    // right of the middle. (0, 20) points to 180°, which gives (225 − 180) / 270 = 1/6.
    struct Case {
        CPoint point;
        float value;
    } cases[] = {
        {CPoint(15, 38), 0.0f}, {CPoint(25, 38), 1.0f}, {CPoint(20, 0), 0.5f}, {CPoint(0, 20), 1.0f / 6.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(knob->valueForPoint(c.point), c.value, 1e-4) << c.point.x << "," << c.point.y;
}

TEST_F(KnobTest, CircularDragDoesNotJumpAcrossTheGap)
{
    knob->setValue(0.95f);
    knob->mouseDown(CPoint(133, 136), kLButton); // near the maximum end
    EXPECT_GT(knob->getValue(), 0.9f);
    // This is the mirror image of the first point. Taken alone it would snap to 0, the nearer end,
    // but a drag that stands at the maximum has to stay there.
    knob->mouseMoved(CPoint(107, 136), kLButton); // across the gap to the minimum's side
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    knob->mouseUp(CPoint(107, 136), kLButton);
}

TEST_F(KnobTest, StraightDragWithAltAndFineShift)
{
    knob->setValue(0.0f);
    knob->mouseDown(CPoint(120, 120), kLButton | kAlt);
    knob->mouseMoved(CPoint(120, 20), kLButton | kAlt); // 100 px up
    EXPECT_NEAR(knob->getValue(), 0.5f, 1e-5);
    // The new rate takes over where it is noticed: no jump there, fine from then on.
    knob->mouseMoved(CPoint(120, 10), kLButton | kAlt | kShift);
    // The 10 px of this move still count at the full rate, 10 / 200 = 0.05. The next 10 px count a
    // tenth of that, 0.005.
    EXPECT_NEAR(knob->getValue(), 0.55f, 1e-4);
    knob->mouseMoved(CPoint(120, 0), kLButton | kAlt | kShift);
    EXPECT_NEAR(knob->getValue(), 0.555f, 1e-4);
}

TEST_F(KnobTest, ArrowKeysNeedTheFocusAndMarkTheKnobDirty)
{
    KeyRecord up;
    up.virtualKey = kKeyUp;
    knob->setValue(0.5f);
    EXPECT_EQ(knob->keyDown(up), -1);
    frame->setFocusView(knob);
    // Cleared after the value and the focus were set, so that the flag checked below can only come
    // from the key press.
    knob->setDirty(false);
    EXPECT_EQ(knob->keyDown(up), 1);
    EXPECT_NEAR(knob->getValue(), 0.6f, 1e-6);
    EXPECT_TRUE(knob->isDirty());
    up.modifier = kModifierShift;
    knob->keyDown(up);
    EXPECT_NEAR(knob->getValue(), 0.61f, 1e-6);
}

TEST(AnimKnobFrameTest, FrameOffsetsStayInsideTheStrip)
{
    // Ten frames of 20 px put the last offset at 180. The value is scaled by 9 and cut, not
    // rounded: 0.99 · 9 = 8.91 gives frame 8 and offset 160. Values outside 0..1 are held at the
    // ends, and reversed counts from the last frame.
    struct Case {
        double value;
        bool reversed;
        double offset;
    } cases[] = {
        {0.0, false, 0}, {0.99, false, 160}, {1.0, false, 180}, {1.5, false, 180}, {-0.1, false, 0}, {0.0, true, 180},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(animKnobFrameOffset(c.value, 10, 20.0, c.reversed), c.offset) << c.value;
}

TEST(AnimKnobFrameTest, CrossFadeOpacities)
{
    // 0.51 · 30 = 15.3, so frame 15 is shown with 0.7 · 255 = 178 and frame 16 with 0.3 · 255 =
    // 76, both cut to whole numbers. At the last frame, or with a single one, the next opacity is
    // 0 because no further frame exists.
    struct Case {
        int frames;
        float value;
        KnobFrameBlend blend;
    } cases[] = {
        {31, 0.5f, {15, 255, 0}}, {31, 0.51f, {15, 178, 76}}, {31, 1.0f, {30, 255, 0}},
        {31, 1.7f, {30, 255, 0}}, {31, -0.3f, {0, 255, 0}},    {1, 0.5f, {0, 255, 0}},
    };
    for (const auto& c : cases) {
        const KnobFrameBlend b = knobFrameBlend(c.frames, c.value);
        EXPECT_EQ(b.index, c.blend.index) << c.value;
        EXPECT_EQ(b.opacity, c.blend.opacity) << c.value;
        EXPECT_EQ(b.nextOpacity, c.blend.nextOpacity) << c.value;
    }
}

TEST_F(AnimKnobTest, BindingTakesTagValueAndCountsFramesFromTheStrip)
{
    // Set before build(), so the knob has to read the value while it is being bound and cannot
    // rely on a later change.
    parameter.setNormalizedValue(0.5f);
    Velmo_AnimKnob* knob = build();
    EXPECT_EQ(knob->getTag(), 7);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
    // The record gives no count: the strip is 31 · 40 = 1240 px high, and 1240 / 40 = 31.
    EXPECT_EQ(knob->getFrameCount(), 31);
    EXPECT_FLOAT_EQ(knob->getDefaultValue(), 0.25f);
}

TEST_F(AnimKnobTest, FullDragCoversTheRangeAndFineDragATenth)
{
    Velmo_AnimKnob* knob = build();
    drag(knob, 300, 100);
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(parameter.normalizedValue(), 1.0f);
    knob->mouseUp(CPoint(70, 100), kLButton);
    // Takes the bound knob back to 0 as well; otherwise the next drag would start at the maximum
    // and show nothing.
    parameter.setNormalizedValue(0.0f);
    drag(knob, 300, 100, kLButton | kShift);
    EXPECT_NEAR(knob->getValue(), 0.1f, 1e-5);
    knob->mouseUp(CPoint(70, 100), 0);
    parameter.setNormalizedValue(0.0f);
    drag(knob, 300, 100, kRButton);
    EXPECT_NEAR(knob->getValue(), 0.1f, 1e-5);
}

TEST_F(AnimKnobTest, ChangingShiftMidDragDoesNotJump)
{
    Velmo_AnimKnob* knob = build();
    drag(knob, 300, 200); // 100 px: 0.5
    // Each rate takes over at the move where it is noticed, without a jump there.
    const struct {
        // From 0.5, the move to 190 still counts in full (+0.05) although shift is now down, and
        // 180 counts a tenth (+0.005). At 170 shift is up again but the move is still fine
        // (+0.005), and 160 is back at the full rate (+0.05).
        double y;
        int32_t buttons;
        float value;
    } steps[] = {{190, kLButton | kShift, 0.55f}, {180, kLButton | kShift, 0.555f},
                 {170, kLButton, 0.56f},          {160, kLButton, 0.61f}};
    for (const auto& step : steps) {
        knob->mouseMoved(CPoint(70, step.y), step.buttons);
        EXPECT_NEAR(knob->getValue(), step.value, 1e-4) << step.y;
    }
}

TEST_F(AnimKnobTest, DetentHoldsTenPixelsEitherWay)
{
    record.detentEnabled = true;
    parameter.setNormalizedValue(0.5f);
    Velmo_AnimKnob* knob = build();
    for (double dy : {-10.0, -5.0, 5.0, 10.0}) {
        drag(knob, 300, 300 + dy);
        EXPECT_FLOAT_EQ(knob->getValue(), 0.5f) << dy;
        knob->mouseUp(CPoint(70, 300 + dy), kLButton);
        parameter.setNormalizedValue(0.5f);
    }
    // The 10 px band is worth 0.05. It is taken off the distance, so the value leaves 0.5
    // smoothly: 0.5 + 0.1 − 0.05 = 0.55.
    drag(knob, 300, 280); // 20 px: 0.6 less the band
    EXPECT_NEAR(knob->getValue(), 0.55f, 1e-5);
}

TEST_F(AnimKnobTest, SteppedKnobTakesWholeStepsAndSetsPlainSteps)
{
    setUpParameter(parameter, "SLOPE", 0.0f, 9.0f, 0.0f, 0.0f);
    record.stepped = true;
    Velmo_AnimKnob* knob = build();
    for (int dy = 0; dy <= 200; dy += 7) {
        drag(knob, 300, 300 - dy);
        const float v = knob->getValue();
        // The nearest step is worked out from the knob's own value, so the test demands a whole
        // step without fixing which distance gives which step. With the range 0..9, step k is k/9
        // on the knob and plain k in the parameter.
        const float k = std::round(v * 9.0f);
        EXPECT_NEAR(v, k / 9.0f, 1e-6) << dy;
        EXPECT_FLOAT_EQ(parameter.value(), k) << dy;
        knob->mouseUp(CPoint(70, 0), kLButton);
        parameter.setValue(0.0f);
    }
}

TEST_F(AnimKnobTest, OneStepNeverDividesByZero)
{
    record.stepped = true;
    // One step leaves no distance between steps, so a division by the count less one would give
    // infinity or NaN. Both ways in are tried, the drag and a change of the parameter.
    record.stepCount = 1;
    Velmo_AnimKnob* knob = build();
    drag(knob, 300, 150);
    EXPECT_TRUE(std::isfinite(knob->getValue()));
    parameter.setNormalizedValue(0.7f);
    EXPECT_TRUE(std::isfinite(knob->getValue()));
}

TEST_F(AnimKnobTest, SpringBackReturnsTheParameterToItsDefault)
{
    record.springBack = true;
    Velmo_AnimKnob* knob = build();
    drag(knob, 300, 200);
    EXPECT_NEAR(parameter.normalizedValue(), 0.5f, 1e-5);
    knob->mouseUp(CPoint(70, 200), kLButton);
    // The value goes to the default 0.25, not to the 0 from before the drag. As "end" is the last
    // event, the jump back still belongs to the same edit.
    EXPECT_FLOAT_EQ(parameter.normalizedValue(), 0.25f);
    EXPECT_EQ(listener.events.front(), "begin");
    EXPECT_EQ(listener.events.back(), "end");
}

TEST_F(AnimKnobTest, UnboundKnobTurnsWithoutAParameter)
{
    // Nothing is bound, so the knob counts from its own 0: 100 px give 0.5 and one wheel step adds
    // 0.1.
    record.parameter = nullptr;
    Velmo_AnimKnob* knob = build();
    drag(knob, 300, 200);
    knob->mouseUp(CPoint(70, 200), kLButton);
    EXPECT_TRUE(knob->mouseWheel(CPoint(70, 70), 1.0f, 0));
    EXPECT_NEAR(knob->getValue(), 0.6f, 1e-5);
    knob->mouseDown(CPoint(70, 70), kMButton); // reset to the own default
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
}

TEST_F(AnimKnobTest, EnableParameterIsKeptAndFollowed)
{
    Orvek::ParameterProperty enable;
    setUpParameter(enable, "ON", 0.0f, 1.0f, 1.0f, 1.0f);
    record.enableParameter = &enable;
    Velmo_AnimKnob* knob = build();
    EXPECT_EQ(knob->getEnableParameter(), &enable);
    enable.setValue(0.0f);
    EXPECT_FALSE(knob->getEnabled());
    EXPECT_FALSE(knob->mouseWheel(CPoint(70, 70), 1.0f, 0));
    // The knob has to go before the local parameter it listens to; the fixture's clean-up would
    // come after that parameter's end. Setting the parameter afterwards would reach a destroyed
    // knob if it were still registered.
    frame->removeView(knob);
    enable.setValue(1.0f); // the knob is gone and no longer listens
}

TEST_F(AnimKnobTest, ReplacedAttachedObjectIsReleased)
{
    Velmo_AnimKnob* knob = build();
    auto* first = new CBitmap();
    auto* second = new CBitmap();
    knob->setAttachedObject(first);
    knob->setAttachedObject(second);
    // The knob has given back the first object, leaving the test's reference, and holds one on the
    // second. Removing the knob destroys it and returns that one too.
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(second->referenceCount(), 2);
    first->release();
    frame->removeView(knob);
    EXPECT_EQ(second->referenceCount(), 1);
    second->release();
}

TEST_F(AnimKnobTest, PictureEasesTowardTheValue)
{
    Velmo_AnimKnob* knob = build();
    // Lets the picture settle at the start value 0 before the jump to 1.
    pass();
    knob->setValue(1.0f);
    std::vector<float> shown;
    // Each redraw covers 0.4 of the distance left: 0.4, then 0.4 + 0.6 · 0.4 = 0.64. The knob
    // stays dirty until the picture arrives, and the limit of 30 ends the loop if it never does.
    for (int i = 0; i < 30 && knob->isDirty(); ++i) {
        pass();
        shown.push_back(knob->getShownValue());
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NEAR(shown[0], 0.4f, 1e-6);
    EXPECT_NEAR(shown[1], 0.64f, 1e-6);
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    EXPECT_FALSE(knob->isDirty());
}

TEST_F(AnimKnobTest, CrossFadeIsWhatTheFrameShows)
{
    record.smooth = false;
    Velmo_AnimKnob* knob = build();
    knob->setValue(0.51f);
    pass();
    // Frames 15 and 16 have the levels 120 and 128: 120·178/255 + 128·76/255.
    const int expected = 120 * 178 / 255 + 128 * 76 / 255;
    // The whole-number divisions give 83 + 38 = 121; the tolerance leaves room for rounding in the
    // blending.
    EXPECT_NEAR(pixel(70, 70)[0], expected, 2);
    EXPECT_EQ(pixel(70, 70)[3], 255);
}

TEST_F(AnimKnobTest, DisabledKnobIsDrawnAtOpacitySixty)
{
    record.smooth = false;
    // The white strip takes the place of the fixture's strip, whose destructor will release the
    // new one. The record must be given the new pointer as well, as it still names the old bitmap.
    strip->release();
    strip = makeStrip(40, 40, 31, [](int) { return 255; });
    record.bitmap = strip;
    Velmo_AnimKnob* knob = build();
    knob->setEnabled(false);
    pass();
    EXPECT_NEAR(pixel(70, 70)[1], 60, 1);
}

TEST_F(AnimKnobTest, RoundHitAreaUsesTheRadius)
{
    record.roundHitArea = true;
    record.hitRadius = 10.0f;
    Velmo_AnimKnob* knob = build();
    // The centre is (70, 70). A point exactly 10 px away still counts, while (52, 52) lies inside
    // the rectangle but about 25 px from the centre.
    EXPECT_TRUE(knob->hitTest(CPoint(70, 70), 0));
    EXPECT_TRUE(knob->hitTest(CPoint(80, 70), 0));
    EXPECT_FALSE(knob->hitTest(CPoint(52, 52), 0));
}

TEST_F(AnimKnobTest, CloneGetsItsOwnPicture)
{
    Velmo_AnimKnob* knob = build();
    CView* copy = knob->clone();
    auto* twin = static_cast<Velmo_AnimKnob*>(copy);
    // With a shared offscreen picture, the two knobs would draw over each other's image.
    EXPECT_NE(twin->offscreenPixels(), knob->offscreenPixels());
    EXPECT_EQ(twin->offscreenWidth(), 40);
    EXPECT_STREQ(twin->className(), "Velmo_AnimKnob");
    EXPECT_TRUE(twin->isKindOf("CKnob"));
    copy->release();
}

// With the focus, the arrow keys step the value as the wheel does (a tenth with shift):
// picture, parameter and host agree, and the host hears one begin/edit/end per press.
TEST_F(AnimKnobTest, ArrowKeysStepTheParameterThroughTheHost)
{
    struct Press {
        uint8_t key;
        uint8_t modifier;
        float expected;
    };
    // The presses build on one another, from 0.25 up to 0.45 and back, so their order matters.
    constexpr Press kPresses[] = {
        {kKeyUp, 0, 0.35f},   {kKeyRight, 0, 0.45f},           {kKeyDown, 0, 0.35f},
        {kKeyLeft, 0, 0.25f}, {kKeyUp, kModifierShift, 0.26f}, {kKeyDown, kModifierShift, 0.25f},
    };
    Velmo_AnimKnob* knob = build();
    parameter.setNormalizedValue(0.25f);
    frame->setFocusView(knob);
    for (const Press& press : kPresses) {
        SCOPED_TRACE(testing::Message() << "key " << int(press.key) << " modifier " << int(press.modifier));
        editor.events.clear();
        KeyRecord key;
        key.virtualKey = press.key;
        key.modifier = press.modifier;
        EXPECT_EQ(frame->keyDown(key), 1);
        EXPECT_NEAR(parameter.normalizedValue(), press.expected, 1e-5f);
        EXPECT_FLOAT_EQ(knob->getValue(), parameter.normalizedValue());
        // No redraw has happened yet: after a key press the picture follows at once, without the
        // easing seen after setValue.
        EXPECT_FLOAT_EQ(knob->getShownValue(), parameter.normalizedValue());
        ASSERT_EQ(editor.events.size(), 3u);
        EXPECT_EQ(editor.events.front(), "host begin");
        // rfind with position 0 asks whether the text starts with these words; the number behind
        // them is left open.
        EXPECT_EQ(editor.events[1].rfind("host edit ", 0), 0u);
        EXPECT_EQ(editor.events.back(), "host end");
    }
}

// Keys the knob does not take go on (answer -1) and tell nobody.
TEST_F(AnimKnobTest, KeysItDoesNotTakeChangeNothing)
{
    Orvek::ParameterProperty enable;
    setUpParameter(enable, "ON", 0.0f, 1.0f, 1.0f, 1.0f);
    record.enableParameter = &enable;
    Velmo_AnimKnob* knob = build();
    parameter.setNormalizedValue(0.5f);
    KeyRecord up;
    up.virtualKey = kKeyUp;
    KeyRecord other;
    other.virtualKey = kKeyPageUp;
    struct Case {
        const char* name;
        bool focused;
        bool enabled;
        KeyRecord key;
    };
    // Each of the first two cases lacks just one condition for the Up key, and the third meets
    // both but sends a different key.
    const Case cases[] = {{"without the focus", false, true, up},
                          {"disabled", true, false, up},
                          {"another key", true, true, other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->setFocusView(c.focused ? knob : nullptr);
        enable.setValue(c.enabled ? 1.0f : 0.0f);
        editor.events.clear();
        EXPECT_EQ(knob->keyDown(c.key), -1);
        EXPECT_FLOAT_EQ(parameter.normalizedValue(), 0.5f);
        EXPECT_TRUE(editor.events.empty());
    }
    frame->removeView(knob);
}

TEST_F(KnobTest, ArrowKeysMoveABoundParameterAndStopAtTheEnds)
{
    Orvek::ParameterProperty bound;
    setUpParameter(bound, "GAIN", 0.0f, 1.0f, 0.5f, 0.95f);
    knob->setParameter(&bound);
    knob->setValue(0.95f);
    frame->setFocusView(knob);
    KeyRecord up;
    up.virtualKey = kKeyUp;
    listener.events.clear();
    // 0.95 + 0.1 is held at 1. The second press changes nothing, yet it still answers 1, so the
    // key is not passed on.
    EXPECT_EQ(knob->keyDown(up), 1);
    EXPECT_FLOAT_EQ(bound.normalizedValue(), 1.0f);
    EXPECT_EQ(editor.events, (std::vector<std::string>{"host begin", "host edit 1.000000", "host end"}));
    editor.events.clear();
    EXPECT_EQ(knob->keyDown(up), 1); // at the end: taken, but nothing to tell
    EXPECT_TRUE(editor.events.empty());
    // Unbinds the knob before the local parameter goes out of scope, as the knob stays in the
    // frame longer.
    knob->setParameter(nullptr);
}

// A reset click is one edit: its listener hears one begin, the change and one end.
TEST_F(KnobTest, AResetClickIsOneEdit)
{
    for (const int32_t buttons : {kResetClickControlLeft, kResetClickMiddle}) {
        SCOPED_TRACE(buttons);
        knob->setDefaultValue(0.25f);
        knob->setValue(0.75f);
        listener.events.clear();
        // No mouseUp follows in this test, so the press itself has to send both "begin" and "end".
        EXPECT_EQ(knob->mouseDown(CPoint(120, 120), buttons), kMouseHandledNoFollow);
        EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
        EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "changed", "end"}));
    }
}
