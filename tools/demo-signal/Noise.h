#pragma once

#include <cstdint>

namespace DemoSignal {

// A small linear congruential generator: deterministic white noise in [-1, 1) without
// library state.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545F491u) noexcept : state_(seed) {}

    float next() noexcept
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t state_;
};

} // namespace DemoSignal
