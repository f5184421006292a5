/*
 * Turns a tone into a list of crossing times, the times into pitch readings in cents, and the
 * readings into a depth and a rate. The nominal frequency shifts all readings by the same amount,
 * so it affects neither result.
 */
#include "tests/factory_library/PitchTrack.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace factorytest {

namespace {

// Crossings of the mean closer than this share of the swing are noise, not a turn.
constexpr double kHysteresis = 0.25;

std::vector<double> upwardCrossings(const std::vector<float>& x, std::size_t from)
{
    std::vector<double> times;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < x.size(); ++i) {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            const double a = x[i - 1];
            const double b = x[i];
            // Linear interpolation between the two samples: -0.25 followed by 0.75 crosses a
            // quarter of a sample after i - 1. The divisor cannot be zero, as a is negative and b
            // is not.
            times.push_back(static_cast<double>(i - 1) + a / (a - b));
        }
    }
    return times;
}

} // namespace

PitchMovement pitchMovement(const std::vector<float>& channel, int sampleRate, double nominalHz, double fromSecond)
{
    const std::vector<double> crossings =
        upwardCrossings(channel, static_cast<std::size_t>(std::max(0.0, fromSecond) * sampleRate));
    std::vector<double> cents;
    std::vector<double> times;
    for (std::size_t i = 3; i < crossings.size(); ++i) {
        // Crossings 300 frames apart over three cycles at 44100 Hz read 441 Hz, about 3.9 cents
        // above 440.
        const double hz = 3.0 * sampleRate / (crossings[i] - crossings[i - 3]);
        cents.push_back(1200.0 * std::log2(hz / nominalHz));
        times.push_back(crossings[i] / sampleRate);
    }
    PitchMovement movement;
    if (cents.size() < 2)
        return movement;
    const auto [low, high] = std::minmax_element(cents.begin(), cents.end());
    movement.depthCents = (*high - *low) / 2.0;
    const double mean = (*high + *low) / 2.0;
    const double band = kHysteresis * movement.depthCents;
    int turns = 0;
    int side = 0;
    for (double c : cents) {
        // Inside the band the last side is kept, so jitter around the mean adds no turns. Readings
        // from -10 to 10 cents need to pass 2.5 on the far side to count.
        const int now = c > mean + band ? 1 : (c < mean - band ? -1 : side);
        if (side != 0 && now != side)
            ++turns;
        side = now;
    }
    const double span = times.back() - times.front();
    // A full swing has two turns, so 10 turns in one second make 5 Hz.
    movement.rateHz = span > 0.0 ? turns / (2.0 * span) : 0.0;
    return movement;
}

} // namespace factorytest
