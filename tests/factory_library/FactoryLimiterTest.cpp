#include "dsp/Decibels.h"
#include "tests/factory_library/MaterialRender.h"
#include "tests/factory_library/PresetSources.h"
#include "tests/factory_library/TuningReport.h"
#include "tests/support/TempDir.h"
#include "tools/preset-compiler/PresetCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// The limiter presets limit: on the material they name, fed as a musician feeds it, the
// loud moments come out at least kLeastReductionDb lower than the same preset with the
// limiter switched off.
namespace factorytest {
namespace {

using DemoSignal::Material;

constexpr double kLeastReductionDb = 2.0;
constexpr double kWindowSeconds = 0.05;
// The windows that count: those whose unlimited peak is within this of the loudest.
constexpr double kLoudWindowsDb = 6.0;
// A track or a bus keeps headroom; a finished mix arrives near full scale.
constexpr double kTrackPeakDb = kMaterialPeakDb;
constexpr double kMixPeakDb = -1.0;

struct LimiterCase {
    const char* preset;
    Material material; // for a full mix, the drum loop: its peaks are what a master limits
    double feedPeakDb;
};

const LimiterCase kLimiterCases[] = {
    {"Air Bump Master", Material::kDrums, kMixPeakDb},
    {"Brickwall Drums", Material::kDrums, kTrackPeakDb},
    {"Broadcast Loudness", Material::kSpeech, kTrackPeakDb},
    {"Fast Release Loudness", Material::kDrums, kTrackPeakDb},
    {"Loud Master", Material::kDrums, kMixPeakDb},
    {"Parallel Limiter Punch", Material::kDrums, kTrackPeakDb},
    {"Pumping Limiter", Material::kDrums, kTrackPeakDb},
    {"Safety Ceiling", Material::kDrums, kMixPeakDb},
    {"Vocal Leveler", Material::kSpeech, kTrackPeakDb},
    {"Warm Master", Material::kDrums, kMixPeakDb},
};

bool compiled(const PresetText& preset, bool limiterOn, std::vector<unsigned char>& chunk, std::string& error)
{
    PresetText copy = preset;
    for (PresetSetting& setting : copy.settings) {
        if (setting.identifier == "LimiterBypass")
            setting.value = limiterOn ? 1.0f : 0.0f;
    }
    return compilePreset(copy, chunk, error);
}

std::vector<double> windowPeaks(const Stereo& s, std::size_t window)
{
    std::vector<double> peaks;
    for (std::size_t start = 0; start + window <= s.frames(); start += window) {
        double peak = 0.0;
        for (std::size_t i = start; i < start + window; ++i)
            peak = std::max({peak, static_cast<double>(std::fabs(s.left[i])), static_cast<double>(std::fabs(s.right[i]))});
        peaks.push_back(peak);
    }
    return peaks;
}

// The mean reduction in dB over the loud windows.
double reductionDb(const Stereo& unlimited, const Stereo& limited, int sampleRate)
{
    const auto window = static_cast<std::size_t>(kWindowSeconds * sampleRate);
    const std::vector<double> off = windowPeaks(unlimited, window);
    const std::vector<double> on = windowPeaks(limited, window);
    const double loudest = off.empty() ? 0.0 : *std::max_element(off.begin(), off.end());
    const double threshold = loudest * DSP::gainFromDb(-kLoudWindowsDb);
    double sum = 0.0;
    int count = 0;
    for (std::size_t w = 0; w < off.size() && w < on.size(); ++w) {
        if (off[w] < threshold || on[w] <= 0.0)
            continue;
        sum += DSP::dbFromGain(off[w] / on[w]);
        ++count;
    }
    return count ? sum / count : 0.0;
}

TEST(FactoryLimiters, ReduceTheMaterialTheyNameAtTheLevelItIsFed)
{
    zxtest::IsolatedHome home;
    std::vector<PresetSource> sources;
    std::string error;
    ASSERT_TRUE(readPresetSources(presetFolder(), sources, error)) << error;
    constexpr int kRate = 44100;
    for (const LimiterCase& c : kLimiterCases) {
        SCOPED_TRACE(c.preset);
        const auto source = std::find_if(sources.begin(), sources.end(),
                                         [&](const PresetSource& s) { return s.preset.name == c.preset; });
        ASSERT_NE(source, sources.end());
        ASSERT_GE(source->value("LimiterBypass"), 0.5f) << "the limiter is off";
        std::vector<unsigned char> on;
        std::vector<unsigned char> off;
        ASSERT_TRUE(compiled(source->preset, true, on, error)) << error;
        ASSERT_TRUE(compiled(source->preset, false, off, error)) << error;
        const Stereo input = materialAt(c.material, kRate, c.feedPeakDb);
        Stereo limited;
        Stereo unlimited;
        ASSERT_TRUE(renderChunk(on, input, 0, limited, kRate));
        ASSERT_TRUE(renderChunk(off, input, 0, unlimited, kRate));
        const double reduction = reductionDb(unlimited, limited, kRate);
        if (tuningReportWanted())
            std::printf("LIMIT %-28s %.2f dB\n", c.preset, reduction);
        EXPECT_GE(reduction, kLeastReductionDb)
            << "on " << DemoSignal::materialName(c.material) << " peaking at " << c.feedPeakDb << " dBFS";
    }
}

// Every preset in the limiter category is in the table above.
TEST(FactoryLimiters, TableNamesEveryLimiterPreset)
{
    std::vector<PresetSource> sources;
    std::string error;
    ASSERT_TRUE(readPresetSources(presetFolder(), sources, error)) << error;
    for (const PresetSource& source : sources) {
        if (!isMasterPreset(source))
            continue;
        EXPECT_TRUE(std::any_of(std::begin(kLimiterCases), std::end(kLimiterCases),
                                [&](const LimiterCase& c) { return source.preset.name == c.preset; }))
            << source.preset.name;
    }
}

} // namespace
} // namespace factorytest
