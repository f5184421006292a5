#pragma once

#include "effect/FilterChannel.h"

// One filter for both channels with the same settings. Left and right are designed
// alike, so one design (and one design cache) serves both: the channel runs the left and
// the right signal in the two lanes of its cascades.
class FilterSection {
public:
    void setFrequency(double hz) noexcept;
    void setSlope(int32_t dbPerOctave) noexcept;
    void setComplementary(bool on) noexcept;
    void setNotch(bool on) noexcept;
    void setSampleRate(double rate) noexcept;
    void clearStates() noexcept;
    void clearFilterCache() noexcept;

    // In place is allowed.
    void process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                 int32_t n) noexcept;

    const BiquadCascade& allPassCascade() const noexcept { return channel_.cascadeC(); }
    // The design both channels share.
    const FilterChannel& left() const noexcept { return channel_; }
    const FilterChannel& right() const noexcept { return channel_; }
    int32_t slopeDb() const noexcept { return channel_.slopeDb(); }

private:
    FilterChannel channel_;
};
