#pragma once

#include "effect/FilterChannel.h"

// One filter for both channels with the same settings.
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

    const BiquadCascade& allPassCascade() const noexcept { return left_.cascadeC(); }
    const FilterChannel& left() const noexcept { return left_; }
    const FilterChannel& right() const noexcept { return right_; }
    int32_t slopeDb() const noexcept { return left_.slopeDb(); }

private:
    FilterChannel left_;
    FilterChannel right_;
};
