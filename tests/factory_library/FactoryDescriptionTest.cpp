#include "dsp/Decibels.h"
#include "tests/factory_library/PitchTrack.h"
#include "tests/factory_library/PresetRender.h"
#include "tests/factory_library/PresetSources.h"
#include "tests/factory_library/TuningReport.h"
#include "tests/support/TempDir.h"
#include "tools/demo-signal/MusicalMaterial.h"
#include "tools/demo-signal/Noise.h"
#include "tools/preset-compiler/PresetCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

// What the descriptions promise, measured where they name something a listener can
// check: the depth and rate of a vibrato, a lift or a peak in a band, the direction and
// timing of a movement, what is left of quiet material.
namespace factorytest {
namespace {

constexpr int kRate = 44100;

class FactoryDescriptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(readPresetSources(presetFolder(), sources, error)) << error;
    }

    const PresetSource* find(const std::string& name) const
    {
        for (const PresetSource& s : sources) {
            if (s.preset.name == name)
                return &s;
        }
        return nullptr;
    }

    // The preset, with `changes` applied on top, over `input`.
    Stereo render(const std::string& name, const Stereo& input, const std::vector<PresetSetting>& changes = {})
    {
        const PresetSource* source = find(name);
        EXPECT_NE(source, nullptr) << name;
        if (!source)
            return {};
        PresetText preset = source->preset;
        for (const PresetSetting& change : changes) {
            const auto it = std::find_if(preset.settings.begin(), preset.settings.end(),
                                         [&](const PresetSetting& s) { return s.identifier == change.identifier; });
            if (it == preset.settings.end())
                preset.settings.push_back(change);
            else
                it->value = change.value;
        }
        std::vector<unsigned char> chunk;
        std::string error;
        EXPECT_TRUE(compilePreset(preset, chunk, error)) << name << ": " << error;
        Stereo output;
        EXPECT_TRUE(renderChunk(chunk, input, 0, output, kRate)) << name;
        return output;
    }

    zxtest::IsolatedHome home;
    std::vector<PresetSource> sources;
};

Stereo sine(double hz, double levelDb, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    const double amplitude = DSP::gainFromDb(levelDb);
    Stereo s{std::vector<float>(frames), std::vector<float>(frames)};
    for (std::size_t i = 0; i < frames; ++i)
        s.left[i] = s.right[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return s;
}

struct VibratoCase {
    const char* preset;
    double levelDb;
    double minDepthCents, maxDepthCents;
    double minRateHz, maxRateHz;
    bool blended; // measured on the modulated copy alone: a blend's phase beats read as jumps
};

constexpr double kToneHz = 440.0;
constexpr double kToneSeconds = 4.0;
constexpr double kSettleSeconds = 0.5;
constexpr double kQuietDb = -40.0;
constexpr double kLoudDb = -6.0;
constexpr double kAnyRate = 100.0;

const VibratoCase kVibratoCases[] = {
    // "a slow, shallow vibrato at half mix for a soft chorus"
    {"Gentle Chorus", -12.0, 5.0, 30.0, 0.3, 1.5, true},
    // "a fast, deep frequency modulation ... shimmering warble"
    {"Vibrato Shimmer", -12.0, 200.0, 1000.0, 4.0, 10.0, true},
    // "a deep, fully wet vibrato at 3 Hz"
    {"Seasick Vibrato", -12.0, 100.0, 1000.0, 2.7, 3.3, false},
    // "louder notes ... bring a deeper vibrato; quiet ones stay straight"
    {"Envelope Vibrato Depth", kQuietDb, 0.0, 15.0, 0.0, kAnyRate, false},
    {"Envelope Vibrato Depth", kLoudDb, 60.0, 1000.0, 2.0, 8.0, false},
    // "a fast vibrato that slows down as louder notes open the low-pass"
    {"Envelope-Slowed Vibrato", kQuietDb, 30.0, 1000.0, 5.5, 10.0, false},
    {"Envelope-Slowed Vibrato", kLoudDb, 30.0, 1000.0, 2.0, 5.0, false},
    // "a slow pitch drift"
    {"Distant AM Radio", -12.0, 10.0, 60.0, 0.0, 0.6, false},
    // "a 5 Hz vibrato"
    {"Ring and Vibrato Warble", -12.0, 30.0, 1000.0, 4.5, 5.5, false},
};

TEST_F(FactoryDescriptions, VibratosHaveTheDepthAndRateTheyDescribe)
{
    for (const VibratoCase& c : kVibratoCases) {
        SCOPED_TRACE(std::string(c.preset) + " at " + std::to_string(c.levelDb) + " dBFS");
        std::vector<PresetSetting> changes;
        if (c.blended)
            changes.push_back({"kDryWetMix", 1.0f, 0});
        const Stereo output = render(c.preset, sine(kToneHz, c.levelDb, kToneSeconds), changes);
        const PitchMovement m = pitchMovement(output.left, kRate, kToneHz, kSettleSeconds);
        if (tuningReportWanted())
            std::printf("PITCH %-26s %6.1f dB depth %7.1f cents rate %5.2f Hz\n", c.preset, c.levelDb, m.depthCents,
                        m.rateHz);
        EXPECT_GE(m.depthCents, c.minDepthCents);
        EXPECT_LE(m.depthCents, c.maxDepthCents);
        EXPECT_GE(m.rateHz, c.minRateHz);
        EXPECT_LE(m.rateHz, c.maxRateHz);
    }
}

double rmsOf(const std::vector<float>& x, std::size_t begin)
{
    double sum = 0.0;
    for (std::size_t i = begin; i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, x.size() - begin)));
}

// Quiet enough that no limiter acts.
constexpr double kProbeDb = -30.0;
constexpr double kProbeSeconds = 0.6;

struct BandCase {
    const char* preset;
    const char* promise;
    double hz;
    double referenceHz;
    double leastLiftDb; // of hz over referenceHz
};

const BandCase kBandCases[] = {
    {"Honky Mid Push", "pushes the mids over the lows", 800.0, 100.0, 4.0},
    {"Honky Mid Push", "pushes the mids over the top", 800.0, 8000.0, 4.0},
    {"Twin Peaks Band", "peaks at the lower edge", 600.0, 1100.0, 3.0},
    {"Twin Peaks Band", "peaks at the upper edge", 2000.0, 1100.0, 3.0},
    {"Low-Mid Warmth", "lifts the low mids over the top", 200.0, 2000.0, 2.0},
    {"Presence Bump", "lifts the presence", 4000.0, 1000.0, 2.0},
};

TEST_F(FactoryDescriptions, BandsLiftWhereTheDescriptionSays)
{
    const auto gainDb = [&](const char* preset, double hz) {
        const Stereo input = sine(hz, kProbeDb, kProbeSeconds);
        const Stereo output = render(preset, input);
        const auto settled = input.frames() / 2;
        return DSP::dbFromGain(std::max(rmsOf(output.left, settled), 1e-30) / rmsOf(input.left, settled));
    };
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.promise);
        const double lift = gainDb(c.preset, c.hz) - gainDb(c.preset, c.referenceHz);
        if (tuningReportWanted())
            std::printf("BAND %-22s %6.0f Hz over %6.0f Hz: %5.1f dB\n", c.preset, c.hz, c.referenceHz, lift);
        EXPECT_GE(lift, c.leastLiftDb);
    }
    // A push is a lift, not only a band-pass.
    EXPECT_GT(gainDb("Honky Mid Push", 800.0), 1.0);
}

// Amplitude of the component at `hz` in frames [begin, end), by projection.
double toneAmplitude(const std::vector<float>& x, double hz, std::size_t begin, std::size_t end)
{
    double c = 0.0;
    double s = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * i / kRate;
        c += x[i] * std::cos(phase);
        s += x[i] * std::sin(phase);
    }
    return 2.0 * std::hypot(c, s) / static_cast<double>(end - begin);
}

// A steady 2 kHz tone under the low-pass, with a loud noise hit on every eighth note at
// 120 BPM, as a drum loop's hats and snares come.
constexpr double kHitSeconds = 0.25;

Stereo toneWithHits()
{
    constexpr double kSeconds = 3.0;
    Stereo s = sine(2000.0, -30.0, kSeconds);
    DemoSignal::Noise hits(99);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double noise = hits.next();
        const double since = std::fmod(static_cast<double>(i) / kRate, kHitSeconds);
        const auto hit = static_cast<float>(0.5 * noise * std::exp(-since / 0.01));
        s.left[i] += hit;
        s.right[i] += hit;
    }
    return s;
}

TEST_F(FactoryDescriptions, HitDarkenerDarkensTheHitsAndRecoversBetweenThem)
{
    const Stereo output = render("Hit Darkener", toneWithHits());
    const auto frame = [](double second) { return static_cast<std::size_t>(second * kRate); };
    // Just after a hit has died away, and just before the next.
    const double hit = 8 * kHitSeconds;
    const double during = toneAmplitude(output.left, 2000.0, frame(hit + 0.05), frame(hit + 0.09));
    const double between = toneAmplitude(output.left, 2000.0, frame(hit + 0.2), frame(hit + 0.245));
    const double open = toneAmplitude(render("Hit Darkener", sine(2000.0, -30.0, 2.0)).left, 2000.0, frame(1.8),
                                      frame(1.98));
    if (tuningReportWanted())
        std::printf("DARK during %.1f between %.1f open %.1f dB\n", DSP::dbFromGain(during),
                    DSP::dbFromGain(between), DSP::dbFromGain(open));
    EXPECT_LE(DSP::dbFromGain(during), DSP::dbFromGain(between) - 3.0) << "the hits do not darken";
    EXPECT_GE(DSP::dbFromGain(between), DSP::dbFromGain(open) - 3.0) << "the low-pass does not recover";
}

// Brightness in 20 ms frames: the energy of the signal's first difference.
std::vector<double> brightness(const Stereo& s)
{
    const auto frame = static_cast<std::size_t>(0.02 * kRate);
    std::vector<double> curve;
    for (std::size_t start = 1; start + frame <= s.frames(); start += frame) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + frame; ++i)
            sum += std::pow(double(s.left[i]) - s.left[i - 1], 2.0);
        curve.push_back(sum);
    }
    return curve;
}

// The delay in frames of `b` against `a` that lines them up best, within +-`range`.
int bestLag(const std::vector<double>& a, const std::vector<double>& b, int range)
{
    int best = 0;
    double bestScore = -1.0;
    for (int lag = -range; lag <= range; ++lag) {
        double score = 0.0;
        for (int i = range; i + range < static_cast<int>(a.size()); ++i)
            score += a[static_cast<std::size_t>(i)] * b[static_cast<std::size_t>(i + lag)];
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

TEST_F(FactoryDescriptions, BarLongSwellComesAQuarterCycleLate)
{
    // A quarter of the bar-long cycle at 120 BPM, in 20 ms frames.
    constexpr int kQuarterCycle = 25;
    const Stereo noise = [] {
        Stereo s = sine(1.0, -200.0, 6.0);
        DemoSignal::Noise white(7);
        for (std::size_t i = 0; i < s.frames(); ++i)
            s.left[i] = s.right[i] = 0.1f * white.next();
        return s;
    }();
    const std::vector<double> unshifted = brightness(render("Bar-Long Swell", noise, {{"LFO Shift", 0.0f, 0}}));
    const std::vector<double> shifted = brightness(render("Bar-Long Swell", noise));
    const int lag = bestLag(unshifted, shifted, 2 * kQuarterCycle - 1);
    if (tuningReportWanted())
        std::printf("SWELL lag %d frames\n", lag);
    EXPECT_NEAR(lag, kQuarterCycle, 3) << "the swell comes " << lag * 20 << " ms after the unshifted one";
}

// Coarse bits round quiet material to nothing; a Lo-Fi preset that does so says it.
TEST_F(FactoryDescriptions, LoFiPresetsSayWhenQuietMaterialDropsOut)
{
    constexpr double kQuietPeakDb = -40.0;
    constexpr double kDropsOutDb = -30.0; // below the input's level
    auto channels = DemoSignal::makeMaterial(DemoSignal::Material::kBass, kRate, 2.0, kQuietPeakDb);
    const Stereo input{std::move(channels[0]), std::move(channels[1])};
    const double inputRms = rmsOf(input.left, 0);
    for (const PresetSource& source : sources) {
        if (source.category != "Lo-Fi")
            continue;
        SCOPED_TRACE(source.preset.name);
        const double level = DSP::dbFromGain(std::max(rmsOf(render(source.preset.name, input).left, 0), 1e-30) / inputRms);
        const bool says = source.description.find("quiet") != std::string::npos;
        if (tuningReportWanted())
            std::printf("QUIET %-26s %7.1f dB%s\n", source.preset.name.c_str(), level, says ? " (says so)" : "");
        EXPECT_EQ(level < kDropsOutDb, says) << "a bass at " << kQuietPeakDb << " dBFS comes out " << level << " dB";
    }
}

} // namespace
} // namespace factorytest
