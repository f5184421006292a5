#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Plain loops over float vectors; the compiler vectorises them. Counts below 1 do nothing.
namespace DSP {

inline void copyVector(const float* source, float* destination, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        destination[i] = source[i];
}

// Like copyVector, but the two ranges may overlap.
inline void moveVector(const float* source, float* destination, int count) noexcept
{
    if (count < 1 || source == destination)
        return;
    if (destination < source || destination >= source + count) {
        for (int i = 0; i < count; ++i)
            destination[i] = source[i];
    } else {
        for (int i = count - 1; i >= 0; --i)
            destination[i] = source[i];
    }
}

// destination[i] += source[i]
inline void addInPlace(const float* source, float* destination, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        destination[i] += source[i];
}

inline void zeroVector(float* destination, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        destination[i] = 0.0f;
}

inline void scaleInPlace(float* destination, float factor, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        destination[i] *= factor;
}

// Smallest and largest element; both 0 for an empty vector.
inline void minMaxVector(const float* source, int count, float& minimum, float& maximum) noexcept
{
    if (count < 1) {
        minimum = maximum = 0.0f;
        return;
    }
    float low = source[0];
    float high = source[0];
    for (int i = 1; i < count; ++i) {
        low = source[i] < low ? source[i] : low;
        high = source[i] > high ? source[i] : high;
    }
    minimum = low;
    maximum = high;
}

inline float minVector(const float* source, int count) noexcept
{
    float low = 0.0f, high = 0.0f;
    minMaxVector(source, count, low, high);
    return low;
}

inline float maxVector(const float* source, int count) noexcept
{
    float low = 0.0f, high = 0.0f;
    minMaxVector(source, count, low, high);
    return high;
}

// No infinity and no NaN: their exponent bits are all set, so the largest magnitude bit
// pattern tells, in one integer maximum the compiler vectorises.
inline bool allFiniteVector(const float* source, int count) noexcept
{
    std::uint32_t largest = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(source[i]) & 0x7fffffffu;
        largest = magnitude > largest ? magnitude : largest;
    }
    return largest < 0x7f800000u;
}

} // namespace DSP
