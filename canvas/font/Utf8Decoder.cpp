/*
 * Decodes text one step at a time, leniently: each call moves the pointer on by at least one byte,
 * so a loop up to the terminating zero ends.
 */
#include "canvas/font/Utf8Decoder.h"

#include <bit>

namespace {

constexpr bool isContinuation(uint8_t b) noexcept
{
    return (b & 0xC0) == 0x80;
}

constexpr bool isLead(uint8_t b) noexcept
{
    return b >= 0xC0;
}

// The sequence led by *lead. Values beyond 32 bits lose their top bits.
bool decodeSequence(const uint8_t*& p, const uint8_t* lead, uint32_t& code) noexcept
{
    const int n = std::countl_one(*lead);
    // Keeps the lead's payload bits: C3 A9 has n = 2 and gives 3, then 3 * 64 + 41 = 233.
    uint32_t value = *lead & (0x3Fu >> (n - 1));
    for (int i = 1; i < n; ++i) {
        const uint8_t b = lead[i];
        if (!isContinuation(b)) {
            p = lead + i;
            return false;
        }
        value = value * 64u + (b & 0x3Fu);
    }
    if (value == 0) {
        p = lead + n - 1;
        return false;
    }
    p = lead + n;
    code = value;
    return true;
}

} // namespace

bool decodeUtf8Step(const uint8_t*& p, uint32_t& code) noexcept
{
    const uint8_t b = *p;
    if (b < 0x80) {
        code = b;
        ++p;
        return true;
    }
    if (isLead(b))
        return decodeSequence(p, p, code);
    const uint8_t* q = p + 1;
    // The terminating zero is no continuation byte, so it ends this scan.
    while (isContinuation(*q))
        ++q;
    if (isLead(*q))
        return decodeSequence(p, q, code);
    code = b;
    p = q;
    return true;
}
