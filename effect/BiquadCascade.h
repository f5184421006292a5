#pragma once

#include <array>
#include <cstdint>

// A chain of second-order sections y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, run in
// order. Coefficients and states are kept in double precision and as single-precision
// copies; the single path serves the all-pass responses of the dry path.
class BiquadCascade {
public:
    static constexpr int32_t kMaxSections = 12;

    explicit BiquadCascade(int32_t capacity = kMaxSections) noexcept;

    int32_t count() const noexcept { return count_; }
    int32_t capacity() const noexcept { return capacity_; }
    void setCount(int32_t n) noexcept;

    // Count (when it fits) and all five coefficient arrays in both precisions; the states
    // are left alone.
    void copyCoefficients(const BiquadCascade& other) noexcept;
    void clearStates() noexcept;
    // Every section passes its input unchanged; states cleared.
    void resetSections() noexcept;

    double process(double x) noexcept;
    // Single-precision coefficients and states, double arithmetic inside.
    float processSingle(float x) noexcept;

    // Writable coefficient arrays for the designer; call syncSingle() after writing.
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

    // Refreshes the single-precision copies and marks the coefficients changed.
    void syncSingle() noexcept;
    bool coefficientsChanged() const noexcept { return changed_; }
    void markCoefficientsChanged() noexcept { changed_ = true; }

private:
    using Doubles = std::array<double, kMaxSections>;
    using Floats = std::array<float, kMaxSections>;

    int32_t count_ = 0;
    int32_t capacity_;
    Doubles a1_{}, a2_{}, b0_{}, b1_{}, b2_{};
    Doubles x1_{}, x2_{}, y1_{}, y2_{};
    Floats fa1_{}, fa2_{}, fb0_{}, fb1_{}, fb2_{};
    Floats fx1_{}, fx2_{}, fy1_{}, fy2_{};
    bool changed_ = true;
};
