#pragma once

#include <cstddef>
#include <cstdint>

namespace Core {

// Fixed-order 32-bit fields of binary file and blob formats. The pointers need
// no alignment; bounds are the caller's to check.

inline uint32_t readLE32(const unsigned char* p) noexcept
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void writeLE32(unsigned char* p, uint32_t value) noexcept
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

inline uint32_t readBE32(const unsigned char* p) noexcept
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void writeBE32(unsigned char* p, uint32_t value) noexcept
{
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

// A four-character code as a number, first character in the most significant byte.
constexpr uint32_t fourCC(const char (&code)[5]) noexcept
{
    return uint32_t(static_cast<unsigned char>(code[0])) << 24
        | uint32_t(static_cast<unsigned char>(code[1])) << 16
        | uint32_t(static_cast<unsigned char>(code[2])) << 8
        | uint32_t(static_cast<unsigned char>(code[3]));
}

} // namespace Core
