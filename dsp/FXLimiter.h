#pragma once

#include "dsp/EnvelopeFollower.h"
#include "dsp/FX_Module.h"
#include "dsp/SlidingMaximum.h"
#include "dsp/StereoDelay.h"

#include <atomic>

// Output limiter with about 5 ms of lookahead: the gain follows the largest squared sample
// of the lookahead window while the audio waits in a delay of the same length, so the gain
// is down before a peak arrives. Release times of 1 ms or less select the automatic
// release, which lengthens with the depth of the reduction. The settings may be set from
// another thread while audio runs: they are relaxed atomics that process takes at the start
// of each block.
class CFXLimiter : public CFX_Module {
public:
    enum Parameter : int { kRelease = 3, kOutputGain = 4, kBypass = 5 };

    // Lookahead window and delay length in frames at a sample rate: 221 at 44100 Hz.
    static int lookaheadFrames(double sampleRate) noexcept;

    CFXLimiter() noexcept;

    // 3: release in ms (<= 1 is automatic), 4: linear output gain, 5: bypass (>= 0.5).
    // Non-finite values are ignored; negative ones count as 0.
    void setParameter(int index, float value) noexcept;
    // Recomputes the coefficients and, together, the lookahead window and delay.
    // Non-finite or non-positive rates are ignored.
    void setSampleRate(float sampleRate) override;
    void setBlockSize(int frames) override;
    void reset() override;
    // In place; any number of frames.
    void process(float* left, float* right, int frames) noexcept;

    // The delay the limiter puts on the audio, in frames.
    int getLatency() const noexcept { return lookaheadDelay_.getDelaySamples(); }
    int windowLength() const noexcept { return windowLength_; }
    float lastGain() const noexcept { return lastGain_.load(std::memory_order_relaxed); }
    float envelope() const noexcept { return envelope_; }
    float peak() const noexcept { return peak_; }
    float releaseCoefficient() const noexcept { return releaseCoefficient_; }
    float releaseMs() const noexcept { return releaseSetting_.load(std::memory_order_relaxed); }
    float outputGain() const noexcept { return outputGainSetting_.load(std::memory_order_relaxed); }
    bool isBypassed() const noexcept { return bypassSetting_.load(std::memory_order_relaxed); }

private:
    void takeSettings() noexcept;
    void updateCoefficients() noexcept;
    void limitChunk(float* left, float* right, int frames, bool automaticRelease, float outputScale) noexcept;
    bool setLookahead() noexcept;
    void updateReleaseFollower() noexcept;
    void processBypassed(float* left, float* right, int frames) noexcept;
    float gainFor(float target) noexcept;
    void autoRelease(float gain) noexcept;

    float attackCoefficient_ = 0.1f;
    float releaseCoefficient_ = 0.2f;
    float threshold_ = 1.0f;
    float ratioExponent_ = 0.0001f;
    float attackMs_ = 1.0f;
    float releaseMs_ = 50.0f;
    float outputGain_ = 1.0f;
    float envelope_ = 0.0f;
    float unityGain_ = 1.0f;
    float kneeFactor_ = 1.0f;
    double kneeDb_ = 0.0;
    // The last power and release computations with their inputs: a held envelope or
    // release time costs a comparison instead of a power.
    float poweredEnvelope_ = -1.0f;
    float poweredGain_ = 1.0f;
    double poweredDb_ = 0.0;
    double gainDb_ = 0.0;
    float shapedFor_ = -1.0f;
    float shapedDepth_ = 0.0f;
    float releaseFor_ = -1.0f;
    float releaseFromMs_ = 0.0f;
    DSP::SlidingMaximum window_;
    int windowLength_ = 0;
    std::atomic<float> lastGain_{1.0f};
    bool bypassed_ = false;
    std::atomic<float> releaseSetting_{50.0f};
    std::atomic<float> outputGainSetting_{1.0f};
    std::atomic<bool> bypassSetting_{false};
    DSP::DELAY::CSimpleStereoDelay lookaheadDelay_;
    float makeup_ = 1.0f;
    float peak_ = 0.0f;
    EnvelopeFollower releaseFollower_;
};
