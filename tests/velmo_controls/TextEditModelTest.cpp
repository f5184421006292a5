/*
 * Drives a text edit model with hand-made key records and no window. key() and typed() build the
 * records, press() sends them through keyDown(), and the tests then read back text, caret and
 * selection. Offsets count UTF-8 bytes, yet the caret has to stand between whole characters, which
 * is why é and an emoji are used. Tests that check the key result call keyDown() directly, since
 * press() drops it.
 */
#include "velmo/controls/text/TextEditModel.h"
#include "velmo/input/MemoryClipboard.h"

#include <gtest/gtest.h>

using namespace Velmo;
using Result = CTextEditModel::KeyResult;

namespace {

KeyRecord key(uint8_t code, uint8_t modifier = 0)
{
    KeyRecord k;
    k.virtualKey = code;
    k.modifier = modifier;
    return k;
}

KeyRecord typed(int32_t character, uint8_t modifier = 0)
{
    KeyRecord k;
    k.character = character;
    k.modifier = modifier;
    return k;
}

// Each byte is 8 wide, so positions can be worked out by hand: "abcd" has boundaries at 0, 8, 16,
// 24 and 32.
double eightPerByte(std::string_view text)
{
    return 8.0 * static_cast<double>(text.size());
}

class TextEditModelTest : public ::testing::Test {
protected:
    CTextEditModel model;
    CMemoryClipboard clipboard;

    void press(const KeyRecord& k) { model.keyDown(k, &clipboard); }
};

} // namespace

TEST(CleanFieldTextTest, CutsAtWholeCodePointsAndDropsControls)
{
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    } cases[] = {
        {"abc", 255, "abc"},
        {"a\tb\nc\x7f", 255, "abc"},
        {"\xC3\xA9\xC3\xA9", 3, "\xC3\xA9"},  // the second é would be torn
        {"ab\xFF", 255, "ab\xEF\xBF\xBD"},     // malformed byte becomes U+FFFD
        {std::string(300, 'x'), 255, std::string(255, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanFieldText(c.in, c.max), c.out) << c.in;
}

TEST_F(TextEditModelTest, OpensWithEverythingSelectedAndTypingReplacesIt)
{
    model.setText("0.50");
    model.selectAll();
    EXPECT_EQ(model.selectedText(), "0.50");
    press(typed('7'));
    EXPECT_EQ(model.text(), "7");
    EXPECT_EQ(model.caret(), 1u);
    EXPECT_FALSE(model.hasSelection());
}

TEST_F(TextEditModelTest, CaretKeysMoveByCodePointAndShiftSelects)
{
    // Home puts the caret at 0 and the two Rights at 1 and 3, skipping 2 inside é. Shift+Left then
    // keeps the anchor at 3.
    model.setText("a\xC3\xA9z"); // a é z: 4 bytes
    press(key(kKeyHome));
    press(key(kKeyRight));
    press(key(kKeyRight));
    EXPECT_EQ(model.caret(), 3u); // after é
    press(key(kKeyLeft, kModifierShift));
    EXPECT_EQ(model.selectedText(), "\xC3\xA9");
    press(key(kKeyLeft)); // collapses to the start of the selection
    EXPECT_EQ(model.caret(), 1u);
    EXPECT_FALSE(model.hasSelection());
    press(key(kKeyEnd, kModifierShift));
    EXPECT_EQ(model.selectedText(), "\xC3\xA9z");
}

TEST_F(TextEditModelTest, BackspaceAndDeleteRemoveWholeCodePoints)
{
    // setText() leaves the caret at the end, so one Left lands between é and y.
    model.setText("x\xC3\xA9y");
    press(key(kKeyLeft));
    press(key(kKeyBack));
    EXPECT_EQ(model.text(), "xy");
    press(key(kKeyHome));
    press(key(kKeyDelete));
    EXPECT_EQ(model.text(), "y");
    press(key(kKeyBack)); // at the start: nothing
    EXPECT_EQ(model.text(), "y");
}

TEST_F(TextEditModelTest, TypingStopsAtTheLimitWithoutTearingACharacter)
{
    // Room is left for one byte; the refused é must not use it up, so 'b' still fits.
    model.setText(std::string(254, 'a'));
    press(typed(0xE9)); // two bytes do not fit into one
    EXPECT_EQ(model.text().size(), 254u);
    press(typed('b'));
    EXPECT_EQ(model.text().size(), 255u);
    press(typed('c'));
    EXPECT_EQ(model.text().size(), 255u);
}

TEST_F(TextEditModelTest, ReturnCommitsTabForwardsEscapeDoesNothing)
{
    model.setText("12");
    EXPECT_EQ(model.keyDown(key(kKeyReturn), nullptr), Result::kCommit);
    EXPECT_EQ(model.keyDown(key(kKeyTab, kModifierShift), nullptr), Result::kForward);
    EXPECT_EQ(model.keyDown(key(kKeyEscape), nullptr), Result::kIgnored);
    EXPECT_EQ(model.text(), "12");
}

TEST_F(TextEditModelTest, ClipboardCopiesCutsAndPastesCleanText)
{
    model.setText("hello");
    model.selectAll();
    // Copying keeps the selection, otherwise the cut below would have nothing to take.
    press(typed('c', kModifierControl));
    EXPECT_EQ(clipboard.getText(), "hello");
    press(typed('x', kModifierControl));
    EXPECT_EQ(model.text(), "");
    clipboard.setText("line\nbreak");
    press(typed('v', kModifierControl));
    EXPECT_EQ(model.text(), "linebreak");
}

TEST_F(TextEditModelTest, SurrogatesAndControlCharactersAreNotTyped)
{
    model.setText("");
    // 0xD800 is half of a UTF-16 pair and no character by itself, while 0x1F600 takes four bytes.
    EXPECT_EQ(model.keyDown(typed(0xD800), nullptr), Result::kIgnored);
    press(typed(0x1F600));
    EXPECT_EQ(model.text(), "\xF0\x9F\x98\x80");
    press(typed(0x07));
    EXPECT_EQ(model.text().size(), 4u);
}

TEST_F(TextEditModelTest, ClickPlacesTheCaretAtTheNearestBoundary)
{
    // The switch comes halfway between boundaries 8 and 16: 11 is below 12 and gives 1, 13 gives
    // 2. Clicks outside the text go to its nearer end.
    model.setText("abcd");
    EXPECT_EQ(model.offsetAtX(11.0, eightPerByte), 1u);
    EXPECT_EQ(model.offsetAtX(13.0, eightPerByte), 2u);
    EXPECT_EQ(model.offsetAtX(-5.0, eightPerByte), 0u);
    EXPECT_EQ(model.offsetAtX(500.0, eightPerByte), 4u);
}

TEST_F(TextEditModelTest, ScrollKeepsTheCaretInViewAndShortTextStill)
{
    model.setText(std::string(20, 'w')); // 160 px in an 80 px field
    // The caret is at 160 and the field is 80 wide, so 160 - 80 = 80 brings it to the right edge.
    model.scrollToCaret(80.0, eightPerByte);
    EXPECT_DOUBLE_EQ(model.scroll(), 80.0);
    press(key(kKeyHome));
    model.scrollToCaret(80.0, eightPerByte);
    EXPECT_DOUBLE_EQ(model.scroll(), 0.0);
    // Five letters take 40 px and fit, so the scroll is 0 even with the caret at the end.
    model.setText("short");
    model.scrollToCaret(80.0, eightPerByte);
    EXPECT_DOUBLE_EQ(model.scroll(), 0.0);
}
