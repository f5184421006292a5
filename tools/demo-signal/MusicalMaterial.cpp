/*
 * Synthesises one of four materials into two channels of equal length. makeMaterial allocates the
 * buffers, one generator overwrites them at whatever level its sums reach, and finish then
 * filters, fades, centres and scales them, so the final level is decided there alone. Oscillators,
 * filters and noise sources are locals of the generators, which keeps calls independent of each
 * other. Within a call they carry state from sample to sample, so samples must be made in time
 * order.
 */
#include "tools/demo-signal/MusicalMaterial.h"

#include "tools/demo-signal/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace DemoSignal {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kBeatSeconds = 0.5; // 120 BPM
constexpr double kEighthSeconds = kBeatSeconds / 2.0;
constexpr double kEdgeFadeSeconds = 0.005;
constexpr double kSubsonicHz = 20.0;

using Channels = std::vector<std::vector<float>>;

// A sawtooth with its step smoothed by a polynomial, so it aliases little.
class Sawtooth {
public:
    double next(double hz, double sampleRate) noexcept
    {
        // The step is a fraction of a cycle. It must stay below 0.5, or the two smoothed zones
        // below would overlap.
        const double dt = hz / sampleRate;
        double value = 2.0 * phase_ - 1.0;
        // Just after the wrap the ramp is pulled towards the middle of its jump: at phase 0 the
        // raw value is -1 and the correction -1, which gives 0. The other branch approaches the
        // same 0 from the end of the cycle.
        if (phase_ < dt) {
            const double x = phase_ / dt;
            value -= x + x - x * x - 1.0;
        } else if (phase_ > 1.0 - dt) {
            const double x = (phase_ - 1.0) / dt;
            value -= x * x + x + x + 1.0;
        }
        // Subtracting 1 instead of resetting to 0 keeps the fraction of a step past the wrap, so
        // periods that are not a whole number of samples keep their pitch.
        phase_ += dt;
        if (phase_ >= 1.0)
            phase_ -= 1.0;
        return value;
    }

    explicit Sawtooth(double phase = 0.0) noexcept : phase_(phase) {}

private:
    double phase_;
};

// A low-pass whose output moves a fixed fraction of the way to its input at each sample, starting
// from 0. At 2500 Hz and 44100 samples a second the fraction is about 0.30.
class OnePole {
public:
    OnePole(double hz, double sampleRate) noexcept : a_(1.0 - std::exp(-kTwoPi * hz / sampleRate)) {}
    double next(double x) noexcept { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0.0;
};

// A two-pole resonance at a frequency that may move, with a fixed bandwidth.
class Resonator {
public:
    double next(double x, double hz, double bandwidthHz, double sampleRate) noexcept
    {
        // The pole radius: a positive bandwidth keeps it below 1, so the ringing dies away. 80 Hz
        // at 44100 gives about 0.9943, and a wider band decays faster.
        const double r = std::exp(-std::numbers::pi * bandwidthHz / sampleRate);
        const double theta = kTwoPi * hz / sampleRate;
        const double y = (1.0 - r) * x + 2.0 * r * std::cos(theta) * y1_ - r * r * y2_;
        // The older output must be saved before y1_ is overwritten.
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double y1_ = 0.0;
    double y2_ = 0.0;
};

// Seconds since the latest hit of a pattern that starts at offset and repeats every period. With
// period 1 and offset 0.5, t = 1.7 gives 0.2. Before the first hit the answer is a huge time, at
// which the callers' exponential decays are zero.
double since(double t, double period, double offset) noexcept
{
    const double shifted = t - offset;
    return shifted < 0.0 ? 1e9 : std::fmod(shifted, period);
}

void drums(Channels& out, int sampleRate)
{
    // Separate seeds keep the snare and the hats from playing the same noise in step.
    Noise snareNoise(0x1234567u);
    Noise hatNoise(0x7654321u);
    double previousHat = 0.0;
    for (std::size_t i = 0; i < out[0].size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Kick: a sine falling from 150 Hz to 50 Hz on one and three.
        const double k = since(t, 2.0 * kBeatSeconds, 0.0);
        // This is the integral over k of the frequency 50 + 100 * exp(-k / 0.03). Multiplying the
        // falling frequency by k instead would bend the pitch wrongly.
        const double kickPhase = kTwoPi * (50.0 * k + 100.0 * 0.03 * (1.0 - std::exp(-k / 0.03)));
        const double kick = std::sin(kickPhase) * std::exp(-k / 0.18);
        // Snare: a noise burst over a 190 Hz body on two and four.
        const double s = since(t, 2.0 * kBeatSeconds, kBeatSeconds);
        const double snare = (0.55 * snareNoise.next() + 0.45 * std::sin(kTwoPi * 190.0 * s)) * std::exp(-s / 0.08);
        // Hats: differenced noise, short, on every eighth, the offbeats louder.
        const double h = since(t, kEighthSeconds, 0.0);
        const double white = hatNoise.next();
        const double offbeat = std::fmod(t, kBeatSeconds) >= kEighthSeconds ? 1.0 : 0.6;
        // The difference of neighbouring noise values weakens the low frequencies and leaves the
        // bright part. previousHat may be updated only after this line has used it.
        const double hat = (white - previousHat) * std::exp(-h / 0.025) * offbeat;
        previousHat = white;
        out[0][i] = static_cast<float>(kick + snare + 0.5 * hat);
        out[1][i] = static_cast<float>(kick + snare + 0.4 * hat);
    }
}

void bass(Channels& out, int sampleRate)
{
    static constexpr std::array<double, 8> kLine = {55.0, 55.0, 110.0, 55.0, 65.41, 55.0, 49.0, 82.41};
    Sawtooth saw;
    OnePole soften(2500.0, sampleRate);
    for (std::size_t i = 0; i < out[0].size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The line repeats every eight eighths, or 2 seconds: t = 2.3 falls in eighth 9, which
        // wraps to entry 1.
        const auto note = static_cast<std::size_t>(t / kEighthSeconds) % kLine.size();
        const double inNote = std::fmod(t, kEighthSeconds);
        // Opens over 3 ms and is closed from 0.23 s on, 20 ms before the next note, so the pitch
        // changes in silence. At 0.2225 s it is half closed.
        const double gate = std::clamp(std::min(inNote / 0.003, (0.23 - inNote) / 0.015), 0.0, 1.0);
        const double decay = 0.6 + 0.4 * std::exp(-inNote / 0.08);
        // The oscillator and filter run on through the gaps; gating after the filter keeps its
        // memory from smearing the gate's edges.
        const double value = soften.next(saw.next(kLine[note], sampleRate)) * gate * decay;
        out[0][i] = out[1][i] = static_cast<float>(value);
    }
}

void pad(Channels& out, int sampleRate)
{
    static constexpr std::array<double, 4> kChord = {220.0, 261.63, 329.63, 392.0};
    static constexpr std::array<double, 2> kDetuneCents = {-7.0, 6.0};
    for (std::size_t c = 0; c < 2; ++c) {
        // Two voices for each chord note. The spread starting phases keep the eight steps from
        // falling together at the first sample.
        std::array<Sawtooth, 8> voices = {Sawtooth(0.0),  Sawtooth(0.31), Sawtooth(0.57), Sawtooth(0.12),
                                          Sawtooth(0.83), Sawtooth(0.44), Sawtooth(0.69), Sawtooth(0.25)};
        // Two equal one-pole stages in series fall off twice as steeply as one.
        OnePole first(3000.0, sampleRate);
        OnePole second(3000.0, sampleRate);
        for (std::size_t i = 0; i < out[c].size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            double sum = 0.0;
            for (std::size_t v = 0; v < voices.size(); ++v) {
                // Adding c swaps the detuning between the channels: voice 0 is 7 cents flat on the
                // left and 6 cents sharp on the right, and voice 1 the reverse. This gives the pad
                // its width.
                const double cents = kDetuneCents[(v + c) % 2];
                sum += voices[v].next(kChord[v / 2] * std::pow(2.0, cents / 1200.0), sampleRate);
            }
            const double swell = std::min(1.0, t / 0.25);
            out[c][i] = static_cast<float>(second.next(first.next(sum)) * swell);
        }
    }
}

struct Vowel {
    double f1, f2, f3;
};

// A sawtooth, darkened by tilt, feeds three resonators side by side, whose weighted sum is shaped
// by an envelope for each syllable. Both channels get the same samples.
void speech(Channels& out, int sampleRate)
{
    static constexpr std::array<Vowel, 5> kVowels = {
        {{730, 1090, 2440}, {270, 2290, 3010}, {570, 840, 2410}, {530, 1840, 2480}, {300, 870, 2240}}};
    static constexpr double kSyllableSeconds = 0.22;
    static constexpr std::size_t kSyllablesPerPhrase = 6; // then a pause as long as one
    Sawtooth glottis;
    OnePole tilt(400.0, sampleRate);
    std::array<Resonator, 3> formants;
    // These filters smooth the formant frequencies, not the sound: each vowel's targets are
    // reached with a time constant of about 4 ms instead of a jump. They start at 0 Hz, so the
    // first vowel sweeps up.
    std::array<OnePole, 3> glide = {OnePole(40.0, sampleRate), OnePole(40.0, sampleRate), OnePole(40.0, sampleRate)};
    Noise breath(0x0BADF00Du);
    // Runs once in every frame, fed with zero outside the hisses, so that its ringing dies out
    // instead of freezing until the next one.
    Resonator hiss;
    for (std::size_t i = 0; i < out[0].size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const auto syllable = static_cast<std::size_t>(t / kSyllableSeconds);
        const double inSyllable = std::fmod(t, kSyllableSeconds) / kSyllableSeconds;
        // Of every seven syllables, 0 to 5 sound and 6 is silent.
        const bool pause = syllable % (kSyllablesPerPhrase + 1) == kSyllablesPerPhrase;
        // Steps of three through five vowels give the order 0, 3, 1, 4, 2, so each is heard once
        // before any repeats.
        const Vowel& vowel = kVowels[(syllable * 3) % kVowels.size()];
        const double f0 = 125.0 * (1.0 + 0.12 * std::sin(kTwoPi * 0.6 * t)) * (1.0 - 0.08 * inSyllable);
        const double source = tilt.next(glottis.next(f0, sampleRate));
        const double f1 = glide[0].next(vowel.f1);
        const double f2 = glide[1].next(vowel.f2);
        const double f3 = glide[2].next(vowel.f3);
        const double voiced = formants[0].next(source, f1, 80.0, sampleRate)
            + 0.6 * formants[1].next(source, f2, 100.0, sampleRate)
            + 0.35 * formants[2].next(source, f3, 130.0, sampleRate);
        // inSyllable stays in 0 to 1, where the sine is not negative, as pow needs with a
        // fractional exponent. The power 0.7 widens the hump: 0.31 becomes about 0.44.
        const double envelope = pause ? 0.0 : std::pow(std::sin(std::numbers::pi * inSyllable), 0.7);
        // Every third syllable starts with a short hiss, as of an "s".
        const double fricative = (syllable % 3 == 1 && !pause && inSyllable < 0.2)
            ? hiss.next(breath.next(), 5500.0, 2500.0, sampleRate) * (1.0 - inSyllable / 0.2)
            : hiss.next(0.0, 5500.0, 2500.0, sampleRate);
        const auto value = static_cast<float>(voiced * envelope + 0.5 * fricative);
        out[0][i] = out[1][i] = value;
    }
}

// A 12 dB high-pass at 20 Hz, as a recording chain has: the notes and hits start at any
// point of their cycle, and the steps this leaves would read as DC wherever a preset
// changes the level in time.
void removeSubsonics(std::vector<float>& channel, int sampleRate)
{
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // lands on 20 Hz; the sqrt2 terms give the Butterworth damping.
    const double k = std::tan(std::numbers::pi * kSubsonicHz / sampleRate);
    const double norm = 1.0 / (1.0 + std::numbers::sqrt2 * k + k * k);
    const double a1 = 2.0 * (k * k - 1.0) * norm;
    const double a2 = (1.0 - std::numbers::sqrt2 * k + k * k) * norm;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (float& sample : channel) {
        const double x = sample;
        // The weights 1, -2, 1 add up to 0, so a constant input contributes nothing once the first
        // two samples have passed.
        const double y = norm * (x - 2.0 * x1 + x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        sample = static_cast<float>(y);
    }
}

// High-passed, edges faded, each channel's mean removed, then both scaled together to
// the peak.
void finish(Channels& out, int sampleRate, double peakDb)
{
    const double fadeFrames = kEdgeFadeSeconds * sampleRate;
    double peak = 0.0;
    // The order matters: the fade changes the mean, so the mean is taken after it, and subtracting
    // the mean changes the peak, so the peak is measured last.
    for (auto& channel : out) {
        removeSubsonics(channel, sampleRate);
        const std::size_t n = channel.size();
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // Distance to the nearer end, so the first and last samples are multiplied by 0. An
            // empty channel never enters the loop, which keeps n - 1 from wrapping around.
            const double edge = std::min(static_cast<double>(i), static_cast<double>(n - 1 - i));
            channel[i] = static_cast<float>(channel[i] * std::min(1.0, edge / fadeFrames));
            sum += channel[i];
        }
        const double mean = n ? sum / static_cast<double>(n) : 0.0;
        for (float& x : channel) {
            x = static_cast<float>(x - mean);
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
        }
    }
    // Silent or empty material has no peak to divide by and is left as it is.
    if (peak <= 0.0)
        return;
    // One factor for both channels keeps their balance: with peakDb at -6 and a peak of 2, it is
    // about 0.25.
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (auto& channel : out) {
        for (float& x : channel)
            x = static_cast<float>(x * scale);
    }
}

} // namespace

const char* materialName(Material material) noexcept
{
    switch (material) {
    case Material::kDrums:
        return "drums";
    case Material::kBass:
        return "bass";
    case Material::kPad:
        return "pad";
    case Material::kSpeech:
        return "speech";
    }
    return "";
}

std::vector<std::vector<float>> makeMaterial(Material material, int sampleRate, double seconds, double peakDb)
{
    // The clamp comes before the cast because a negative value has no defined conversion to an
    // unsigned type.
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds * sampleRate));
    Channels out(2, std::vector<float>(frames, 0.0f));
    switch (material) {
    case Material::kDrums:
        drums(out, sampleRate);
        break;
    case Material::kBass:
        bass(out, sampleRate);
        break;
    case Material::kPad:
        pad(out, sampleRate);
        break;
    case Material::kSpeech:
        speech(out, sampleRate);
        break;
    }
    finish(out, sampleRate, peakDb);
    return out;
}

} // namespace DemoSignal
