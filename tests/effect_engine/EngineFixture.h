#pragma once

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ProcessData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <memory>
#include <vector>

namespace enginetest {

// The host side of one instance: remembers what the effect told it.
class TestHost : public Orvek::OrvekCallback {
public:
    int32_t setLatency(int32_t samples) override
    {
        latency = samples;
        ++latencyReports;
        return 1;
    }
    double getTempo() override { return 120.0; }
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }

    int32_t latency = -1;
    int32_t latencyReports = 0;
};

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const noexcept { return left.size(); }
};

inline Stereo impulse(std::size_t frames, std::size_t at = 0)
{
    Stereo s(frames);
    s.left[at] = 1.0f;
    s.right[at] = 1.0f;
    return s;
}

inline Stereo sine(std::size_t frames, double hz, double sampleRate, float amplitude)
{
    Stereo s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / sampleRate));
        s.left[i] = v;
        s.right[i] = v;
    }
    return s;
}

// Runs one block of `frames` from `offset` of `in` into `out` (in place is allowed).
inline void processBlock(CZentra& effect, Stereo& in, Stereo& out, std::size_t offset, int32_t frames,
                         bool playing = false)
{
    float* inputs[2] = {in.left.data() + offset, in.right.data() + offset};
    float* outputs[2] = {out.left.data() + offset, out.right.data() + offset};
    Orvek::ProcessData data;
    data.setup(inputs, 1, outputs, 1, frames);
    data.time.tempo = 120.0f;
    data.time.playing = playing ? 1 : 0;
    data.time.samplePos = double(offset);
    effect.process(data);
}

// Feeds the whole signal in blocks of blockFrames (the last one shorter).
inline Stereo render(CZentra& effect, Stereo in, int32_t blockFrames)
{
    Stereo out(in.frames());
    for (std::size_t offset = 0; offset < in.frames(); offset += blockFrames) {
        const auto frames = static_cast<int32_t>(std::min<std::size_t>(blockFrames, in.frames() - offset));
        processBlock(effect, in, out, offset, frames);
    }
    return out;
}

// Host blocks of hostFrames, each cut into sub-blocks of at most the effect's
// getMaxSubBlockSize, as the host adapter hands them on.
inline Stereo renderAsAdapter(CZentra& effect, Stereo in, int32_t hostFrames)
{
    Stereo out(in.frames());
    const auto subBlock = static_cast<std::size_t>(effect.getMaxSubBlockSize());
    for (std::size_t block = 0; block < in.frames(); block += hostFrames) {
        const std::size_t end = std::min<std::size_t>(block + hostFrames, in.frames());
        for (std::size_t offset = block; offset < end; offset += subBlock)
            processBlock(effect, in, out, offset, static_cast<int32_t>(std::min(subBlock, end - offset)));
    }
    return out;
}

// An instance as a host makes one: constructed, rate and block size set, with every
// user folder pointed at a temporary home.
class EngineTest : public ::testing::Test {
protected:
    std::unique_ptr<CZentra> makeEffect(float sampleRate = 44100.0f, int32_t blockSize = 512)
    {
        auto effect = std::make_unique<CZentra>(&host);
        effect->setSampleRate(sampleRate);
        effect->setBlockSize(blockSize);
        return effect;
    }

    static void set(CZentra& effect, ZentraParameter::Index index, float plain)
    {
        Orvek::ParameterProperty* p = effect.findParameterByIndex(index);
        ASSERT_NE(p, nullptr) << "parameter " << index;
        p->setValue(plain);
    }

    zxtest::IsolatedHome home;
    TestHost host;
};

// Index of the largest magnitude of the left channel.
inline std::size_t peakIndex(const Stereo& s)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < s.frames(); ++i) {
        if (std::fabs(s.left[i]) > std::fabs(s.left[best]))
            best = i;
    }
    return best;
}

// Magnitude of the left channel's transform at one frequency (the signal an impulse response).
inline double magnitudeDb(const Stereo& response, double hz, double sampleRate)
{
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < response.frames(); ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / sampleRate;
        re += response.left[i] * std::cos(phase);
        im -= response.left[i] * std::sin(phase);
    }
    return 20.0 * std::log10(std::hypot(re, im));
}

} // namespace enginetest
