/*
 * Provides the setup shared by the effect benchmarks: an effect with a chosen group of settings,
 * one second of repeatable stereo noise, and loops that feed it in host-sized blocks. Each host
 * block is cut into pieces no longer than the effect's own sub-block, and the play position runs
 * on across calls. Including the header also redirects the settings directories through the
 * environment, before any rig is built.
 */
#pragma once

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/ProcessData.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

// One instance fed the same stereo noise, driven in sub-blocks as the host adapter does.
namespace benchrig {

using namespace ZentraParameter;

// Instances record themselves in the user's settings; keep that out of the real home.
inline const bool kIsolatedSettings = [] {
    const auto dir = std::filesystem::temp_directory_path() / "zentra-effect-bench";
    std::filesystem::create_directories(dir);
    // The last argument makes setenv replace a value the user already has.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("ZX_SYSTEM_CONFIG_DIR", dir.c_str(), 1);
    return true;
}();

class NullHost : public Orvek::OrvekCallback {};

enum Setting { kDefaults = 0, kWorstStatic = 1, kWorstMoving = 2, kSlopes96 = 3 };

inline void apply(CZentra& effect, std::initializer_list<std::pair<Index, float>> settings)
{
    // The lookup result is dereferenced unchecked, so each index listed must exist in the effect.
    for (const auto& [index, value] : settings)
        effect.findParameterByIndex(index)->setValue(value);
}

// Static: both slopes at 96 dB, resonance up, the limiter on with its automatic release;
// moving: envelopes, a synced LFO at full depth and every link on, so the cut-offs move
// every block; slopes: the defaults with both slopes at 96 dB (31 sections).
inline void configure(CZentra& effect, int setting)
{
    // kDefaults matches no branch and leaves the effect as constructed.
    if (setting == kSlopes96) {
        apply(effect, {{kLowPassFreq, 3000.0f}, {kHighPassFreq, 300.0f}, {kLowPassSlope, 4.0f},
                       {kHighPassSlope, 4.0f}});
    } else if (setting == kWorstStatic) {
        apply(effect, {{kLowPassFreq, 3000.0f}, {kHighPassFreq, 300.0f}, {kLowPassSlope, 4.0f},
                       {kHighPassSlope, 4.0f}, {kLowPassQ, 1.0f}, {kHighPassQ, 1.0f},
                       {kLimiterBypass, 1.0f}, {kLimitRelease, 1.0f}});
    } else if (setting == kWorstMoving) {
        apply(effect, {{kLowPassFreq, 2000.0f}, {kHighPassFreq, 200.0f}, {kLowPassSlope, 4.0f},
                       {kHighPassSlope, 4.0f}, {kLowPassQ, 1.0f}, {kHighPassQ, 1.0f},
                       {kLpStrength, 1.0f}, {kHpStrength, 1.0f}, {kMeasurePoint, 2000.0f},
                       {kLfoSync, 1.0f}, {kLpStrengthLfo, 3.0f}, {kHpStrengthLfo, 3.0f},
                       {kLinkFilters, 1.0f}, {kRateLpLink, 1.0f}, {kRingModLinkFreqPercent, 0.5f},
                       {kFreqModLinkFreqPercent, 0.5f}, {kFreqModLinkMixPercent, 0.5f},
                       {kDryWetMix, 0.5f}, {kLimiterBypass, 1.0f}, {kLimitRelease, 1.0f}});
    }
}

inline std::vector<float> noise(int frames, unsigned seed)
{
    // A fixed seed gives the same samples on every run, so timings stay comparable. The rig uses
    // different seeds for left and right, so the channels are not identical.
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> value(-0.7f, 0.7f);
    std::vector<float> v(static_cast<std::size_t>(frames));
    for (float& x : v)
        x = value(random);
    return v;
}

struct Rig {
    // Order matters here: the sample rate and settings are applied before the sub-block size is
    // read, and the buffers and that size must be ready before runSecond(). That first pass runs
    // the effect for a second of noise, so callers start from a warmed-up state.
    Rig(float sampleRate, int setting, int hostBlock = 256)
        : effect(std::make_unique<CZentra>(&host)), frames(static_cast<int>(sampleRate)), hostBlock(hostBlock)
    {
        effect->setSampleRate(sampleRate);
        effect->setBlockSize(512);
        configure(*effect, setting);
        left = noise(frames, 7);
        right = noise(frames, 8);
        silence.assign(frames, 0.0f);
        outLeft.assign(frames, 0.0f);
        outRight.assign(frames, 0.0f);
        subBlock = effect->getMaxSubBlockSize();
        runSecond();
    }

    void runSubBlock(int offset, int length, bool silent)
    {
        float* inputs[2] = {(silent ? silence : left).data() + offset, (silent ? silence : right).data() + offset};
        float* outputs[2] = {outLeft.data() + offset, outRight.data() + offset};
        Orvek::ProcessData data;
        data.setup(inputs, 1, outputs, 1, length);
        data.time.tempo = 120.0f;
        data.time.playing = 1;
        // The position is handed over before it advances. It is never reset, so replaying the same
        // noise still looks like continuous playback to the effect.
        data.time.samplePos = position;
        position += length;
        effect->process(data);
    }

    // One host block from `offset`, cut into the effect's sub-blocks.
    void runBlock(int offset, bool silent = false)
    {
        const int end = std::min(offset + hostBlock, frames);
        // With a host block of 256 and sub-blocks of 88, the lengths are 88, 88 and 80. The
        // sub-block size must be positive or the loop would not advance.
        for (int at = offset; at < end; at += subBlock)
            runSubBlock(at, std::min(subBlock, end - at), silent);
    }

    void runSecond(bool silent = false)
    {
        // Only whole host blocks run. At 44,100 frames and blocks of 256 that is 172 blocks, or
        // 44,032 frames, and the last 68 are left out; 96,000 frames divide evenly into 375.
        for (int offset = 0; offset + hostBlock <= frames; offset += hostBlock)
            runBlock(offset, silent);
    }

    // Declared before the effect, which receives its address, so the host is destroyed last.
    NullHost host;
    std::unique_ptr<CZentra> effect;
    int frames;
    int hostBlock;
    int subBlock = 88;
    double position = 0.0;
    std::vector<float> left, right, silence, outLeft, outRight;
};

} // namespace benchrig
