#pragma once

#include "dsp/StereoSections.h"

#include <cstdint>

// One second-order filter for two channels in double precision, designed with the
// Audio EQ Cookbook formulas. Left and right run together in one vector. A design that
// is the identity (a peaking or shelving filter at 0 dB) costs nothing once what the
// previous design left in the states has died away.
class StereoBiquad {
public:
    enum Type : int32_t {
        kLowPass = 0,
        kHighPass,
        kBandPassPeakQ,
        kBandPass,
        kNotch,
        kAllPass,
        kPeaking,
        kLowShelf,
        kHighShelf
    };

    void setSampleRate(int32_t hz) noexcept;
    // Clamped to [1, 0.49 x sample rate].
    void setCentre(double hz) noexcept;
    void setType(int32_t type) noexcept { type_ = type; }
    void setQ(float q) noexcept { q_ = q; }
    void setGainDb(float db) noexcept { gainDb_ = db; }
    // With the bandwidth mode on, q is a bandwidth in octaves.
    void setBandwidthMode(bool on) noexcept { bandwidthMode_ = on; }
    void design() noexcept;
    void clearStates() noexcept;
    void process(float* left, float* right, int32_t n) noexcept;
    // True while a block passes unchanged (identity design, states at rest).
    bool isIdle() const noexcept;

    float frequency() const noexcept { return frequency_; }
    float q() const noexcept { return q_; }
    float gainDb() const noexcept { return gainDb_; }
    double sampleRate() const noexcept { return sampleRate_; }
    // Magnitude of the designed response at `hz`, for tests and displays.
    double magnitudeAt(double hz) const noexcept;

private:
    bool isIdentity() const noexcept;
    void runOutTail(float* left, float* right, int32_t n) noexcept;

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    DSP::SectionCoefficients section_;
    DSP::StereoSectionState state_;
    double sampleRate_ = 44100.0;
    int32_t type_ = kPeaking;
    float frequency_ = 1000.0f;
    float q_ = 1.0f;
    float gainDb_ = 0.0f;
    bool bandwidthMode_ = false;
};
