#pragma once

#include "dsp/ReferencedObject.h"

#include <cstdint>

namespace DSP::MEMORY {

// A 16-byte (or better) aligned, zero-filled float array.
class CFloatBuffer : public CReferencedObject {
public:
    CFloatBuffer() noexcept = default;
    ~CFloatBuffer() override;

    // Makes a zeroed block of n floats (n > 0), releasing an earlier one; nothing for n <= 0.
    void allocate(int n) noexcept;
    void clear() noexcept;

    float* data() noexcept { return data_; }
    const float* data() const noexcept { return data_; }
    int32_t size() const noexcept { return size_; }

private:
    float* data_ = nullptr;
    int32_t size_ = 0;
};

} // namespace DSP::MEMORY
