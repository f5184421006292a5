#pragma once

#include <cstdint>

// One second-order filter for two channels in double precision, designed with the
// Audio EQ Cookbook formulas.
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

    float frequency() const noexcept { return frequency_; }
    float q() const noexcept { return q_; }
    float gainDb() const noexcept { return gainDb_; }
    double sampleRate() const noexcept { return sampleRate_; }
    // Magnitude of the designed response at `hz`, for tests and displays.
    double magnitudeAt(double hz) const noexcept;

private:
    struct ChannelState {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    double step(ChannelState& s, double x) const noexcept;

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    ChannelState left_, right_;
    double sampleRate_ = 44100.0;
    int32_t type_ = kPeaking;
    float frequency_ = 1000.0f;
    float q_ = 1.0f;
    float gainDb_ = 0.0f;
    bool bandwidthMode_ = false;
};
