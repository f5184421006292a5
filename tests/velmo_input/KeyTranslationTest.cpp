/*
 * Checks the translation of X key symbols, state bits and button numbers into the toolkit's own
 * codes, and the rule for double clicks. The translations are plain functions that keep nothing
 * between calls, so tables of cases suffice. The double click detector does remember earlier
 * presses, so the order of calls matters there.
 */
#include "velmo/input/KeyTranslation.h"

#include "velmo/input/Buttons.h"

#include <gtest/gtest.h>

namespace {

using namespace Velmo;

// X protocol state bits.
constexpr uint32_t kShiftState = 1u << 0;
constexpr uint32_t kLockState = 1u << 1;
constexpr uint32_t kControlState = 1u << 2;
// Alt and Num Lock sit on Mod1 and Mod2, their usual places on X servers.
constexpr uint32_t kAltState = 1u << 3;
constexpr uint32_t kNumLockState = 1u << 4;

struct KeyCase {
    uint32_t keySym;
    uint8_t code;
};

TEST(KeyTranslation, KeySymsMapToTheToolkitTable)
{
    // Keypad Enter shares the code of Return. F1 to F12 run in sequence, so F12 is kKeyF1 + 11,
    // and the symbol after it has no code. Of the plain characters listed, only space and 9 have
    // one; 8 and the letter a give kKeyNone.
    const KeyCase cases[] = {
        {0xff08, kKeyBack},     {0xff09, kKeyTab},       {0xff0d, kKeyReturn},   {0xff8d, kKeyReturn},
        {0xff1b, kKeyEscape},   {0x0020, kKeySpace},     {0xff57, kKeyEnd},      {0xff50, kKeyHome},
        {0xff51, kKeyLeft},     {0xff52, kKeyUp},        {0xff53, kKeyRight},    {0xff54, kKeyDown},
        {0xff55, kKeyPageUp},   {0xff56, kKeyPageDown},  {0xff63, kKeyInsert},   {0xffff, kKeyDelete},
        {0xffb0, kKeyNumpad0},  {0xffb9, kKeyNumpad0 + 9}, {0xffaa, kKeyMultiply}, {0xffaf, kKeyDivide},
        {0xffbe, kKeyF1},       {0xffc9, kKeyF1 + 11},   {0xffca, kKeyNone},     {0xff7f, kKeyNumLock},
        {0xff14, kKeyScroll},   {0xffe1, kKeyShift},     {0xffe4, kKeyControl},  {0xffe9, kKeyAlt},
        {0x0039, kKeyDigit9},   {0x0038, kKeyNone},      {0x0061, kKeyNone},     {0x0041, kKeyNone},
        {0xff9d, kKeyClear},    {0xff61, kKeySnapshot},  {0xff13, kKeyPause},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(keyCodeFromKeySym(c.keySym), c.code) << std::hex << c.keySym;
}

TEST(KeyTranslation, ShiftTabKeepsTheTabCodeWithTheShiftModifier)
{
    const KeyRecord record = keyRecordFromKeySym(0xff09, kShiftState);
    EXPECT_EQ(record.virtualKey, kKeyTab);
    EXPECT_EQ(record.modifier, kModifierShift);
    EXPECT_EQ(record.character, 0);
}

TEST(KeyTranslation, ModifiersIgnoreLocks)
{
    EXPECT_EQ(keyModifiersFromState(kControlState | kAltState | kLockState | kNumLockState),
              kModifierControl | kModifierAlt);
    EXPECT_EQ(keyModifiersFromState(0), 0);
}

TEST(KeyTranslation, KeypadDigitsNeedNumLock)
{
    constexpr uint32_t kpEnd = 0xff9c;
    constexpr uint32_t kp1 = 0xffb1;
    // Both symbols belong to one key: the first is its plain level, the second the digit that Num
    // Lock selects.
    EXPECT_EQ(chooseKeySym(kpEnd, kp1, false), kpEnd);
    EXPECT_EQ(chooseKeySym(kpEnd, kp1, true), kp1);
    // A letter's second level is its capital: never chosen.
    EXPECT_EQ(chooseKeySym(0x61, 0x41, true), 0x61u);
}

TEST(ButtonTranslation, ButtonsAndModifiersOfAState)
{
    const uint32_t button1 = 1u << 8;
    const uint32_t button2 = 1u << 9;
    const uint32_t button3 = 1u << 10;
    EXPECT_EQ(buttonWordFromState(button1), kLButton);
    EXPECT_EQ(buttonWordFromState(button2 | kShiftState), kMButton | kShift);
    EXPECT_EQ(buttonWordFromState(button3 | kControlState | kAltState), kRButton | kControl | kAlt);
}

TEST(ButtonTranslation, ButtonNumbersAndWheel)
{
    const struct {
        unsigned button;
        int32_t word;
        float wheel;
    } cases[] = {
        {1, kLButton, 0.0f}, {2, kMButton, 0.0f}, {3, kRButton, 0.0f}, {4, 0, 1.0f},
        {5, 0, -1.0f},       {8, kButton4, 0.0f}, {9, kButton5, 0.0f}, {6, 0, 0.0f},
    };
    // Buttons 4 and 5 are wheel steps and give no button word, 8 and 9 become the fourth and fifth
    // buttons, and 6 gives neither.
    for (const auto& c : cases) {
        EXPECT_EQ(buttonWordFromButton(c.button), c.word) << c.button;
        EXPECT_EQ(wheelDistanceFromButton(c.button), c.wheel) << c.button;
    }
}

TEST(DoubleClick, SameButtonCloseInTimeAndPlace)
{
    const struct {
        unsigned button;
        int x;
        int y;
        uint32_t time;
        bool isDouble;
    } cases[] = {
        {1, 10, 10, 1200, true},  {1, 14, 6, 1500, true},  {1, 15, 10, 1100, false},
        {1, 10, 10, 1501, false}, {3, 10, 10, 1100, false},
    };
    // Measured from the press at (10, 10) and time 1000, 4 pixels each way and 500 later still
    // count. 5 pixels, 501 later or another button do not.
    for (const auto& c : cases) {
        DoubleClickDetector detector;
        ASSERT_FALSE(detector.press(1, 10, 10, 1000));
        EXPECT_EQ(detector.press(c.button, c.x, c.y, c.time), c.isDouble)
            << c.x << "," << c.y << " at " << c.time;
    }
}

TEST(DoubleClick, ThirdClickStartsAgainAndTimeWraps)
{
    DoubleClickDetector detector;
    EXPECT_FALSE(detector.press(1, 0, 0, 0xFFFFFF00u));
    // Across the wrap the distance is 0x110 = 272, well inside the limit.
    EXPECT_TRUE(detector.press(1, 0, 0, 0x00000010u));
    // The second press used up the pair, so this one counts as a first press and the fourth
    // completes a new pair.
    EXPECT_FALSE(detector.press(1, 0, 0, 0x00000020u));
    EXPECT_TRUE(detector.press(1, 0, 0, 0x00000030u));
}

} // namespace

namespace {

TEST(KeyTranslation, TypedCharactersComeFromTheTextWithoutControlCharacters)
{
    const struct {
        const char* text;
        uint32_t keySym;
        uint32_t state;
        std::u32string typed;
    } cases[] = {
        {"a", 0x61, 0, U"a"},
        {"A", 0x61, kShiftState, U"A"},
        {"\xC3\xA4", 0xe4, 0, U"\u00e4"},
        {"\xE2\x82\xAC", 0x20ac, 0, U"\u20ac"},
        {"\r", 0xff0d, 0, U""},
        {"\x08", 0xff08, 0, U""},
        {"\x03", 0x63, kControlState, U"c"},
        {"", 0xff51, kControlState, U""},
        {"\xC3", 0xe4, 0, U""},
        {"\xC0\x80", 0x20, 0, U""},
        {"ab", 0x61, 0, U"ab"},
    };
    // With Control held, the text "\x03" is a control character and the letter comes from the key
    // symbol instead: c. An arrow key has no letter to give. Broken UTF-8, a lone lead byte or the
    // overlong form of zero, yields nothing, even where the symbol would name a character.
    for (const auto& c : cases)
        EXPECT_EQ(typedCharacters(c.text, c.keySym, c.state), c.typed) << c.text;
}

} // namespace
