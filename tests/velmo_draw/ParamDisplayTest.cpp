/*
 * Checks how value displays and labels turn a value or text into characters, and what they then
 * draw. Text is read back through the controls' own getters, while drawing is judged by pixels on
 * a Surface, in one case against a picture drawn by hand with plain context calls. Controls made
 * with new or clone are handed to Retained by adopt, which takes over the reference the caller
 * owns. A bound display follows its parameter, so the parameter has to outlive it.
 */
#include "DrawFixture.h"

#include "orvek/ParameterProperty.h"
#include "velmo/controls/TextDisplayInfo.h"
#include "velmo/controls/TextLabel.h"
#include "velmo/controls/Velmo_ParamDisplay.h"
#include "velmo/drawing/FontDesc.h"

#include <cstring>
#include <string>

namespace {

using drawtest::Surface;
using Velmo::CParamDisplay;
using Velmo::CRect;

std::string shownText(CParamDisplay& display)
{
    char text[CParamDisplay::kTextCapacity];
    display.formatValueText(text, sizeof text);
    return text;
}

TEST(ParamDisplay, FormatsTheValueWithTwoDecimalsByDefault)
{
    CParamDisplay display(CRect(0, 0, 40, 16));
    display.setValue(0.5f);
    EXPECT_EQ(shownText(display), "0.50");
    display.setValue(1.0f);
    EXPECT_EQ(shownText(display), "1.00");
}

TEST(ParamDisplay, FormatterWithDataWinsAndEveryFormatterKnowsTheCapacity)
{
    CParamDisplay display(CRect(0, 0, 40, 16));
    display.setTextFormatter([](float, char* buffer, size_t capacity) { std::snprintf(buffer, capacity, "plain"); });
    EXPECT_EQ(shownText(display), "plain");
    // Static, so the lambda below can write it without a capture; a lambda with captures would not
    // convert to a plain function pointer.
    static size_t seen = 0;
    // The plain formatter is still set at this point, and the one with data takes precedence over
    // it.
    display.setTextFormatterWithData(
        [](float, char* buffer, size_t capacity, void* data) {
            seen = capacity;
            std::snprintf(buffer, capacity, "%s", static_cast<const char*>(data));
        },
        const_cast<char*>("with data"));
    EXPECT_EQ(shownText(display), "with data");
    char small[4];
    display.formatValueText(small, sizeof small);
    // The formatter is told the size of the caller's buffer, here 4, so "with data" is cut to
    // three characters and a terminator.
    EXPECT_EQ(seen, 4u);
    EXPECT_STREQ(small, "wit");
}

TEST(ParamDisplay, NoDrawStyleDrawsNothingAndStaysClean)
{
    CParamDisplay display(CRect(0, 0, 40, 16), nullptr, Velmo::kNoDrawStyle);
    // With nothing to draw, the display must not ask for a redraw, neither when new nor after a
    // draw call.
    EXPECT_FALSE(display.isDirty());
    Surface s;
    display.draw(&s.context);
    EXPECT_FALSE(s.inkIn(0, 0, 50, 30));
    EXPECT_FALSE(display.isDirty());
}

TEST(ParamDisplay, ShadowIsDrawnOnePixelRightAndDown)
{
    CParamDisplay display(CRect(0, 0, 60, 20), nullptr, Velmo::kShadowText | Velmo::kNoFrame);
    display.setTransparent(true);
    // Frame, fill and surface shadow are all turned off, which leaves the text and its red copy as
    // the only ink.
    display.setSurfaceShadow(false);
    display.setTextColor(Velmo::kColorWhite);
    display.setTextShadowColor(Velmo::kColorRed);
    display.setValue(0.5f);
    Surface s;
    display.draw(&s.context);
    // Somewhere the red copy shows beside the white text.
    bool redShadow = false;
    for (int y = 0; y < 20 && !redShadow; ++y)
        for (int x = 0; x < 60 && !redShadow; ++x) {
            const uint8_t* p = s.pixel(x, y);
            // Strong red with little green can only be the shadow: the smoothed edges of white
            // text on black have equal channels.
            redShadow = p[2] > 150 && p[1] < 60;
        }
    EXPECT_TRUE(redShadow);
}

TEST(ParamDisplay, TransparentWithoutBitmapDrawsNoFill)
{
    // Without text, any ink would have to come from the background.
    CParamDisplay display(CRect(0, 0, 40, 16), nullptr, Velmo::kNoTextStyle);
    display.setTransparent(true);
    Surface s;
    display.draw(&s.context);
    EXPECT_FALSE(s.inkIn(0, 0, 50, 30));
    display.setTransparent(false);
    display.setBackgroundColor(Velmo::kColorGrey);
    display.draw(&s.context);
    EXPECT_EQ(s.ink(20, 8), 127);
}

// Owns the parameter that the displays point to. Tests declare it before the display, so it is
// destroyed after it.
struct BoundDisplay {
    BoundDisplay()
    {
        parameter.setMinimum(0.0f);
        parameter.setMaximum(10.0f);
        parameter.setValue(2.5f);
    }
    // The record lives only for this call, so the display has to take what it needs from it while
    // being constructed. The caller owns the returned display.
    Velmo::Velmo_ParamDisplay* make(bool twoLines, int32_t fontSize = 9)
    {
        Velmo::CTextDisplayInfo record(CRect(0, 0, 60, 30));
        record.parameter = &parameter;
        record.twoLines = twoLines;
        record.fontSize = fontSize;
        record.transparent = false;
        return new Velmo::Velmo_ParamDisplay(record);
    }
    Orvek::ParameterProperty parameter;
};

TEST(VelmoParamDisplay, ShowsItsValueAsSoonAsBoundAndFollowsIt)
{
    BoundDisplay bound;
    Velmo::Retained<Velmo::Velmo_ParamDisplay> display = Velmo::Retained<Velmo::Velmo_ParamDisplay>::adopt(bound.make(false));
    char expected[256];
    bound.parameter.formatValue(2.5f, expected, sizeof expected, Orvek::ParameterProperty::kWithUnit);
    EXPECT_STREQ(display->getDisplayedText(), expected);
    // Guards against the comparison above passing with two empty strings.
    EXPECT_NE(display->getDisplayedText()[0], '\0');
    bound.parameter.setValue(7.5f);
    bound.parameter.formatValue(7.5f, expected, sizeof expected, Orvek::ParameterProperty::kWithUnit);
    // No draw call lies between the change and this check: setting the parameter has to update the
    // text by itself.
    EXPECT_STREQ(display->getDisplayedText(), expected);
}

TEST(VelmoParamDisplay, TwoLinesSitHalfTheFontSizeAboveAndBelow)
{
    BoundDisplay bound;
    Velmo::Retained<Velmo::Velmo_ParamDisplay> display = Velmo::Retained<Velmo::Velmo_ParamDisplay>::adopt(bound.make(true));
    Surface drawn;
    display->draw(&drawn.context);

    Surface expected;
    expected.context.setFillColor(Velmo::kColorBlack);
    expected.context.drawRectangle(CRect(0.5, 0.5, 60.5, 30.5), Velmo::kDrawFilled);
    expected.context.setFont(Velmo::standardFont(), 9.0);
    expected.context.setFontColor(Velmo::kColorWhite);
    char unit[64] = {};
    bound.parameter.copyUnit(unit, sizeof unit);
    // Half of font size 9 is taken as the whole number 4, so the value's box moves from 0 to 30 up
    // to -4 to 26, and the unit's box down to 4 to 34.
    expected.context.drawString(display->getDisplayedText(), CRect(0, -4, 60, 26));
    expected.context.drawString(unit, CRect(0, 4, 60, 34));
    // The comparison is exact to the byte, so a change in fill, font, colour or drawing order in
    // the display can break it.
    EXPECT_EQ(drawn.rows(40), expected.rows(40));
}

TEST(VelmoParamDisplay, TextParameterShowsAtMost255Characters)
{
    Orvek::ParameterProperty parameter;
    char text[400];
    parameter.setTextBuffer(text, sizeof text);
    parameter.setUnitKind(11);
    // The text is in place before the display is made, because the display reads it when it is
    // bound.
    std::memset(text, 'a', 300);
    text[300] = '\0';
    Velmo::CTextDisplayInfo record(CRect(0, 0, 60, 30));
    record.parameter = &parameter;
    auto display = Velmo::Retained<Velmo::Velmo_ParamDisplay>::adopt(new Velmo::Velmo_ParamDisplay(record));
    EXPECT_EQ(std::strlen(display->getDisplayedText()), 255u);
}

TEST(VelmoParamDisplay, CloneCopiesTextFlagsAndFontSize)
{
    BoundDisplay bound;
    // Size 14 differs from the 9 that make uses by default, so the copied size is told apart from
    // it.
    auto display = Velmo::Retained<Velmo::Velmo_ParamDisplay>::adopt(bound.make(false, 14));
    auto copy = Velmo::Retained<Velmo::CView>::adopt(display->clone());
    auto* copied = static_cast<Velmo::Velmo_ParamDisplay*>(copy.get());
    EXPECT_STREQ(copied->getDisplayedText(), display->getDisplayedText());
    EXPECT_EQ(copied->getFontSize(), 14);
    EXPECT_TRUE(copied->isKindOf("Velmo_ParamDisplay"));
    EXPECT_TRUE(copied->isKindOf("CParamDisplay"));
}

TEST(TextLabel, StorageGrowsForLongTextsAndNullKeepsTheText)
{
    Velmo::CTextLabel label(CRect(0, 0, 100, 20));
    EXPECT_EQ(label.capacity(), 256u);
    EXPECT_STREQ(label.getText(), "");
    const std::string fits(255, 'x');
    label.setText(fits.c_str());
    // 255 characters and the terminator just fill the first 256 bytes.
    EXPECT_EQ(label.capacity(), 256u);
    const std::string longer(300, 'y');
    label.setText(longer.c_str());
    // Growth takes twice the length plus one: 2 * 300 + 1 = 601.
    EXPECT_EQ(label.capacity(), 601u);
    EXPECT_EQ(label.getText(), longer);
    // Cleared first, so the dirty flag checked below must come from the call with null, even
    // though the text stays the same.
    label.setDirty(false);
    label.setText(nullptr);
    EXPECT_EQ(label.getText(), longer);
    EXPECT_TRUE(label.isDirty());
}

TEST(TextLabel, CloneIsIndependentAndKeepsTheFontSize)
{
    Velmo::CTextLabel label(CRect(0, 0, 100, 20), "Gain");
    label.setTextFont(Velmo::standardFont(), 15);
    auto copy = Velmo::Retained<Velmo::CView>::adopt(label.clone());
    auto* copied = static_cast<Velmo::CTextLabel*>(copy.get());
    EXPECT_STREQ(copied->getText(), "Gain");
    EXPECT_EQ(copied->getFontSize(), 15);
    // Changing the copy must not reach the original, so the two can't share text storage.
    copied->setText("Mix");
    EXPECT_STREQ(label.getText(), "Gain");
    EXPECT_TRUE(copied->isKindOf("CTextLabel"));
    EXPECT_STREQ(copied->className(), "CTextLabel");
}

TEST(TextLabel, NullTextStillDrawsBackgroundAndBorder)
{
    Velmo::CTextLabel label(CRect(0, 0, 40, 16), nullptr);
    label.setBorderColor(Velmo::kColorWhite);
    label.setBackgroundColor(Velmo::kColorGrey);
    Surface s;
    label.draw(&s.context);
    EXPECT_EQ(s.ink(20, 8), 127);
    EXPECT_GT(s.pixel(0, 8)[2], 0); // border
    EXPECT_FALSE(label.isDirty());
}

} // namespace
