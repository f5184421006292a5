/*
 * Builds two channels sample by sample, adding detuned sines to a decaying noise burst and scaling
 * the sum by a fade at both ends. Each frame draws one noise value that both channels share, so
 * they differ only in detune and burst level. Every other term is computed from the time t alone.
 */
#include "tools/demo-signal/DemoSignal.h"

#include "tools/demo-signal/Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DemoSignal {

namespace {

constexpr double kChord[] = {220.0, 261.63, 329.63, 440.0};
constexpr double kDetuneCents = 4.0;
constexpr double kChordLevel = 0.07;
constexpr double kBurstLevel = 0.22;
constexpr double kBurstPeriodSeconds = 0.5;
constexpr double kBurstDecaySeconds = 0.012;
constexpr double kBurstLengthSeconds = 0.06;
constexpr double kFadeSeconds = 0.02;

double chordSample(double t, int channel)
{
    // 1200 cents make an octave, so 4 cents is a ratio of about 1.0023: 440 Hz becomes about
    // 438.98 on channel 0 and 441.02 on channel 1.
    const double detune = std::pow(2.0, (channel == 0 ? -kDetuneCents : kDetuneCents) / 1200.0);
    double sum = 0.0;
    for (double frequency : kChord)
        sum += std::sin(2.0 * std::numbers::pi * frequency * detune * t);
    return kChordLevel * sum;
}

// Level of the burst heard at time t in this channel (bursts alternate sides).
double burstEnvelope(double t, int channel)
{
    const auto index = static_cast<long>(t / kBurstPeriodSeconds);
    const double since = t - static_cast<double>(index) * kBurstPeriodSeconds;
    if (since > kBurstLengthSeconds)
        return 0.0;
    // At t = 0.51 the index is 1, so channel 1 gets the full burst and channel 0 gets 0.35 of it.
    const double pan = (index % 2 == channel) ? 1.0 : 0.35;
    return kBurstLevel * pan * std::exp(-since / kBurstDecaySeconds);
}

double fade(double t, double seconds)
{
    // At t = 0.01 the gain is 0.5; a signal shorter than 0.04 s never reaches 1.
    return std::clamp(std::min(t, seconds - t) / kFadeSeconds, 0.0, 1.0);
}

} // namespace

std::vector<std::vector<float>> makeDemoSignal(int sampleRate, double seconds)
{
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds * sampleRate));
    std::vector<std::vector<float>> channels(2, std::vector<float>(frames));
    Noise noise;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const float burst = noise.next();
        for (int c = 0; c < 2; ++c) {
            const double sample = chordSample(t, c) + burstEnvelope(t, c) * burst;
            channels[static_cast<std::size_t>(c)][i] = static_cast<float>(sample * fade(t, seconds));
        }
    }
    return channels;
}

} // namespace DemoSignal
