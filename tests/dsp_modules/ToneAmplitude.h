#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace dsp_modules_test {

// Amplitude of the sinusoid completing `cycles` whole periods over the block (one DFT bin).
inline double toneAmplitude(const std::vector<float>& block, int cycles)
{
    double re = 0.0;
    double im = 0.0;
    const double step = 2.0 * std::numbers::pi * cycles / static_cast<double>(block.size());
    for (std::size_t n = 0; n < block.size(); ++n) {
        re += block[n] * std::cos(step * static_cast<double>(n));
        im += block[n] * std::sin(step * static_cast<double>(n));
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(block.size());
}

// `frames` samples of amplitude * sin(2 pi cycles n / frames).
inline std::vector<float> sineBlock(int frames, int cycles, double amplitude)
{
    std::vector<float> block(static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n)
        block[static_cast<std::size_t>(n)] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * cycles * n / frames));
    return block;
}

} // namespace dsp_modules_test
