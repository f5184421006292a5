/*
 * Measures the integrated loudness of a stereo signal in LUFS, in the manner of ITU-R BS.1770.
 * Each channel runs through two filters in series, the squares are summed over the channels, and
 * the sum is averaged in overlapping blocks. Two gating passes then leave out quiet blocks before
 * the final mean is turned into decibels.
 */
#include "tests/factory_library/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace factorytest {

namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
// Stands in for minus infinity; it lies below the absolute gate, so silent blocks never pass.
constexpr double kSilence = -200.0;

// Remembers its last two inputs and outputs, so one instance can serve only one channel. The
// coefficients assume a0 = 1, and the braces in shelf() and highPass() fill them in this order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double next(double x) noexcept
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be moved first, or x1 and y1 would be overwritten before they are
        // saved.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting curve (a high shelf of about +4 dB above 1.5 kHz
// and a high-pass near 38 Hz), designed for any sample rate from their analog poles.
Biquad shelf(int sampleRate)
{
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / sampleRate);
    const double q = 0.7071752369554196;
    // The linear gain of the shelf at the top, about 1.585; at 0 Hz the coefficients below give
    // exactly 1.
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int sampleRate)
{
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / sampleRate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    // The numerator sums to zero, so a constant offset adds nothing once the filter has settled.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Squares of the K-weighted signal, both channels summed.
std::vector<double> weightedPower(const Stereo& signal, int sampleRate)
{
    std::vector<double> power(signal.frames(), 0.0);
    for (const std::vector<float>* channel : {&signal.left, &signal.right}) {
        // New filters for each channel, so the right one doesn't start with the left one's
        // history.
        Biquad first = shelf(sampleRate);
        Biquad second = highPass(sampleRate);
        for (std::size_t i = 0; i < channel->size(); ++i) {
            const double y = second.next(first.next((*channel)[i]));
            power[i] += y * y;
        }
    }
    return power;
}

double lufs(double meanSquare)
{
    // A mean square of 1 gives -0.691 and 0.5 gives about -3.70.
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilence;
}

} // namespace

double integratedLoudness(const Stereo& signal, int sampleRate)
{
    const std::vector<double> power = weightedPower(signal, sampleRate);
    if (power.empty())
        return kSilence;
    // Running sums make each block one subtraction.
    std::vector<double> cumulative(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i)
        cumulative[i + 1] = cumulative[i] + power[i];
    // A signal shorter than 0.4 s becomes a single block of its own length.
    const auto block = std::min(power.size(), static_cast<std::size_t>(kBlockSeconds * sampleRate));
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(kStepSeconds * sampleRate));
    std::vector<double> blocks;
    // Frames at the end that don't fill a block are left out. One second at 44100 Hz gives blocks
    // of 17640 frames every 4410, seven in all.
    for (std::size_t start = 0; start + block <= power.size(); start += step)
        blocks.push_back((cumulative[start + block] - cumulative[start]) / static_cast<double>(block));

    // Averages power and not decibels, over the blocks strictly above the gate; 0 means that none
    // passed.
    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double z : blocks) {
            if (lufs(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(kAbsoluteGate);
    if (absolute <= 0.0)
        return kSilence;
    // A first pass of -20 LUFS sets the gate at -30. The loudest block is never below the mean, so
    // at least one block always passes here.
    return lufs(gatedMean(lufs(absolute) + kRelativeGate));
}

} // namespace factorytest
