/*
 * Checks that one user gesture reaches the host as one begin, its automation and one end,
 * whichever control it is made on. Input goes in through the headless window, as a user's would,
 * and an edit travels from the control to the editor, on to the plug-in and then to the host that
 * logs it. A table pairs a step that builds a control with a step that acts on it, and every row
 * is held to the same log.
 */
#include "ControlsFixture.h"

#include "velmo/controls/Knob.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/controls/Velmo_ActionButton.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/controls/Velmo_RadioGroup.h"
#include "velmo/input/Buttons.h"

#include "orvek/OrvekCallback.h"
#include "orvek/OrvekOS.h"
#include "orvek/ParameterText.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

// Given to the parameter and used again to build the expected entries, so an edit reported under
// another index would not match.
constexpr int32_t kHostIndex = 7;

// What the host hears of edits, a run of automation messages counted once.
class GestureHost : public Orvek::OrvekCallback {
public:
    int32_t beginEdit(int32_t index) override
    {
        log.push_back("begin " + std::to_string(index));
        return 1;
    }
    int32_t endEdit(int32_t index) override
    {
        log.push_back("end " + std::to_string(index));
        return 1;
    }
    // A drag may send several values, and how many does not matter here, so repeats in a row
    // become one entry. Begins and ends are not merged, so a doubled one still shows.
    void automate(int32_t index, float) override
    {
        const std::string entry = "automate " + std::to_string(index);
        if (log.empty() || log.back() != entry)
            log.push_back(entry);
    }

    std::vector<std::string> log;
};

// Each control of the toolkit on a frame of a real editor, over a plug-in whose host logs
// the edits: one control at a time, bound to a 0..1 parameter at 0.5 (default 0.25).
class GestureTest : public testing::Test {
public:
    GestureTest()
    {
        // The default differs from the starting value, so a reset is a real change. At 0.5 a
        // switch is still off, so one press turns it on.
        setUpParameter(parameter, "VALUE", 0.0f, 1.0f, 0.25f, 0.5f, Orvek::kUnitPlain);
        parameter.setHostIndex(kHostIndex);
        strip = makeStrip(40, 40, 31, [](int k) { return k * 8; });
        image = makeStrip(40, 30, 2, [](int k) { return k == 0 ? 50 : 250; });
        dot = makeStrip(20, 10, 1, [](int) { return 200; });
    }
    ~GestureTest() override
    {
        frame->removeAll(); // the controls go before the parameter they listen to
        // The frame is released before the bitmaps, so the controls' images outlast both the
        // controls and the frame that drew them.
        frame->release();
        for (CBitmap* bitmap : {strip, image, dot})
            bitmap->release();
    }

    // Every control sits inside (50, 50, 90, 90).
    void add(CView* control) { frame->addView(control); }
    void animKnob()
    {
        Velmo_AnimKnob::CInfo record;
        record.viewRect = CRect(50, 50, 90, 90);
        record.bitmap = strip;
        // Equals the height of one frame in the strip, which holds 31 of them.
        record.frameHeight = 40.0;
        record.parameter = &parameter;
        add(record.create());
    }
    // This knob has no creation record, so the parameter is bound by a call of its own before the
    // knob joins the frame.
    void knob()
    {
        auto* plain = new CKnob(CRect(50, 50, 90, 90), nullptr, 3, nullptr, nullptr);
        plain->setParameter(&parameter);
        add(plain);
    }
    void textField()
    {
        Velmo_TextEdit::CInfo record;
        record.viewRect = CRect(50, 50, 90, 90);
        record.parameter = &parameter;
        // The table both types into this field and drags it, so both abilities have to be switched
        // on.
        record.clickable = true;
        record.draggable = true;
        add(record.create());
    }
    void radioGroup()
    {
        Velmo_RadioGroupControlInfo record;
        record.viewRect = CRect(50, 50, 90, 90);
        record.onImage = dot;
        record.offImage = dot;
        record.entryCount = 2;
        // The buttons stand at y 50 to 60 and 70 to 80, both at x 50 to 70. kPress clicks at (60,
        // 75), which is the second one.
        record.step = CPoint(0, 20);
        record.parameter = &parameter;
        add(record.create());
    }
    // Mode 0: on while held; 1: each press flips it.
    void switchButton(int32_t mode)
    {
        Velmo_ActionButton::CInfo record;
        record.viewRect = CRect(50, 50, 90, 90);
        record.image = image;
        record.parameter = &parameter;
        record.mode = mode;
        add(record.create());
    }

    void drag(int32_t buttons = kLButton)
    {
        window().pressButton(CPoint(70, 70), buttons);
        window().movePointer(CPoint(70, 60), buttons);
        window().movePointer(CPoint(70, 50), buttons);
        // The last argument is 0 because no button is held any more after the release.
        window().releaseButton(CPoint(70, 50), 0);
    }
    void click(const CPoint& at, int32_t buttons = kLButton)
    {
        window().pressButton(at, buttons);
        window().releaseButton(at, 0);
    }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            window().pressKey(typed(*c));
        // Return finishes the typing, so that the text is taken as a value.
        window().pressKey(key(kKeyReturn));
    }

    HeadlessFrame& window() { return *static_cast<HeadlessFrame*>(frame->getPlatformFrame()); }

    // The order matters: the plug-in takes the host's address, the editor the plug-in's and the
    // frame the editor's, so each is built after what it points to and destroyed before it.
    GestureHost host;
    Orvek::OrvekOS plugin{&host};
    CVelmorraEditor editor{&plugin};
    Orvek::ParameterProperty parameter;
    CBitmap* strip;
    CBitmap* image;
    CBitmap* dot;
    CFrame* frame = makeHeadlessFrame(&editor);
};

using Step = void (*)(GestureTest&);
// These lambdas capture nothing, so they convert to plain function pointers that fit in a table.
// They stand outside the class, which is why the fixture's members are public.
const Step kAnimKnob = [](GestureTest& t) { t.animKnob(); };
const Step kKnob = [](GestureTest& t) { t.knob(); };
const Step kTextField = [](GestureTest& t) { t.textField(); };
const Step kRadioGroup = [](GestureTest& t) { t.radioGroup(); };
const Step kToggle = [](GestureTest& t) { t.switchButton(1); };
const Step kMomentary = [](GestureTest& t) { t.switchButton(0); };
const Step kDrag = [](GestureTest& t) { t.drag(); };
const Step kWheel = [](GestureTest& t) { t.window().turnWheel(CPoint(70, 70), 1.0f, 0); };
const Step kResetClick = [](GestureTest& t) { t.click(CPoint(70, 70), kResetClickControlLeft); };
const Step kMiddleReset = [](GestureTest& t) { t.click(CPoint(70, 70), kResetClickMiddle); };
// The point hits the second radio button and also the switch, whose picture covers (50, 50) to
// (90, 80).
const Step kPress = [](GestureTest& t) { t.click(CPoint(60, 75)); };
// The double click opens the field for typing. 0.75 differs from the starting 0.5, so accepting it
// is a real edit.
const Step kTypeValue = [](GestureTest& t) {
    t.click(CPoint(70, 70), kLButton | kDoubleClick);
    t.type("0.75");
};
// The mouse button is never released, so the end that the host must hear can only come from
// closing the editor.
const Step kCloseMidDrag = [](GestureTest& t) {
    t.window().pressButton(CPoint(70, 70), kLButton);
    t.window().movePointer(CPoint(70, 55), kLButton);
    t.editor.close();
};

struct Gesture {
    const char* name;
    Step build;
    Step act;
};

// A new row has to change the value from 0.5, or the automation expected of every row will be
// missing.
const Gesture kGestures[] = {
    {"animated knob: drag", kAnimKnob, kDrag},
    {"animated knob: wheel", kAnimKnob, kWheel},
    {"animated knob: ctrl+click reset", kAnimKnob, kResetClick},
    {"animated knob: middle-click reset", kAnimKnob, kMiddleReset},
    {"animated knob: editor closed mid-drag", kAnimKnob, kCloseMidDrag},
    {"knob: ctrl+click reset", kKnob, kResetClick},
    {"value field: drag", kTextField, kDrag},
    {"value field: ctrl+click reset", kTextField, kResetClick},
    {"value field: typed value", kTextField, kTypeValue},
    {"value field: editor closed mid-drag", kTextField, kCloseMidDrag},
    {"radio group: click", kRadioGroup, kPress},
    {"toggle switch: click", kToggle, kPress},
    {"momentary switch: click", kMomentary, kPress},
};

// One gesture is one begin, its automation, one end, whatever the control.
TEST_F(GestureTest, EachGestureIsOneBeginItsAutomationAndOneEnd)
{
    const std::string n = std::to_string(kHostIndex);
    const std::vector<std::string> once = {"begin " + n, "automate " + n, "end " + n};
    for (const Gesture& gesture : kGestures) {
        SCOPED_TRACE(gesture.name);
        // The previous control goes first, so it no longer listens when the parameter is set back.
        // The same editor serves all rows, so it has to keep working after a row that closed it.
        frame->removeAll();
        parameter.setNormalizedValue(0.5f);
        gesture.build(*this);
        // Cleared after the build, so that only the gesture itself is judged.
        host.log.clear();
        gesture.act(*this);
        EXPECT_EQ(host.log, once);
    }
}

// A wheel step or key at the end of the range changes nothing, and the host hears nothing.
TEST_F(GestureTest, AStepThatChangesNothingTellsTheHostNothing)
{
    const Step steps[] = {kWheel, [](GestureTest& t) { t.window().pressKey(key(kKeyUp)); }};
    for (const Step& step : steps) {
        frame->removeAll();
        parameter.setNormalizedValue(1.0f);
        animKnob();
        // The key is sent to the window, so the knob, the only view on the frame, needs the focus
        // to receive it.
        frame->setFocusView(frame->viewAt(0));
        host.log.clear();
        // The parameter already stands at its maximum, and both steps go upwards. The knob has to
        // notice that nothing would change before it opens an edit.
        step(*this);
        EXPECT_TRUE(host.log.empty());
        EXPECT_FLOAT_EQ(parameter.normalizedValue(), 1.0f);
    }
}

// A second begin while one is open, or an end of none, never reaches the host.
TEST_F(GestureTest, TheEditorPassesOneBeginAndOneEndPerParameter)
{
    // The second begin and the second end are swallowed, which leaves one pair in the log.
    editor.beginEdit(&parameter);
    editor.beginEdit(&parameter);
    editor.endEdit(&parameter);
    editor.endEdit(&parameter);
    editor.beginEdit(&parameter);
    // Closing ends the edit that is still open, so the end that follows finds none and is dropped.
    // The log therefore holds two pairs.
    editor.close();
    editor.endEdit(&parameter);
    const std::string n = std::to_string(kHostIndex);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin " + n, "end " + n, "begin " + n, "end " + n}));
}

} // namespace
