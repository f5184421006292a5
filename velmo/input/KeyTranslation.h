#pragma once

#include "velmo/input/KeyRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Velmo {

// What the window system's input words mean to the toolkit. The numbers are those of the
// X protocol (key symbols, button numbers, modifier state bits), so this is plain code
// that the X11 frame and the headless frame share and tests check without a server.

// The key symbol to translate: the one at level 0, except that a keypad key with Num Lock
// on gives its level-1 symbol (its digit), as the keypad's digits arrive elsewhere.
uint32_t chooseKeySym(uint32_t level0, uint32_t level1, bool numLock) noexcept;

// The toolkit's key code of a key symbol; 0 for every key outside the table.
uint8_t keyCodeFromKeySym(uint32_t keySym) noexcept;

// Shift, control and alt (Mod1) of a modifier state as the key record's modifier bits.
uint8_t keyModifiersFromState(uint32_t state) noexcept;

// A key record of a key symbol and modifier state; the character stays 0.
KeyRecord keyRecordFromKeySym(uint32_t keySym, uint32_t state) noexcept;

// The characters a key press types, as code points: those of the UTF-8 text the input
// method gave, control characters and malformed bytes left out. With control held the
// text is a control character, so the key's own symbol counts when it is a printable
// Latin-1 character (control+C arrives as 'c').
std::u32string typedCharacters(std::string_view utf8, uint32_t level0KeySym, uint32_t state);

// The held buttons and modifiers of a state as a button word (left, middle, right, shift,
// control, alt).
int32_t buttonWordFromState(uint32_t state) noexcept;

// The button word bit of one button number (1 left, 2 middle, 3 right, 8 and 9 the extra
// buttons); 0 for the wheel and any other.
int32_t buttonWordFromButton(unsigned button) noexcept;

// Wheel notches: button 4 is +1.0, button 5 is -1.0, any other 0.
float wheelDistanceFromButton(unsigned button) noexcept;

// Tells a double click from two clicks: the same button again within 500 ms and 4 pixels
// of the press before. A double click is not the first click of another.
class DoubleClickDetector {
public:
    static constexpr uint32_t kMaxIntervalMs = 500;
    static constexpr int kMaxDistance = 4;

    // True when this press completes a double click. Times are the server's wrapping
    // millisecond stamps.
    bool press(unsigned button, int x, int y, uint32_t timeMs) noexcept;
    void reset() noexcept { hasLast_ = false; }

private:
    bool hasLast_ = false;
    unsigned lastButton_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    uint32_t lastTime_ = 0;
};

} // namespace Velmo
