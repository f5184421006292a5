/*
 * Finds the highest level a signal reaches, including between its samples. truePeak runs
 * channelTruePeak on both channels; that takes the sample peak first, then evaluates three points
 * inside the loud gaps with filter taps that phases() builds once and shares.
 */
#include "tests/factory_library/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace factorytest {

namespace {

constexpr int kOversampling = 4;
constexpr int kHalfTaps = 12; // input samples on each side of the point read
constexpr double kNearPeak = 0.25;

using Phase = std::array<double, 2 * kHalfTaps>;

// The interpolator for the point `fraction` of a sample after tap kHalfTaps - 1, a
// Hann-windowed sinc scaled to unity gain at DC.
Phase phaseFor(double fraction)
{
    Phase taps{};
    double sum = 0.0;
    for (int k = 0; k < 2 * kHalfTaps; ++k) {
        // Distance from the point read to tap k. With a fraction of 0.25, tap 11 lies at -0.25 and
        // tap 12 at 0.75, so the point falls between those two samples.
        const double x = static_cast<double>(k - (kHalfTaps - 1)) - fraction;
        const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        // Reaches zero at a distance of 13, just beyond the outermost taps, so none of the 24 is
        // wasted on a zero weight.
        const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / (kHalfTaps + 1));
        taps[static_cast<std::size_t>(k)] = sinc * window;
        sum += taps[static_cast<std::size_t>(k)];
    }
    // The cut-off sinc does not sum to exactly one; without this step a constant signal would read
    // slightly off its level.
    for (double& tap : taps)
        tap /= sum;
    return taps;
}

const std::array<Phase, kOversampling - 1>& phases()
{
    static const std::array<Phase, kOversampling - 1> all = [] {
        std::array<Phase, kOversampling - 1> p{};
        for (int i = 1; i < kOversampling; ++i)
            p[static_cast<std::size_t>(i - 1)] = phaseFor(static_cast<double>(i) / kOversampling);
        return p;
    }();
    return all;
}

double channelTruePeak(const std::vector<float>& x)
{
    double peak = 0.0;
    for (float v : x)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    // Fixed from the sample peak before the loop, so points found later do not raise the
    // threshold. A gap is skipped only when both of its ends lie below it.
    const double near = kNearPeak * peak;
    const auto n = static_cast<std::ptrdiff_t>(x.size());
    for (std::ptrdiff_t i = 0; i + 1 < n; ++i) {
        if (std::max(std::fabs(x[static_cast<std::size_t>(i)]), std::fabs(x[static_cast<std::size_t>(i + 1)])) < near)
            continue;
        for (const Phase& taps : phases()) {
            double sum = 0.0;
            for (int k = 0; k < 2 * kHalfTaps; ++k) {
                // Signed, because the taps reach before the start: at i = 0, j runs from -11 to
                // 12. Samples outside the signal count as silence.
                const std::ptrdiff_t j = i + k - (kHalfTaps - 1);
                if (j >= 0 && j < n)
                    sum += taps[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(j)];
            }
            // A tone at a quarter of the sample rate can have samples of only 0.707, while the
            // point halfway between two of them reads close to 1.
            peak = std::max(peak, std::fabs(sum));
        }
    }
    return peak;
}

} // namespace

double truePeak(const Stereo& signal)
{
    return std::max(channelTruePeak(signal.left), channelTruePeak(signal.right));
}

} // namespace factorytest
