/*
 * Reverses overlapping four-byte windows in place, front to back when applying and back to front
 * when undoing.
 */
#include "orvek/PayloadTransform.h"

#include <algorithm>

namespace Orvek {

namespace {

constexpr std::size_t kWindow = 4;
constexpr std::size_t kStep = 2;

void reverseWindow(unsigned char* bytes, std::size_t start) noexcept
{
    std::reverse(bytes + start, bytes + start + kWindow);
}

} // namespace

void applyPayloadTransform(unsigned char* bytes, std::size_t length) noexcept
{
    if (!bytes || length < kWindow)
        return;
    for (std::size_t start = 0; start + kWindow <= length; start += kStep)
        reverseWindow(bytes, start);
}

void undoPayloadTransform(unsigned char* bytes, std::size_t length) noexcept
{
    if (!bytes || length < kWindow)
        return;
    // The last start the forward run reached: length 9 gives (9 - 4) / 2 * 2 = 4.
    std::size_t start = (length - kWindow) / kStep * kStep;
    for (;;) {
        reverseWindow(bytes, start);
        // start is unsigned, so zero must end the loop before the subtraction wraps.
        if (start == 0)
            break;
        start -= kStep;
    }
}

} // namespace Orvek
