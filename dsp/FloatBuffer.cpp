/*
 * Owns one aligned float block; allocating frees the old block first, so a failed request leaves a
 * null pointer and size 0, and clearing then does nothing.
 */
#include "dsp/FloatBuffer.h"

#include "dsp/AlignedMemory.h"

#include <cstring>

namespace DSP::MEMORY {

CFloatBuffer::~CFloatBuffer()
{
    alignedFree(data_);
}

void CFloatBuffer::allocate(int n) noexcept
{
    if (n <= 0)
        return;
    alignedFree(data_);
    data_ = static_cast<float*>(alignedMalloc(sizeof(float) * static_cast<std::size_t>(n), 16));
    size_ = data_ ? n : 0;
}

void CFloatBuffer::clear() noexcept
{
    if (data_ && size_ > 0)
        std::memset(data_, 0, sizeof(float) * static_cast<std::size_t>(size_));
}

} // namespace DSP::MEMORY
