#pragma once

#include "dsp/StereoSections.h"

#include <array>
#include <cstdint>

// A chain of second-order sections y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, run in
// order, in double precision throughout. Each section keeps one state for the left and
// one for the right channel, so a stereo block runs both channels together; process()
// runs the left one for a mono signal.
class BiquadCascade {
public:
    static constexpr int32_t kMaxSections = 12;

    explicit BiquadCascade(int32_t capacity = kMaxSections) noexcept;

    int32_t count() const noexcept { return count_; }
    int32_t capacity() const noexcept { return capacity_; }
    void setCount(int32_t n) noexcept;

    // Count (when it fits) and all five coefficient arrays; the states are left alone.
    void copyCoefficients(const BiquadCascade& other) noexcept;
    // The same with the processing coefficients, and from now on the states, rounded to
    // single precision: the response the dry path's all-pass copies have always had.
    void copySingleCoefficients(const BiquadCascade& other) noexcept;
    // Whether a copy would take the same count and coefficients as this cascade has.
    bool sameCoefficients(const BiquadCascade& other) const noexcept;
    // Whether every processing section's poles lie inside `radius` (stable and at least
    // that fast to decay).
    bool polesWithin(double radius) const noexcept;
    void clearStates() noexcept;
    // Every section passes its input unchanged; states cleared.
    void resetSections() noexcept;

    double process(double x) noexcept;
    // Interleaved (left, right) frames in place.
    void processStereo(double* frames, int32_t n) noexcept;
    // Float channels in place; left and right may be the same only for a mono signal.
    void processStereo(float* left, float* right, int32_t n) noexcept;

    // Writable coefficient arrays for the designer; call commitCoefficients() after writing.
    double* a1() noexcept { return a1_.data(); }
    double* a2() noexcept { return a2_.data(); }
    double* b0() noexcept { return b0_.data(); }
    double* b1() noexcept { return b1_.data(); }
    double* b2() noexcept { return b2_.data(); }
    const double* a1() const noexcept { return a1_.data(); }
    const double* a2() const noexcept { return a2_.data(); }
    const double* b0() const noexcept { return b0_.data(); }
    const double* b1() const noexcept { return b1_.data(); }
    const double* b2() const noexcept { return b2_.data(); }

    // Takes the written arrays into the processing sections and marks them changed.
    void commitCoefficients() noexcept;
    bool coefficientsChanged() const noexcept { return changed_; }
    bool singleStates() const noexcept { return singleStates_; }
    void markCoefficientsChanged() noexcept { changed_ = true; }

    // The processing view: sections and states of the active count.
    DSP::StereoChain chain() noexcept { return {sections_.data(), states_.data(), count_}; }

private:
    using Doubles = std::array<double, kMaxSections>;

    int32_t count_ = 0;
    int32_t capacity_;
    Doubles a1_{}, a2_{}, b0_{}, b1_{}, b2_{};
    std::array<DSP::SectionCoefficients, kMaxSections> sections_{};
    std::array<DSP::StereoSectionState, kMaxSections> states_{};
    bool changed_ = true;
    bool singleStates_ = false;
};

// Runs a stereo block in place through the cascades in order, without rounding to single
// precision between them.
void processCascadesStereo(BiquadCascade* const* cascades, int32_t links, float* left, float* right,
                           int32_t n) noexcept;
