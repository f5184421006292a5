#pragma once

#include <cstddef>

namespace DSP {

// Heap block aligned to `alignment` (a power of two, 2 or more), zero-filled. The raw
// block's address is kept in the pointer-sized slot just before the returned address.
// Alignment 0 or 1 is a plain heap allocation, which alignedFree must not be given.
// Null on failure or for an alignment that is not a power of two.
void* alignedMalloc(std::size_t size, std::size_t alignment) noexcept;
void alignedFree(void* pointer) noexcept;

// Zero-filled float blocks with the vector routines' alignment, freed with ippFree.
float* allocFloats(int count) noexcept;
void ippFree(void* pointer) noexcept;

// Puts a new zero-filled block of `count` floats (none when count < 1) into the slot,
// then frees the block that was there.
void reallocFloats(float** slot, int count) noexcept;

inline constexpr std::size_t kVectorAlignment = 32;

} // namespace DSP
