/*
 * Plays the demo signal through Init and every text preset and judges the results by measurement.
 * Each render is reduced to level measures of the part under the input, the same measures for the
 * last moment of the tail, and a band profile. The test collects all renders first, because the
 * closing comparison needs every pair; before that, each one is checked alone for level, peak, DC
 * offset and decay.
 */
#include "dsp/Decibels.h"
#include "tests/factory_library/EmbeddedPrograms.h"
#include "tests/factory_library/PeakBound.h"
#include "tests/factory_library/PresetRender.h"
#include "tests/factory_library/PresetSources.h"
#include "tests/factory_library/SignalMeasures.h"
#include "tests/factory_library/BandLevelProfile.h"
#include "tests/support/TempDir.h"
#include "tools/demo-signal/DemoSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace factorytest {
namespace {

// The demo signal's own length: six noise bursts over the chord, time for every LFO of
// a bar or less to run through at least one cycle.
constexpr double kExcerptSeconds = 3.0;
// How long rendering goes on past the input. Only the last 0.05 s is measured as the tail, that is
// from 1.95 s to 2 s after the input ends.
constexpr double kTailSeconds = 2.0;
constexpr double kTailWindowSeconds = 0.05;

// The demo signal sits near -20 dBFS RMS; 30 dB below it is nothing a listener keeps.
constexpr double kSilentBelowDb = -50.0;
// As linear amplitudes, -40 dB is 0.01 and -90 dB is about 0.00003.
constexpr double kDcAboveDb = -40.0;
constexpr double kTailAboveDb = -90.0;
// About three times the just noticeable level difference of 1 dB: two renders closer than
// this in level, in their averaged semitone bands and in their 46 ms third-octave frames
// are the same sound to a listener.
constexpr double kDistinctDb = 3.0;

constexpr auto kInitEntry = "presets/Init Preset.fxp";

double decibels(double linear)
{
    // The floor keeps the logarithm finite for digital silence, which then lies far below every
    // threshold here.
    return DSP::dbFromGain(std::max(linear, 1e-30));
}

// What is kept of one render; the audio itself is dropped. render() fills the entry, the measures
// and the profile, while peakBound and sustains come from the preset's source and must be set by
// the caller before expectSoundsRight().
struct Rendered {
    std::string entry;
    double peakBound = 0.0; // linear
    bool sustains = false;
    SignalMeasures body;
    SignalMeasures tail;
    BandLevelProfile profile;
};

class FactoryRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto channels = DemoSignal::makeDemoSignal(kSampleRate, kExcerptSeconds);
        input = Stereo{channels[0], channels[1]};
        tailFrames = static_cast<std::size_t>(kTailSeconds * kSampleRate);
    }

    // Returns false, leaving rendered untouched, when the program can't be rendered.
    bool render(const std::string& entry, Rendered& rendered)
    {
        Stereo output;
        if (!renderProgram(programs.entry(entry), input, tailFrames, output))
            return false;
        const std::size_t end = input.frames() + tailFrames;
        const auto window = static_cast<std::size_t>(kTailWindowSeconds * kSampleRate);
        rendered.entry = entry;
        rendered.body = SignalMeasures::of(output, 0, input.frames());
        rendered.tail = SignalMeasures::of(output, end - window, end);
        rendered.profile = BandLevelProfile::of(output, 0, input.frames());
        return true;
    }

    // Members are built in this order and destroyed in reverse, so the isolated home is in place
    // before programs is built and outlasts it.
    zxtest::IsolatedHome home;
    EmbeddedPrograms programs;
    Stereo input;
    std::size_t tailFrames = 0;
};

void expectSoundsRight(const Rendered& r)
{
    SCOPED_TRACE(r.entry);
    // A fatal failure leaves only this helper, so the remaining presets are still checked. It
    // comes first because comparisons with NaN say nothing about level.
    ASSERT_TRUE(r.body.finite && r.tail.finite) << "non-finite output";
    EXPECT_GT(decibels(r.body.rms), kSilentBelowDb) << "silent";
    EXPECT_LE(r.body.peak, r.peakBound) << "peak " << decibels(r.body.peak) << " dBFS above "
                                        << decibels(r.peakBound) << " dBFS";
    EXPECT_LT(decibels(r.body.dc), kDcAboveDb) << "DC offset";
    // A preset that sustains by design may keep sounding, but its tail must not rise above the
    // peak it had under the input. Every other preset has to fade out.
    if (r.sustains) {
        EXPECT_LE(r.tail.peak, r.body.peak) << "the sustained tail grows";
    } else {
        EXPECT_LT(decibels(r.tail.peak), kTailAboveDb) << "tail still at " << decibels(r.tail.peak) << " dBFS";
    }
}

void expectAllDistinct(const std::vector<Rendered>& renders)
{
    for (std::size_t a = 0; a < renders.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a render with itself: 133
        // renders make 8778 pairs.
        for (std::size_t b = a + 1; b < renders.size(); ++b) {
            const double distance = renders[a].profile.distanceDb(renders[b].profile);
            EXPECT_GE(distance, kDistinctDb) << renders[a].entry << " and " << renders[b].entry
                                             << " are near-copies (" << distance << " dB apart)";
        }
    }
}

TEST_F(FactoryRender, EveryPresetSoundsRightAndDiffersFromInitAndEveryOther)
{
    std::vector<PresetSource> sources;
    std::string error;
    ASSERT_TRUE(readPresetSources(presetFolder(), sources, error)) << error;
    // An empty folder would otherwise pass with Init alone.
    ASSERT_FALSE(sources.empty());

    std::vector<Rendered> renders(1);
    ASSERT_TRUE(render(kInitEntry, renders[0]));
    // Init has no PresetSource to derive a bound from, so it gets the one for a preset without the
    // limiter.
    renders[0].peakBound = peakBoundWithoutLimiter();
    for (const PresetSource& source : sources) {
        Rendered rendered;
        ASSERT_TRUE(render(source.entryName(), rendered)) << source.entryName() << " is missing or refused";
        rendered.peakBound = peakBound(source);
        // The description decides this: the lower-case word "sustains" in it exempts the preset
        // from the decay check.
        rendered.sustains = source.description.find("sustains") != std::string::npos;
        renders.push_back(std::move(rendered));
    }
    for (const Rendered& r : renders)
        expectSoundsRight(r);
    expectAllDistinct(renders);
}

} // namespace
} // namespace factorytest
