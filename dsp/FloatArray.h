#pragma once

#include "dsp/AlignedMemory.h"

#include <memory>

namespace DSP {

struct IppFreeDeleter {
    void operator()(float* block) const noexcept { ippFree(block); }
};

// An owned, aligned, zero-filled float block from allocFloats.
using FloatArray = std::unique_ptr<float[], IppFreeDeleter>;

// Null for count < 1 or when memory ran out.
inline FloatArray makeFloatArray(int count) noexcept
{
    return FloatArray(allocFloats(count));
}

} // namespace DSP
