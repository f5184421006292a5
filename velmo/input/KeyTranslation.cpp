/*
 * Turns X key symbols, state bits and button numbers into the toolkit's key codes, modifier bits,
 * button words, wheel distances and text. For a key press, chooseKeySym settles which symbol
 * counts, keyRecordFromKeySym builds the record from it, and typedCharacters works out the text
 * separately. The free functions keep no state, and unknown symbols or buttons give a neutral
 * value, not an error. DoubleClickDetector alone remembers something: the press before.
 */
#include "velmo/input/KeyTranslation.h"

#include "velmo/input/Buttons.h"

#include <cstdlib>

namespace Velmo {

namespace {

// X protocol numbers (key symbols and state bits) this file needs.
constexpr uint32_t kShiftMask = 1u << 0;
constexpr uint32_t kControlMask = 1u << 2;
constexpr uint32_t kMod1Mask = 1u << 3;
constexpr uint32_t kButton1Mask = 1u << 8;
constexpr uint32_t kButton2Mask = 1u << 9;
constexpr uint32_t kButton3Mask = 1u << 10;

constexpr uint32_t kSymKeypadFirst = 0xff80; // XK_KP_Space
constexpr uint32_t kSymKeypadLast = 0xffbd; // XK_KP_Equal
constexpr uint32_t kSymKeypad0 = 0xffb0;
constexpr uint32_t kSymF1 = 0xffbe;
constexpr uint32_t kSymF12 = 0xffc9;

struct KeySymEntry {
    uint32_t keySym;
    uint8_t code;
};

// Symbols outside the ranges that keyCodeFromKeySym computes. Keypad navigation symbols share the
// codes of the main keys, so the code alone does not tell them apart.
constexpr KeySymEntry kKeyTable[] = {
    {0xff08, kKeyBack},      // BackSpace
    {0xff09, kKeyTab},       // Tab
    {0xff0b, kKeyClear},     // Clear
    {0xff9d, kKeyClear},     // KP_Begin (keypad 5 without Num Lock)
    {0xff0d, kKeyReturn},    // Return
    {0xff8d, kKeyReturn},    // KP_Enter
    {0xff13, kKeyPause},     // Pause
    {0xff1b, kKeyEscape},    // Escape
    {0x0020, kKeySpace},     // space
    {0xff57, kKeyEnd},       // End
    {0xff9c, kKeyEnd},       // KP_End
    {0xff50, kKeyHome},      // Home
    {0xff95, kKeyHome},      // KP_Home
    {0xff51, kKeyLeft},      // Left
    {0xff96, kKeyLeft},      // KP_Left
    {0xff52, kKeyUp},        // Up
    {0xff97, kKeyUp},        // KP_Up
    {0xff53, kKeyRight},     // Right
    {0xff98, kKeyRight},     // KP_Right
    {0xff54, kKeyDown},      // Down
    {0xff99, kKeyDown},      // KP_Down
    {0xff55, kKeyPageUp},    // Prior
    {0xff9a, kKeyPageUp},    // KP_Prior
    {0xff56, kKeyPageDown},  // Next
    {0xff9b, kKeyPageDown},  // KP_Next
    {0xff60, kKeySelect},    // Select
    {0xff61, kKeySnapshot},  // Print: the print-screen key
    {0xff63, kKeyInsert},    // Insert
    {0xff9e, kKeyInsert},    // KP_Insert
    {0xffff, kKeyDelete},    // Delete
    {0xff9f, kKeyDelete},    // KP_Delete
    {0xff6a, kKeyHelp},      // Help
    {0xffaa, kKeyMultiply},  // KP_Multiply
    {0xffab, kKeyAdd},       // KP_Add
    {0xffac, kKeySeparator}, // KP_Separator
    {0xffad, kKeySubtract},  // KP_Subtract
    {0xffae, kKeyDecimal},   // KP_Decimal
    {0xffaf, kKeyDivide},    // KP_Divide
    {0xff7f, kKeyNumLock},   // Num_Lock
    {0xff14, kKeyScroll},    // Scroll_Lock
    {0xffe1, kKeyShift},     // Shift_L
    {0xffe2, kKeyShift},     // Shift_R
    {0xffe3, kKeyControl},   // Control_L
    {0xffe4, kKeyControl},   // Control_R
    {0xffe9, kKeyAlt},       // Alt_L
    {0xffea, kKeyAlt},       // Alt_R
    {0x0039, kKeyDigit9},    // 9
};

// C0 controls, DEL and the C1 range; Return, Tab and Backspace therefore give a key code but no
// text.
bool isControlCharacter(char32_t c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// The next code point of a UTF-8 text, or 0xFFFFFFFF (and one byte skipped) when the
// bytes there are not a well-formed sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& at) noexcept
{
    constexpr char32_t kBad = 0xFFFFFFFF;
    // Needs at < text.size(). The lead byte is consumed in every case, so a loop over the text
    // always ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t value = 0;
    // The smallest value that needs this length; anything below it is an overlong form.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kBad;
    }
    if (at + static_cast<std::size_t>(extra) > text.size())
        return kBad;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        // The byte that breaks a sequence stays unread: E2 82 41 gives one bad result, then 'A'.
        if ((next & 0xC0) != 0x80)
            return kBad;
        // Each byte adds six bits: C3 A9 starts at 3 and gives 3 * 64 + 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
        ++at;
    }
    // Rejects overlong forms (C0 80 gives 0, below 0x80), values past Unicode's end and UTF-16
    // surrogates.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kBad;
    return value;
}

bool isKeypadSym(uint32_t keySym) noexcept
{
    return keySym >= kSymKeypadFirst && keySym <= kSymKeypadLast;
}

} // namespace

// With Num Lock on, KP_Home (0xff95) and KP_7 (0xffb7) give 0xffb7, which becomes numpad 7. A key
// whose level-1 symbol is not a keypad one keeps level 0.
uint32_t chooseKeySym(uint32_t level0, uint32_t level1, bool numLock) noexcept
{
    if (numLock && isKeypadSym(level0) && isKeypadSym(level1))
        return level1;
    return level0;
}

uint8_t keyCodeFromKeySym(uint32_t keySym) noexcept
{
    // Digits and function keys are computed, which relies on the toolkit's codes being
    // consecutive: F12 is 0xffc9 - 0xffbe = 11 above kKeyF1.
    if (keySym >= kSymKeypad0 && keySym <= kSymKeypad0 + 9)
        return static_cast<uint8_t>(kKeyNumpad0 + (keySym - kSymKeypad0));
    if (keySym >= kSymF1 && keySym <= kSymF12)
        return static_cast<uint8_t>(kKeyF1 + (keySym - kSymF1));
    for (const KeySymEntry& entry : kKeyTable) {
        if (entry.keySym == keySym)
            return entry.code;
    }
    return kKeyNone;
}

uint8_t keyModifiersFromState(uint32_t state) noexcept
{
    uint8_t modifiers = 0;
    if (state & kShiftMask)
        modifiers |= kModifierShift;
    if (state & kControlMask)
        modifiers |= kModifierControl;
    if (state & kMod1Mask)
        modifiers |= kModifierAlt;
    return modifiers;
}

KeyRecord keyRecordFromKeySym(uint32_t keySym, uint32_t state) noexcept
{
    KeyRecord record;
    record.virtualKey = keyCodeFromKeySym(keySym);
    record.modifier = keyModifiersFromState(state);
    return record;
}

std::u32string typedCharacters(std::string_view utf8, uint32_t level0KeySym, uint32_t state)
{
    std::u32string typed;
    // Shift has no effect here: control+shift+C still gives 'c', from the level-0 symbol. Symbols
    // 0x20 to 0x7e equal their character codes; other keys type nothing.
    if ((state & kControlMask) != 0) {
        if (level0KeySym >= 0x20 && level0KeySym < 0x7f)
            typed.push_back(static_cast<char32_t>(level0KeySym));
        return typed;
    }
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, at);
        if (c != 0xFFFFFFFF && !isControlCharacter(c))
            typed.push_back(c);
    }
    return typed;
}

// X reports the state from before the event, so a press's own button is missing here and has to
// come from buttonWordFromButton.
int32_t buttonWordFromState(uint32_t state) noexcept
{
    int32_t buttons = 0;
    if (state & kButton1Mask)
        buttons |= kLButton;
    if (state & kButton2Mask)
        buttons |= kMButton;
    if (state & kButton3Mask)
        buttons |= kRButton;
    if (state & kShiftMask)
        buttons |= kShift;
    if (state & kControlMask)
        buttons |= kControl;
    if (state & kMod1Mask)
        buttons |= kAlt;
    return buttons;
}

int32_t buttonWordFromButton(unsigned button) noexcept
{
    switch (button) {
    case 1: return kLButton;
    case 2: return kMButton;
    case 3: return kRButton;
    case 8: return kButton4;
    case 9: return kButton5;
    default: return 0;
    }
}

// X delivers a wheel notch as a press of button 4 or 5, which buttonWordFromButton answers with 0.
float wheelDistanceFromButton(unsigned button) noexcept
{
    if (button == 4)
        return 1.0f;
    if (button == 5)
        return -1.0f;
    return 0.0f;
}

bool DoubleClickDetector::press(unsigned button, int x, int y, uint32_t timeMs) noexcept
{
    // The unsigned difference survives the wrap of the time stamp: from 0xFFFFFF00 to 0x64 is 356
    // ms. Both limits are inclusive, and the distance is checked per axis, so 4 across and 4 down
    // still counts.
    const bool isDouble = hasLast_ && button == lastButton_ && timeMs - lastTime_ <= kMaxIntervalMs
                          && std::abs(x - lastX_) <= kMaxDistance && std::abs(y - lastY_) <= kMaxDistance;
    // The press that completes a double click cannot start the next one.
    hasLast_ = !isDouble;
    // Stored even after a double click, but ignored then because hasLast_ is false: four quick
    // clicks answer false, true, false, true.
    lastButton_ = button;
    lastX_ = x;
    lastY_ = y;
    lastTime_ = timeMs;
    return isDouble;
}

} // namespace Velmo
