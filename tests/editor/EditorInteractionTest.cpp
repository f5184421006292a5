/*
 * Drives an open editor through its window with mouse and key input and checks both ends of an
 * edit: the parameter's value and the host's log. The usual path is to set a parameter to a known
 * value, clear the log, make a gesture and compare the log with edits(). Main knobs are hit at
 * fixed frame coordinates, while page windows and dials give rectangles in the display area's
 * coordinates, which centreInFrame converts. The log gathers entries across a test, so it has to
 * be cleared after the setup and before the gesture.
 */
#include "tests/editor/EditorFixture.h"

#include "editor/display/MultiDisplay.h"
#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/display/Velmo_MiniDial.h"
#include "editor/pages/EnvelopeWindow.h"
#include "editor/pages/RingModWin.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/controls/Velmo_ActionButton.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/controls/Velmo_RadioGroup.h"
#include "velmo/input/Buttons.h"

#include "orvek/ParameterText.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace editortest;
using namespace Velmo;
using P = ZentraParameter::Index;

// Frame coordinates of a rectangle in the display area's.
CPoint centreInFrame(CZentraEditor& editor, const CRect& inDisplay)
{
    // The midpoint is taken in display coordinates and then moved by the area's top left corner:
    // with the area's left at 10, a rectangle from 20 to 60 gives x = 10 + 40 = 50.
    const CRect& area = editor.getDisplay()->viewSize();
    return CPoint(area.left + (inDisplay.left + inDisplay.right) / 2, area.top + (inDisplay.top + inDisplay.bottom) / 2);
}

class EditorInteraction : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        open();
        settle(2);
        host.log.clear();
    }

public:
    // Public because the gesture lambdas get the fixture as an EditorInteraction reference, and a
    // test's derived class may not reach protected members through a reference to its base.
    void dragFrom(const CPoint& from, double up) { drag(from, up); }
    void clickWith(const CPoint& at, int32_t buttons)
    {
        window()->pressButton(at, buttons);
        window()->releaseButton(at, 0);
    }
    using EditorTest::window;

protected:
    // Opens the envelope page from its title and answers its first mini dial.
    Velmo_MiniDial* openEnvelopeDial()
    {
        CEnvelopeWindow* envelope = editor->getDisplay()->envelopeWindow();
        if (!envelope)
            return nullptr;
        click(centreInFrame(*editor, envelope->getTitleRect()));
        settle(20, 15);
        return envelope->dialCount() > 0 ? envelope->dialAt(0) : nullptr;
    }
    void drag(const CPoint& from, double up)
    {
        // Five equal moves, upwards because y grows downwards: for up = 40 they lie 8 apart. The
        // release is at the last move's point, so it adds no travel of its own.
        window()->pressButton(from, kLButton);
        for (int step = 1; step <= 5; ++step)
            window()->movePointer(CPoint(from.x, from.y - up * step / 5.0), kLButton);
        window()->releaseButton(CPoint(from.x, from.y - up), 0);
    }
    void click(const CPoint& at)
    {
        window()->pressButton(at, kLButton);
        window()->releaseButton(at, 0);
    }
    std::vector<std::string> edits(P index) const
    {
        // The whole log of one gesture, for host index 7 begin 7, automate 7, end 7. A drag of
        // five moves is compared with the same single automate entry.
        const std::string n = std::to_string(parameter(index)->hostIndex());
        return {"begin " + n, "automate " + n, "end " + n};
    }
    template <class T>
    T* viewAt(const CPoint& at) const
    {
        // Null both when no view is found there and when the view is of another type, so a
        // caller's null check also covers a wrong coordinate.
        return dynamic_cast<T*>(frame()->viewAtPoint(at, true));
    }
};

struct KnobDrag {
    const char* name;
    P parameter;
    CPoint grip; // on the knob, clear of its value field and of a knob inside it
};

TEST_F(EditorInteraction, DraggingEachKindOfKnobEditsItsParameterThroughTheHost)
{
    const KnobDrag drags[] = {
        {"large (input gain)", P::kInputGain, CPoint(30, 264)},
        {"large with the field above (low-pass width)", P::kLowPassQWidth, CPoint(131, 380)},
        {"small (low-pass resonance)", P::kLowPassQ, CPoint(150, 381)},
        {"dry/wet", P::kDryWetMix, CPoint(266, 24)},
    };
    for (const KnobDrag& d : drags) {
        SCOPED_TRACE(d.name);
        host.log.clear();
        Orvek::ParameterProperty* p = parameter(d.parameter);
        p->setNormalizedValue(0.5f);
        drag(d.grip, 40);
        // At 14 pixels for 0.07 of the range, as the centre test below has it, 40 pixels come to
        // about 0.2; the bound asks for only a quarter of that, so it does not depend on the exact
        // scale of each knob kind.
        EXPECT_GT(p->normalizedValue(), 0.55f);
        EXPECT_EQ(host.log, edits(d.parameter));
    }
}

// After a drag the knob has the focus: each arrow key moves its parameter, and the host
// hears it as it hears the wheel.
TEST_F(EditorInteraction, ArrowKeysOnADraggedKnobEditItsParameterThroughTheHost)
{
    struct Press {
        uint8_t key;
        uint8_t modifier;
        float change;
    };
    // A plain arrow moves 0.1 of the range, one with shift 0.01. Each pair cancels out, so the
    // value stays clear of 0 and 1.
    constexpr Press kPresses[] = {{kKeyUp, 0, 0.1f}, {kKeyDown, 0, -0.1f}, {kKeyRight, kModifierShift, 0.01f},
                                  {kKeyLeft, kModifierShift, -0.01f}};
    Orvek::ParameterProperty* p = parameter(P::kLowPassFreq);
    p->setNormalizedValue(0.3f);
    // The drag is what gives the knob its focus; its size does not matter, since each press is
    // measured from the value just before it.
    drag(CPoint(30, 379), 20);
    auto* knob = viewAt<Velmo_AnimKnob>(CPoint(30, 379));
    ASSERT_NE(knob, nullptr);
    ASSERT_EQ(frame()->getFocusView(), knob);
    for (const Press& press : kPresses) {
        SCOPED_TRACE(testing::Message() << "key " << int(press.key) << " modifier " << int(press.modifier));
        const float before = p->normalizedValue();
        host.log.clear();
        KeyRecord key;
        key.virtualKey = press.key;
        key.modifier = press.modifier;
        // True says that the editor used the key; a key left for the host answers false.
        EXPECT_TRUE(editor->onKeyDown(key));
        EXPECT_NEAR(p->normalizedValue(), before + press.change, 1e-4f);
        EXPECT_FLOAT_EQ(knob->getValue(), p->normalizedValue());
        EXPECT_EQ(host.log, edits(P::kLowPassFreq));
    }
}

TEST_F(EditorInteraction, GainKnobsHoldAtTheirCentreAndTheOthersDoNot)
{
    parameter(P::kInputGain)->setNormalizedValue(0.45f);
    drag(CPoint(30, 264), 14); // 0.07 of the range would pass the centre
    EXPECT_FLOAT_EQ(parameter(P::kInputGain)->normalizedValue(), 0.5f);

    // The same start and the same 14 pixels, 0.45 + 0.07 = 0.52, so a value above 0.5 shows that
    // this knob did not stop at the centre.
    parameter(P::kLowPassFreq)->setNormalizedValue(0.45f);
    drag(CPoint(30, 379), 14);
    EXPECT_GT(parameter(P::kLowPassFreq)->normalizedValue(), 0.5f);
}

TEST_F(EditorInteraction, SlopeSelectorsSetTheirSlopes)
{
    struct Case {
        P parameter;
        double left;
    };
    for (const Case c : {Case{P::kLowPassSlope, 149}, Case{P::kHighPassSlope, 344}}) {
        for (int entry = 0; entry < 4; ++entry) {
            host.log.clear();
            // Rows are 15 high and the 7 aims at a row's middle: entry 2 is clicked at y = 233 +
            // 30 + 7 = 270 and stands for 2 / 3 of the range.
            click(CPoint(c.left + 7, 233 + 15 * entry + 7));
            EXPECT_NEAR(parameter(c.parameter)->normalizedValue(), entry / 3.0f, 1e-6) << entry;
            EXPECT_EQ(host.log, edits(c.parameter)) << entry;
        }
    }
}

TEST_F(EditorInteraction, LinkAndModeSwitchesToggleTheirParameters)
{
    struct Case {
        P parameter;
        CPoint at;
    };
    for (const Case c : {Case{P::kLinkFilters, CPoint(266, 330)}, Case{P::kFilterMode, CPoint(281, 377)}}) {
        Orvek::ParameterProperty* p = parameter(c.parameter);
        const bool before = p->boolValue();
        host.log.clear();
        click(c.at);
        EXPECT_NE(p->boolValue(), before);
        EXPECT_EQ(host.log, edits(c.parameter));
        // Clicked again only after the log comparison, since this click would add entries of its
        // own.
        click(c.at);
        EXPECT_EQ(p->boolValue(), before);
    }
}

TEST_F(EditorInteraction, LinkButtonTakesClicksOnlyOnItsPill)
{
    const bool before = parameter(P::kLinkFilters)->boolValue();
    click(CPoint(227, 304)); // inside the picture, outside the pill
    EXPECT_EQ(parameter(P::kLinkFilters)->boolValue(), before);
}

TEST_F(EditorInteraction, HostChangesMoveTheControls)
{
    // Set on the parameter with no mouse and no idle call before the check, so the control has to
    // follow at once.
    parameter(P::kOutputGain)->setNormalizedValue(0.8f);
    auto* knob = viewAt<Velmo_AnimKnob>(CPoint(440, 264));
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.8f);

    parameter(P::kHighPassSlope)->setNormalizedValue(1.0f);
    auto* group = viewAt<Velmo_RadioGroup>(CPoint(351, 240));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getCurrentIndex(), 3);

    parameter(P::kFilterMode)->setValue(1.0f);
    auto* mode = viewAt<Velmo_ActionButton>(CPoint(281, 377));
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->isOn());
}

TEST_F(EditorInteraction, ValueFieldsFollowTheirKnobKinds)
{
    // Kind 1: the field above the width knob takes no mouse.
    EXPECT_EQ(dynamic_cast<Velmo_TextEdit*>(frame()->viewAtPoint(CPoint(166, 326), true)), nullptr);
    EXPECT_NE(viewAt<Velmo_TextEdit>(CPoint(58, 266)), nullptr);
}

// The value fields under the knobs read what the pages show; text they cannot read leaves
// the value and the host alone.
TEST_F(EditorInteraction, TypedValuesMeanWhatTheyShow)
{
    struct Case {
        P parameter;
        CPoint field;
        float before;
        const char* text;
        std::optional<float> after; // nothing: refused
    };
    // The values are plain, not normalised. Gains are factors: 1.4125 is about +3 dB, and -3 dB
    // reads as 10^(-3/20), about 0.708. A k multiplies by 1000, with or without a space or Hz, and
    // 50 % is 0.5.
    const Case cases[] = {
        {P::kInputGain, CPoint(58, 266), 1.4125f, "abc", std::nullopt},
        {P::kInputGain, CPoint(58, 266), 1.4125f, "-3 dB", 0.70795f},
        {P::kLowPassFreq, CPoint(58, 381), 22050.0f, "1k", 1000.0f},
        {P::kLowPassFreq, CPoint(58, 381), 22050.0f, "4.00kHz", 4000.0f},
        {P::kLowPassFreq, CPoint(58, 381), 22050.0f, "1 kHz", 1000.0f},
        {P::kDryWetMix, CPoint(326, 24), 1.0f, "50 %", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Orvek::ParameterProperty* p = parameter(c.parameter);
        p->setValue(c.before);
        auto* field = viewAt<Velmo_TextEdit>(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->getParameter(), p);
        window()->pressButton(c.field, kLButton | kDoubleClick);
        window()->releaseButton(c.field, 0);
        ASSERT_TRUE(field->isEditing());
        for (const char* at = c.text; *at; ++at) {
            KeyRecord typed;
            typed.character = *at;
            window()->pressKey(typed);
        }
        // Cleared after the typing, so the log shows just what Return causes.
        host.log.clear();
        KeyRecord enter;
        enter.virtualKey = kKeyReturn;
        window()->pressKey(enter);
        EXPECT_FALSE(field->isEditing());
        // value_or turns a refusal into no change: abc has to leave 1.4125 as it was.
        EXPECT_NEAR(p->value(), c.after.value_or(c.before), 1e-3f);
        if (c.after)
            EXPECT_FALSE(host.log.empty());
        else
            EXPECT_TRUE(host.log.empty());
        EXPECT_EQ(field->showsRefusal(), !c.after.has_value());
    }
}

TEST_F(EditorInteraction, PagesOpenByTheirTitlesAndCloseTheirPageMates)
{
    CMultiDisplay* display = editor->getDisplay();
    ASSERT_NE(display, nullptr);
    Velmo_AttachedWindow* envelope = display->envelopeWindow();
    Velmo_AttachedWindow* ring = display->ringModWindow();
    ASSERT_NE(envelope, nullptr);
    ASSERT_NE(ring, nullptr);

    click(centreInFrame(*editor, envelope->getTitleRect()));
    EXPECT_TRUE(envelope->isOpen());
    settle(20, 15);
    click(centreInFrame(*editor, ring->getTitleRect()));
    EXPECT_TRUE(ring->isOpen());
    EXPECT_FALSE(envelope->isOpen());

    // A second click while the window grows sends it back from where it is.
    clock.advance(30);
    editor->idle();
    // A copy taken before the click, to show below that the reversal starts from this rectangle
    // and not from either end.
    const CRect halfway = ring->getCurrentRect();
    click(centreInFrame(*editor, ring->getTitleRect()));
    EXPECT_FALSE(ring->isOpen());
    // Closed by now, yet still animating: the flag turns at the click and the rectangle follows as
    // the clock moves.
    EXPECT_TRUE(ring->isAnimating());
    EXPECT_EQ(ring->getCurrentRect(), halfway);
    settle(30, 15);
    EXPECT_EQ(ring->getCurrentRect(), ring->getTitleRect());
}

TEST_F(EditorInteraction, AMiniDialOnAPageEditsItsParameterThroughTheHost)
{
    Velmo_MiniDial* dial = openEnvelopeDial();
    ASSERT_NE(dial, nullptr);
    ASSERT_EQ(dial->getParameter(), parameter(P::kLpAttack));
    dial->getParameter()->setNormalizedValue(0.3f);
    host.log.clear();
    drag(centreInFrame(*editor, dial->getDialRect()), 30);
    EXPECT_GT(parameter(P::kLpAttack)->normalizedValue(), 0.35f);
    EXPECT_EQ(host.log, edits(P::kLpAttack));
}

// The first page dial (of any page, opened) whose host parameter is (or is not) a switch.
Velmo_MiniDial* pageDial(CMultiDisplay& display, bool aSwitch)
{
    for (int v = 0; v < display.viewCount(); ++v) {
        auto* page = dynamic_cast<Velmo_AttachedWindow*>(display.viewAt(v));
        // A view that is not an attached window gives a null page, and the loop's condition then
        // skips it; a dial may be null as well.
        for (int i = 0; page && i < page->dialCount(); ++i) {
            Velmo_MiniDial* dial = page->dialAt(i);
            Orvek::ParameterProperty* p = dial ? dial->getParameter() : nullptr;
            // A parameter with a negative host index is passed over, as the caller builds the
            // expected log from that index.
            if (p && p->hostIndex() >= 0 && (p->unitKind() == Orvek::kUnitSwitch) == aSwitch) {
                // Opening starts here without a click; the caller has to settle before it uses the
                // dial's rectangle.
                page->setOpen(true);
                return dial;
            }
        }
    }
    return nullptr;
}

// The action is a plain function pointer, so its lambdas cannot capture; the fixture, the editor
// and the point are passed in instead.
struct EditorGesture {
    const char* name;
    bool onSwitch;
    void (*act)(EditorInteraction& test, CZentraEditor& editor, const CPoint& at);
};

// One gesture is one begin, its automation, one end, on the pages' dials as on the
// main knobs; closing the editor mid-drag ends the drag's edit.
TEST_F(EditorInteraction, EachGestureOnAPageDialIsOneBeginItsAutomationAndOneEnd)
{
    static const EditorGesture gestures[] = {
        {"drag", false, [](EditorInteraction& t, CZentraEditor&, const CPoint& at) { t.dragFrom(at, 30); }},
        {"ctrl+click reset", false,
         [](EditorInteraction& t, CZentraEditor&, const CPoint& at) { t.clickWith(at, kResetClickControlLeft); }},
        {"middle-click reset", false,
         [](EditorInteraction& t, CZentraEditor&, const CPoint& at) { t.clickWith(at, kResetClickMiddle); }},
        {"switch click", true, [](EditorInteraction& t, CZentraEditor&, const CPoint& at) { t.clickWith(at, kLButton); }},
        {"editor closed mid-drag", false, [](EditorInteraction& t, CZentraEditor& e, const CPoint& at) {
             // No release follows, so the end entry has to come from the close itself.
             t.window()->pressButton(at, kLButton);
             t.window()->movePointer(CPoint(at.x, at.y - 20), kLButton);
             e.close();
         }},
    };
    for (const EditorGesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        if (!editor->isOpen())
            open();
        // Fetched anew for each gesture: a close drops the display, and dials found before it must
        // not be used again.
        CMultiDisplay* display = editor->getDisplay();
        ASSERT_NE(display, nullptr);
        Velmo_MiniDial* dial = pageDial(*display, gesture.onSwitch);
        ASSERT_NE(dial, nullptr);
        settle(20, 15);
        Orvek::ParameterProperty* p = dial->getParameter();
        p->setNormalizedValue(gesture.onSwitch ? 0.0f : 0.6f);
        const std::string n = std::to_string(p->hostIndex());
        host.log.clear();
        gesture.act(*this, *editor, centreInFrame(*editor, dial->getDialRect()));
        // The extra parentheses keep the macro from splitting the list at its commas.
        EXPECT_EQ(host.log, (std::vector<std::string>{"begin " + n, "automate " + n, "end " + n}));
    }
}

// The main knobs' wheel, reset click and a drag cut short by the editor's close.
TEST_F(EditorInteraction, EachGestureOnAMainKnobIsOneBeginItsAutomationAndOneEnd)
{
    const CPoint grip(30, 264); // the input gain knob
    struct Case {
        const char* name;
        void (*act)(EditorInteraction& test, CZentraEditor& editor, const CPoint& at);
    };
    static const Case cases[] = {
        {"wheel", [](EditorInteraction& t, CZentraEditor& e, const CPoint& at) {
             // onWheel carries no position, so the pointer is first put over the knob that is to
             // turn.
             t.window()->movePointer(at, 0);
             e.onWheel(1.0f);
         }},
        {"ctrl+click reset",
         [](EditorInteraction& t, CZentraEditor&, const CPoint& at) { t.clickWith(at, kResetClickControlLeft); }},
        {"editor closed mid-drag", [](EditorInteraction& t, CZentraEditor& e, const CPoint& at) {
             t.window()->pressButton(at, kLButton);
             t.window()->movePointer(CPoint(at.x, at.y - 20), kLButton);
             e.close();
         }},
    };
    const std::vector<std::string> once = edits(P::kInputGain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!editor->isOpen())
            open();
        settle(2);
        // Below the centre where this knob holds: 20 pixels up, about 0.1, take it to about 0.4
        // and not to the stop at 0.5.
        parameter(P::kInputGain)->setNormalizedValue(0.3f);
        host.log.clear();
        c.act(*this, *editor, grip);
        EXPECT_EQ(host.log, once);
    }
}

// A mini dial never takes the focus: after its drag the arrow keys go on to the host and
// leave its parameter alone, so dial and parameter still agree.
TEST_F(EditorInteraction, ArrowKeysAfterAMiniDialDragGoOnToTheHost)
{
    Velmo_MiniDial* dial = openEnvelopeDial();
    ASSERT_NE(dial, nullptr);
    drag(centreInFrame(*editor, dial->getDialRect()), 30);
    const float dragged = dial->getParameter()->normalizedValue();
    host.log.clear();
    KeyRecord up;
    up.virtualKey = kKeyUp;
    EXPECT_FALSE(editor->onKeyDown(up));
    EXPECT_EQ(dial->getParameter()->normalizedValue(), dragged);
    EXPECT_FLOAT_EQ(dial->getValue(), dragged);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(EditorInteraction, MovingOverTheBackgroundLeavesTheReadoutAlone)
{
    Orvek::ParameterProperty& readout = editor->readoutParameter();
    char* rest = readout.textBuffer();
    window()->movePointer(CPoint(500, 470), 0);
    // Compares the buffer's address, not its characters: the readout must still hold the same
    // buffer.
    EXPECT_EQ(readout.textBuffer(), rest);
}

} // namespace
