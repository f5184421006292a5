#pragma once

#include <cstdint>

namespace Velmo {

// The 32-bit button word that comes with every mouse and wheel event.
enum ButtonBits : int32_t {
    kLButton = 0x02,
    kMButton = 0x04,
    kRButton = 0x08,
    kShift = 0x10,
    kControl = 0x20,
    kAlt = 0x40,
    kButton4 = 0x100,
    kButton5 = 0x200,
    kDoubleClick = 0x400,
};

// Whether a button word holds any of `bits`.
inline constexpr bool has(int32_t buttons, int32_t bits) noexcept
{
    return (buttons & bits) != 0;
}

// Shift, control, alt and the bit above: a click with any of them may be a modifier click
// that the control's listener takes before the control sees it.
inline constexpr int32_t kModifierBits = 0xF0;

// The two exact words that reset a control to its default: middle alone, control + left.
inline constexpr int32_t kResetClickMiddle = kMButton;
inline constexpr int32_t kResetClickControlLeft = kControl | kLButton;

// Answers of the mouse handlers. The view defaults answer 0, which containers treat as
// kMouseNotHandled.
enum MouseResult : int32_t {
    kMouseHandled = 1,       // the following moves and the release go to the same view
    kMouseNotHandled = 2,
    kMouseHandledNoFollow = 3, // nothing follows
};

// Cursor types of setCursor.
enum CursorType : int32_t {
    kCursorDefault = 0,
    kCursorWait = 1,
    kCursorHSize = 2,
    kCursorVSize = 3,
    kCursorSizeAll = 4,
    kCursorNESWSize = 5,
    kCursorNWSESize = 6,
    kCursorCopy = 7,
    kCursorNotAllowed = 8,
    kCursorHand = 9,
};
// How many cursor types there are.
inline constexpr int32_t kCursorTypeCount = kCursorHand + 1;

} // namespace Velmo
