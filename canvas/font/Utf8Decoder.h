#pragma once

#include <cstdint>

// One step of the text decoder. `p` points at a byte that is not the terminating zero; it
// is advanced past what the step consumed, never beyond the terminating zero. Answers
// whether the step yielded a character (in `code`):
// - a byte below 0x80 is that character;
// - a lead byte with n leading ones takes the next n - 1 continuation bytes; a byte that
//   is not one (the terminating zero included) cuts the sequence short, which then yields
//   nothing and the cutting byte starts the next step; a sequence whose value is 0 yields
//   nothing and leaves its last byte to be read again;
// - stray continuation bytes before a lead byte are dropped; before anything else the
//   first of them stands for itself (0x80 .. 0xBF).
// Overlong forms and surrogates are not rejected.
bool decodeUtf8Step(const uint8_t*& p, uint32_t& code) noexcept;
