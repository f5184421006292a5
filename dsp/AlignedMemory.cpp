/*
 * Builds aligned, zeroed blocks on top of malloc by over-allocating and storing the raw address
 * just below the address handed out, where alignedFree finds it.
 */
#include "dsp/AlignedMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace DSP {
namespace {

bool isPowerOfTwo(std::size_t value) noexcept
{
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

void* alignedMalloc(std::size_t size, std::size_t alignment) noexcept
{
    // A size of 0 still asks for one byte, so null means failure here.
    if (alignment < 2)
        return std::calloc(size ? size : 1, 1);
    if (!isPowerOfTwo(alignment))
        return nullptr;
    constexpr std::size_t slot = sizeof(void*);
    if (size > std::numeric_limits<std::size_t>::max() - alignment - slot)
        return nullptr;
    void* raw = std::malloc(size + alignment + slot);
    if (!raw)
        return nullptr;
    const auto rawAddress = reinterpret_cast<std::uintptr_t>(raw);
    // Rounding down loses at most alignment - 1, which leaves room for the slot. With 8-byte
    // pointers, raw 0x1008 and alignment 32 give 0x1020, with the slot at 0x1018.
    const auto aligned = (rawAddress + alignment + slot) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    void* result = reinterpret_cast<void*>(aligned);
    std::memcpy(static_cast<char*>(result) - slot, &raw, slot);
    std::memset(result, 0, size);
    return result;
}

void alignedFree(void* pointer) noexcept
{
    if (!pointer)
        return;
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<char*>(pointer) - sizeof(void*), sizeof(void*));
    std::free(raw);
}

float* allocFloats(int count) noexcept
{
    if (count < 1)
        return nullptr;
    return static_cast<float*>(alignedMalloc(sizeof(float) * static_cast<std::size_t>(count), kVectorAlignment));
}

void ippFree(void* pointer) noexcept
{
    alignedFree(pointer);
}

void reallocFloats(float** slot, int count) noexcept
{
    if (!slot)
        return;
    // The old samples are not copied. If the allocation fails, the slot holds null and the old
    // block is still freed.
    float* old = *slot;
    *slot = allocFloats(count);
    ippFree(old);
}

} // namespace DSP
