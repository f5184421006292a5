/*
 * Checks the plain CTextEdit by itself and Velmo_TextEdit inside a frame that gets its clicks and
 * keys from a window. A double click opens a platform field over the control; Return applies its
 * text to the parameter or, with none bound, to the control, while a click elsewhere, Tab or
 * removal discards it. Two logs tell who heard of it: listener.events for the control's listener
 * and editor.events for the host. Tests alter the record first and call build() afterwards,
 * because the control is created from it.
 */
#include "ControlsFixture.h"

#include "velmo/controls/text/TextEdit.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/ManualClock.h"

#include "orvek/ParameterText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace controlstest;

namespace {

// A focusable neighbour for Tab to move to.
class FocusTarget : public CView {
public:
    using CView::CView;
    void draw(CDrawContext*) override {}
};

// A text field at (100, 100, 160, 118) bound to a 0..1 plain parameter at 0.5.
class TextEditTest : public FrameFixture {
protected:
    TextEditTest()
    {
        setUpParameter(parameter, "MIX", 0.0f, 1.0f, 0.5f, 0.5f, Orvek::kUnitPlain);
        record.viewRect = CRect(100, 100, 160, 118);
        record.parameter = &parameter;
        record.clickable = true;
    }
    // This body runs before parameter, record and listener are destroyed, while the base's frame
    // lives on a little longer. Views bound to them therefore have to leave the frame here.
    ~TextEditTest() override { frame->removeAll(); }

    // Creates the control from the record as it stands now and puts it into the frame. Tests use
    // the returned pointer only while the view is still in the frame.
    Velmo_TextEdit* build()
    {
        auto* edit = static_cast<Velmo_TextEdit*>(record.create());
        edit->setListener(&listener);
        frame->addView(edit);
        return edit;
    }
    // Through the frame, as the window delivers them.
    void click(const CPoint& where, int32_t buttons)
    {
        window().pressButton(where, buttons);
        // The double click flag belongs to the press, so it is masked out of the release.
        window().releaseButton(where, buttons & ~kDoubleClick);
    }
    // Sends one key press per byte, so it suits ASCII text; a two-byte character would arrive as
    // two wrong ones.
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            window().pressKey(typed(*c));
    }

    // The parameter's own text of its value, as the field shows it.
    std::string shownText()
    {
        // The expected text comes from the parameter itself, so these tests do not depend on how
        // many decimals or which unit it shows.
        char text[64] = {};
        parameter.formatValue(parameter.value(), text, sizeof text, Orvek::ParameterProperty::kWithUnit);
        return text;
    }

    Orvek::ParameterProperty parameter;
    Velmo_TextEdit::CInfo record;
    RecordingListener listener;
};

} // namespace

TEST(CTextEditTest, TextIsCutAtAWholeCodePoint)
{
    CTextEdit edit(CRect(0, 0, 50, 20));
    // The limit is 255 bytes. After 254 there is room for one more, so the two-byte é is dropped
    // whole. Null text counts as empty.
    std::string text(254, 'a');
    text += "\xC3\xA9"; // é would end at byte 256
    edit.setText(text.c_str());
    EXPECT_EQ(std::strlen(edit.getText()), 254u);
    edit.setText(nullptr);
    EXPECT_STREQ(edit.getText(), "");
}

TEST(CTextEditTest, InputFilterAppliesToTextsAndClones)
{
    CTextEdit edit(CRect(0, 0, 50, 20));
    edit.setInputFilter([](const char* in, char* out, std::size_t capacity) {
        std::snprintf(out, capacity, "<%s>", in);
    });
    edit.setText("x");
    EXPECT_STREQ(edit.getText(), "<x>");
    // The clone takes over both filter and text, and the text passes through the filter a second
    // time: "x" became "<x>" and now becomes "<<x>>".
    CView* copy = edit.clone();
    EXPECT_STREQ(static_cast<CTextEdit*>(copy)->getText(), "<<x>>");
    EXPECT_EQ(static_cast<CTextEdit*>(copy)->getMaxLength(), 255);
    // clone() hands its caller a reference, which has to be given back.
    copy->release();
    // Three bytes hold two characters and the closing zero, so "<x>" is cut to "<x".
    char small[3];
    edit.copyText(small, sizeof small);
    EXPECT_STREQ(small, "<x");
}

TEST_F(TextEditTest, ShowsTheFormattedValueOnceBound)
{
    Velmo_TextEdit* edit = build();
    EXPECT_EQ(edit->getText(), shownText());
}

TEST_F(TextEditTest, MaximumLengthIsCappedAt254)
{
    // A plain CTextEdit reports 255, but this control stops one lower, even when the record asks
    // for more.
    record.maxLength = 300;
    EXPECT_EQ(build()->getMaxLength(), 254);
}

TEST_F(TextEditTest, SingleClickDoesNotOpenDoubleClickDoes)
{
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton);
    EXPECT_FALSE(edit->isEditing());
    click(CPoint(120, 108), kLButton | kDoubleClick);
    ASSERT_TRUE(edit->isEditing());
    // The frame regards the control as focused while the open field takes the keys. Losing that
    // focus is what closes the field in the tests below.
    EXPECT_EQ(frame->getFocusView(), edit);
    auto* field = static_cast<Velmo_TextEditGeneric*>(edit->getPlatformField());
    EXPECT_EQ(field->model().selectedText(), shownText()); // everything selected on open
}

TEST_F(TextEditTest, ReturnSetsTheParameterFromTheTextOnce)
{
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    // Opening selected the old text, so these keys replace it instead of adding to it.
    type("0.75");
    window().pressKey(key(kKeyReturn));
    EXPECT_FALSE(edit->isEditing());
    EXPECT_FLOAT_EQ(parameter.value(), 0.75f);
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed"});
    // The host needs the edit inside a begin and end pair, and just one of each for one Return.
    EXPECT_EQ(editor.events, (std::vector<std::string>{"host begin", "host edit 0.750000", "host end"}));
    EXPECT_EQ(edit->getText(), shownText());
}

TEST_F(TextEditTest, ClickingElsewhereDiscardsTheText)
{
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    type("0.9");
    // The point lies outside the field's rectangle of 100 to 160 by 100 to 118, so the control
    // loses the focus without a Return.
    click(CPoint(300, 300), kLButton);
    EXPECT_FALSE(edit->isEditing());
    EXPECT_FLOAT_EQ(parameter.value(), 0.5f);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(editor.events.empty()); // a discarded edit sends no bracket
    EXPECT_EQ(edit->getText(), shownText());
}

TEST_F(TextEditTest, UnchangedTextTellsNobody)
{
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    // Return closes the field here too, but the text is what it was on opening, so there is no
    // change to report.
    window().pressKey(key(kKeyReturn));
    EXPECT_FALSE(edit->isEditing());
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(TextEditTest, WithoutAParameterTheTextBecomesTheControlsText)
{
    record.parameter = nullptr;
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    type("Lead");
    window().pressKey(key(kKeyReturn));
    EXPECT_STREQ(edit->getText(), "Lead");
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed"});
}

TEST_F(TextEditTest, TextValuedParameterOpensWithItsTextAndAMissingOneIsEmpty)
{
    Orvek::ParameterProperty name;
    setUpParameter(name, "PRESETNAME", 0.0f, 1.0f, 0.0f, 0.0f, Orvek::kUnitText);
    record.parameter = &name;
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    EXPECT_STREQ(edit->getPlatformField()->getText(), "");
    // Closes the field, because the text is fetched on opening: the next double click has to open
    // it afresh to pick up the buffer.
    click(CPoint(300, 300), kLButton);
    char buffer[64] = "Init Preset";
    name.setTextBuffer(buffer, sizeof buffer);
    click(CPoint(120, 108), kLButton | kDoubleClick);
    EXPECT_STREQ(edit->getPlatformField()->getText(), "Init Preset");
    // The local parameter dies at the end of this test, before the fixture's destructor empties
    // the frame. The view bound to it must go first.
    frame->removeView(edit);
}

TEST_F(TextEditTest, ShiftTabReachesTheFrameAndMovesTheFocusBack)
{
    // Added before the edit, so it comes earlier in the focus order and Shift+Tab leads to it.
    // Without setWantsFocus() there would be no view to move to.
    auto* before = new FocusTarget(CRect(10, 10, 20, 20));
    before->setWantsFocus(true);
    frame->addView(before);
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    type("0.1");
    window().pressKey(key(kKeyTab, kModifierShift));
    EXPECT_EQ(frame->getFocusView(), before);
    EXPECT_FALSE(edit->isEditing());
    EXPECT_FLOAT_EQ(parameter.value(), 0.5f); // Tab does not apply the text
}

TEST_F(TextEditTest, ClicksInsideTheOpenFieldPlaceTheCaret)
{
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    auto* field = static_cast<Velmo_TextEditGeneric*>(edit->getPlatformField());
    // Taken from the field itself, so the click surely falls inside it. One pixel from the left
    // edge is nearest to offset 0, and the lost selection shows that the click reached the model.
    const CRect r = field->fieldRect();
    click(CPoint(r.left + 1, (r.top + r.bottom) / 2), kLButton);
    EXPECT_TRUE(edit->isEditing());
    EXPECT_FALSE(field->model().hasSelection());
    EXPECT_EQ(field->model().caret(), 0u);
}

TEST_F(TextEditTest, DraggableFieldCoversTheRangeIn200Pixels)
{
    record.draggable = true;
    parameter.setValue(0.0f);
    Velmo_TextEdit* edit = build();
    // Events go straight to the control, so the points may lie outside its rectangle. From y 300
    // to y 100 are 200 pixels upwards, the whole range from 0 to 1.
    edit->mouseDown(CPoint(120, 300), kLButton);
    edit->mouseMoved(CPoint(180, 300), kLButton); // sideways: nothing
    EXPECT_FLOAT_EQ(parameter.value(), 0.0f);
    edit->mouseMoved(CPoint(120, 100), kLButton);
    EXPECT_FLOAT_EQ(parameter.value(), 1.0f);
    edit->mouseUp(CPoint(120, 100), kLButton);
    parameter.setValue(0.0f);
    // With Shift the same 200 pixels cover a tenth of the range, hence 0.1.
    edit->mouseDown(CPoint(120, 300), kLButton | kShift);
    edit->mouseMoved(CPoint(120, 100), kLButton | kShift);
    EXPECT_NEAR(parameter.value(), 0.1f, 1e-5);
    edit->mouseUp(CPoint(120, 100), kLButton);
    EXPECT_EQ(listener.events.front(), "begin");
    EXPECT_EQ(listener.events.back(), "end");
}

TEST_F(TextEditTest, WholeUnitParameterTakesWholePlainValues)
{
    Orvek::ParameterProperty semis;
    setUpParameter(semis, "TRANSPOSE", -12.0f, 12.0f, 0.0f, 0.0f, Orvek::kUnitInteger);
    record.parameter = &semis;
    record.draggable = true;
    Velmo_TextEdit* edit = build();
    struct Case {
        double y;
        // A start value of 0 is the middle of -12 to 12, or 0.5. Going up 200 pixels gives 1.5,
        // limited to 1 and so 12; going down 200 gives -12. At y 275 the drag is 25 pixels: 0.5 +
        // 25 / 200 = 0.625, which is 3.
        float plain;
    } cases[] = {{100.0, 12.0f}, {500.0, -12.0f}, {300.0 - 25.0, -12.0f + 24.0f * 0.625f}};
    for (const auto& c : cases) {
        semis.setValue(0.0f);
        edit->mouseDown(CPoint(120, 300), kLButton);
        edit->mouseMoved(CPoint(120, c.y), kLButton);
        EXPECT_FLOAT_EQ(semis.value(), c.plain) << c.y;
        edit->mouseUp(CPoint(120, c.y), kLButton);
    }
    frame->removeView(edit);
}

TEST_F(TextEditTest, EmptyWholeUnitRangeNeverDivides)
{
    Orvek::ParameterProperty fixed;
    // Minimum and maximum are both 3, so the range is 0 wide and a position within it cannot be
    // found by dividing. The drag must leave the value at 3.
    setUpParameter(fixed, "FIXED", 3.0f, 3.0f, 3.0f, 3.0f, Orvek::kUnitInteger);
    record.parameter = &fixed;
    record.draggable = true;
    Velmo_TextEdit* edit = build();
    edit->mouseDown(CPoint(120, 300), kLButton);
    edit->mouseMoved(CPoint(120, 200), kLButton);
    EXPECT_FLOAT_EQ(fixed.value(), 3.0f);
    edit->mouseUp(CPoint(120, 200), kLButton);
    frame->removeView(edit);
}

TEST_F(TextEditTest, DestroyingAnOpenFieldDiscardsIt)
{
    Velmo_TextEdit* edit = build();
    click(CPoint(120, 108), kLButton | kDoubleClick);
    type("0.2");
    frame->removeView(edit);
    EXPECT_FLOAT_EQ(parameter.value(), 0.5f);
}

// Typed text by the parameter's kind: what it shows reads back, with its unit or none;
// text it cannot read is refused: the value stays, nobody hears of it, the field flashes.
TEST_F(TextEditTest, TypedTextSetsTheValueItReadsOrIsRefused)
{
    struct Case {
        int kind;
        float minimum;
        float maximum;
        float before;
        const char* text;
        std::optional<float> after; // nothing: refused
    };
    // A bare number takes the parameter's own unit: "12.5" percent is 0.125. A prefix or a related
    // unit is converted, so "1k" is 1000 and "0.5 s" is 500 ms; "-3 dB" is 10^(-3/20), about
    // 0.70795. A unit of another kind is refused. The start value 1.4125 is itself about +3 dB, so
    // for "+3 Hz" the empty event lists prove the refusal, not the value.
    const Case cases[] = {
        {Orvek::kUnitGainDb, 0, 2, 1.4125f, "abc", std::nullopt},
        {Orvek::kUnitGainDb, 0, 2, 1.4125f, "-3 dB", 0.70795f},
        {Orvek::kUnitGainDb, 0, 2, 1.4125f, "+3 Hz", std::nullopt},
        {Orvek::kUnitHertz, 40, 22050, 22050, "1k", 1000.0f},
        {Orvek::kUnitHertz, 40, 22050, 22050, "4.00kHz", 4000.0f},
        {Orvek::kUnitHertz, 40, 22050, 22050, "1000 Hz", 1000.0f},
        {Orvek::kUnitHertz, 40, 22050, 22050, "10", 40.0f}, // clamped
        {Orvek::kUnitHertz, 40, 22050, 22050, "k", std::nullopt},
        {Orvek::kUnitPercent, 0, 1, 1, "50 %", 0.5f},
        {Orvek::kUnitPercent, 0, 1, 1, "12.5", 0.125f},
        {Orvek::kUnitMilliseconds, 1, 1000, 5, "20 ms", 20.0f},
        {Orvek::kUnitMilliseconds, 1, 1000, 5, "0.5 s", 500.0f},
        {Orvek::kUnitMilliseconds, 1, 1000, 5, "soon", std::nullopt},
    };
    // Time stands still here, so a flash cannot run out between Return and the check for it.
    Velmo::ManualClock clock(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setUpParameter(parameter, "FIELD", c.minimum, c.maximum, c.before, c.before, c.kind);
        Velmo_TextEdit* edit = build();
        click(CPoint(120, 108), kLButton | kDoubleClick);
        type(c.text);
        // Drops what earlier cases logged, so the lists below hold the events of this Return
        // alone.
        listener.events.clear();
        editor.events.clear();
        window().pressKey(key(kKeyReturn));
        EXPECT_FALSE(edit->isEditing());
        // The tolerance grows with the range: 0.0002 for a maximum of 2, about 2.2 for 22050.
        EXPECT_NEAR(parameter.value(), c.after.value_or(c.before), 1e-4f * std::max(1.0f, c.maximum));
        if (c.after) {
            // Built from the value actually reached, since a float such as 0.70795 need not print
            // the same six decimals as the table's literal.
            const std::string edited = "host edit " + std::to_string(parameter.value());
            EXPECT_EQ(editor.events, (std::vector<std::string>{"host begin", edited, "host end"}));
            EXPECT_FALSE(edit->showsRefusal());
        } else {
            EXPECT_TRUE(editor.events.empty());
            EXPECT_TRUE(listener.events.empty());
            EXPECT_TRUE(edit->showsRefusal());
        }
        // In both outcomes the control goes back to the formatted value, so refused text does not
        // stay on show.
        EXPECT_EQ(edit->getText(), shownText());
        // The next case builds its control at the same place, and the click must not reach this
        // one.
        frame->removeView(edit);
    }
}

// The refusal is drawn: the field turns red for a moment, then shows as before.
TEST_F(TextEditTest, RefusalFlashesTheFieldRedAndFades)
{
    Velmo::ManualClock clock(1000);
    Velmo_TextEdit* edit = build();
    pass();
    const uint8_t* at = pixel(102, 102);
    // Byte 2 of a pixel is red. It is kept as a number because the pointer may lead into pixels
    // that the next pass draws over.
    const uint8_t red = at[2];
    click(CPoint(120, 108), kLButton | kDoubleClick);
    type("nonsense");
    window().pressKey(key(kKeyReturn));
    ASSERT_TRUE(edit->showsRefusal());
    pass();
    EXPECT_GT(pixel(102, 102)[2], red + 50);
    EXPECT_TRUE(edit->isDirty()); // drawn again until the flash is over
    // One step of the full flash time is enough to end it; the next pass must then give exactly
    // the old red, not just a weaker tint.
    clock.advance(Velmo_TextEdit::kRefusalFlashMs);
    pass();
    EXPECT_FALSE(edit->showsRefusal());
    EXPECT_EQ(pixel(102, 102)[2], red);
    EXPECT_FLOAT_EQ(parameter.value(), 0.5f);
}
