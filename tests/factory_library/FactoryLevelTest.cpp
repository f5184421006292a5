#include "dsp/Decibels.h"
#include "tests/factory_library/EmbeddedPrograms.h"
#include "tests/factory_library/Loudness.h"
#include "tests/factory_library/MaterialRender.h"
#include "tests/factory_library/PresetSources.h"
#include "tests/factory_library/SignalMeasures.h"
#include "tests/factory_library/TruePeak.h"
#include "tests/factory_library/TuningReport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// Every factory preset over the four kinds of material at both common sample rates: what
// a musician stepping through the library hears must neither clip nor jump in loudness.
// For tuning presets: ZX_LEVEL_REPORT=1 prints every measure, ZX_LEVEL_PRESETS=<name>
// renders only the named presets (several separated by '|').
namespace factorytest {
namespace {

using DemoSignal::Material;

// Peaks within a hair of full scale: what a host meter shows as clipping.
constexpr double kSamplePeakDb = -0.3;
constexpr double kTruePeakDb = 0.0;
// A preset may change the loudness of what it is not meant for by no more than this, and
// of what it is meant for by no more than kMeantChangeLu.
constexpr double kChangeLu = 6.0;
constexpr double kMeantChangeLu = 3.0;
constexpr double kDcDb = -60.0;

// A preset that cannot keep a bound on a material for what it does, and why. Most are
// band or resonance presets over material that has little in their band: the drum loop's
// loudness is its kick, the voice's is below 1 kHz, the pad's harmonics fill the mids.
struct LevelException {
    const char* preset;
    Material material;
    double changeLu; // the change allowed instead
    double dcDb;     // the DC allowed instead, 0 where the bound holds
    const char* reason;
};

constexpr const char* kKickLed = "its band lies above the kick that carries the loop's loudness";
constexpr const char* kVoiceBody = "it removes the voice's fundamental and first formant, which carry its loudness";
constexpr const char* kChordMids = "its resonance rings every harmonic of a dense chord";
// The effect has no DC blocker after its last stages: what a drive, crusher or limiter
// there makes of an asymmetric waveform stays in the output.
constexpr const char* kLateDc = "drive after the filters leaves DC on asymmetric waveforms; no stage after it removes DC";

const LevelException kExceptions[] = {
    {"Acid Squelch", Material::kBass, 0.0, -40.0, kLateDc},
    {"Acid Squelch", Material::kSpeech, 0.0, -50.0, kLateDc},
    {"Band Focus", Material::kDrums, 8.0, 0.0, kKickLed},
    {"Broken Speaker", Material::kBass, 0.0, -54.0, kLateDc},
    {"Broken Speaker", Material::kPad, 0.0, -57.0, kLateDc},
    {"Clear the Low Mids", Material::kSpeech, 8.0, 0.0, kVoiceBody},
    {"Distant AM Radio", Material::kDrums, 9.0, 0.0, kKickLed},
    {"Distant AM Radio", Material::kSpeech, 4.0, 0.0, "its band starts at 300 Hz, above the voice's fundamental"},
    {"Fast Release Loudness", Material::kBass, 0.0, -44.0,
     "the limiter's gain follows the bass line's cycles and leaves DC; no stage after it removes DC"},
    {"Guitar Quack", Material::kDrums, 6.5, 0.0, kKickLed},
    {"Metallic Resonator", Material::kSpeech, 17.5, 0.0, "two narrow peaks at 3.5 and 4 kHz keep only the voice's hiss"},
    {"Narrow Mid Band", Material::kDrums, 23.0, 0.0, kKickLed},
    {"Post-Filter Fuzz", Material::kPad, 0.0, -45.0, kLateDc},
    {"Quarter-Note Sidechain Pump", Material::kBass, 0.0, -50.0,
     "the high-pass leaps every quarter note and each leap leaves a slow step"},
    {"Quarter-Note Sidechain Pump", Material::kPad, 0.0, -52.0,
     "the high-pass leaps every quarter note and each leap leaves a slow step"},
    {"Resonant Low Body", Material::kPad, 6.5, 0.0, kChordMids},
    {"Resonant Low Body", Material::kSpeech, 8.5, 0.0, "its 250 Hz body lifts a voice's fundamental as it does a kick's"},
    {"Rising Band Follower", Material::kSpeech, 8.0, 0.0, "its band stays below the voice's presence"},
    {"Roaming Band", Material::kDrums, 7.0, 0.0, kKickLed},
    {"Robot Voice", Material::kSpeech, 4.0, 0.0, "the ring modulator leaves none of the voice's spectrum in place"},
    {"Sixteenth Triplet Shuffle", Material::kBass, 6.5, 0.0, "its high-pass shuffles above the bass line"},
    {"Sixteenth Triplet Shuffle", Material::kSpeech, 7.5, 0.0, kVoiceBody},
    {"Slow High-Pass Drift", Material::kSpeech, 6.5, 0.0, kVoiceBody},
    {"Talking Vowel Morph", Material::kDrums, 14.0, 0.0, kKickLed},
    {"Telephone Line", Material::kDrums, 7.0, 0.0, kKickLed},
    {"Twin Peaks Band", Material::kSpeech, 8.0, 0.0, kVoiceBody},
    {"Vocal Formant Follower", Material::kDrums, 4.5, 0.0, kKickLed},
    {"Vocal Formant Follower", Material::kPad, 8.0, 0.0, kChordMids},
    {"Vowel Ah", Material::kPad, 8.5, 0.0, kChordMids},
    {"Vowel Ee", Material::kDrums, 8.5, 0.0, kKickLed},
    {"Vowel Oo", Material::kDrums, 14.0, 0.0, kKickLed},
    {"Walkie-Talkie", Material::kSpeech, 5.5, 0.0, "its steep 400 Hz high-pass takes the voice's body"},
};

const LevelException* exceptionFor(const std::string& preset, Material material)
{
    for (const LevelException& e : kExceptions) {
        if (preset == e.preset && material == e.material)
            return &e;
    }
    return nullptr;
}

struct MaterialCase {
    Material material;
    int sampleRate;
};

void PrintTo(const MaterialCase& c, std::ostream* out)
{
    *out << DemoSignal::materialName(c.material) << " at " << c.sampleRate << " Hz";
}

std::string caseName(const ::testing::TestParamInfo<MaterialCase>& info)
{
    return std::string(DemoSignal::materialName(info.param.material)) + std::to_string(info.param.sampleRate);
}

// The sanitizer build runs the effect many times slower: there each case renders a
// quarter of the presets, so that every preset still meets two materials, one at each rate.
bool sharedOut(std::size_t presetIndex, const MaterialCase& c)
{
#if defined(ZX_SANITIZE)
    const auto material = static_cast<std::size_t>(c.material);
    const std::size_t rate = c.sampleRate == 44100 ? 0 : 1;
    return presetIndex % 4 != (material + rate) % 4;
#else
    (void)presetIndex;
    (void)c;
    return false;
#endif
}

bool selected(const PresetSource& source)
{
    const char* only = std::getenv("ZX_LEVEL_PRESETS");
    if (!only)
        return true;
    const std::string names = std::string("|") + only + "|";
    return names.find("|" + source.preset.name + "|") != std::string::npos;
}

class FactoryLevels : public ::testing::TestWithParam<MaterialCase> {
protected:
    zxtest::IsolatedHome home;
    EmbeddedPrograms programs;
};

TEST_P(FactoryLevels, NoPresetClipsJumpsInLoudnessOrLeavesDc)
{
    const MaterialCase c = GetParam();
    std::vector<PresetSource> sources;
    std::string error;
    ASSERT_TRUE(readPresetSources(presetFolder(), sources, error)) << error;
    const Stereo input = materialAt(c.material, c.sampleRate, kMaterialPeakDb);
    const double inputLoudness = integratedLoudness(input, c.sampleRate);
    const bool report = tuningReportWanted();

    for (std::size_t index = 0; index < sources.size(); ++index) {
        const PresetSource& source = sources[index];
        if (!selected(source) || sharedOut(index, c))
            continue;
        SCOPED_TRACE(source.entryName());
        Stereo output;
        ASSERT_TRUE(renderProgram(programs.entry(source.entryName()), input, tailFrames(c.sampleRate), output,
                                  c.sampleRate));
        const SignalMeasures m = SignalMeasures::of(output, 0, output.frames());
        ASSERT_TRUE(m.finite);
        const double peakDb = DSP::dbFromGain(std::max(m.peak, 1e-30));
        const double change = integratedLoudness(output, c.sampleRate) - inputLoudness;
        const double dcDb = DSP::dbFromGain(std::max(m.dc, 1e-30));
        const bool master = isMasterPreset(source);
        const double truePeakDb = master ? DSP::dbFromGain(std::max(truePeak(output), 1e-30)) : peakDb;
        const bool meant = meantFor(source, c.material);
        const LevelException* exception = exceptionFor(source.preset.name, c.material);
        const double bound = meant ? kMeantChangeLu : kChangeLu;
        const double allowed = exception ? std::max(bound, exception->changeLu) : bound;
        const double dcBound = exception && exception->dcDb != 0.0 ? exception->dcDb : kDcDb;
        if (report) {
            std::printf("LEVEL %-7s %d %-34s peak %6.2f tp %6.2f change %6.2f%s dc %7.1f\n",
                        DemoSignal::materialName(c.material), c.sampleRate, source.preset.name.c_str(), peakDb,
                        truePeakDb, change, meant ? "*" : " ", dcDb);
        }
        EXPECT_LE(peakDb, kSamplePeakDb) << "sample peak";
        if (master) {
            EXPECT_LE(truePeakDb, kTruePeakDb) << "true peak of a master preset";
        }
        EXPECT_LE(std::fabs(change), allowed) << "loudness change" << (meant ? " on the material it is for" : "")
                                              << (exception ? std::string(" (") + exception->reason + ")" : "");
        EXPECT_LT(dcDb, dcBound) << "DC offset" << (exception ? std::string(" (") + exception->reason + ")" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(FourMaterialsTwoRates, FactoryLevels,
                         ::testing::Values(MaterialCase{Material::kDrums, 44100}, MaterialCase{Material::kBass, 44100},
                                           MaterialCase{Material::kPad, 44100}, MaterialCase{Material::kSpeech, 44100},
                                           MaterialCase{Material::kDrums, 48000}, MaterialCase{Material::kBass, 48000},
                                           MaterialCase{Material::kPad, 48000}, MaterialCase{Material::kSpeech, 48000}),
                         caseName);

} // namespace
} // namespace factorytest
