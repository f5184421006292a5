#pragma once

#include <cstddef>

namespace Orvek {

// The keyless byte-order transform of stored state payloads. Every window of four bytes
// that starts at an even position and fits in the payload is reversed in place; the
// windows overlap by two bytes. Writing runs them from the front, reading from the back,
// and since each reversal undoes itself the reading side restores the payload exactly.
// Payloads shorter than four bytes are left as they are; an odd last byte is never moved.
void applyPayloadTransform(unsigned char* bytes, std::size_t length) noexcept;
void undoPayloadTransform(unsigned char* bytes, std::size_t length) noexcept;

} // namespace Orvek
