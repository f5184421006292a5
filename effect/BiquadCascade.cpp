#include "effect/BiquadCascade.h"

#include <algorithm>

namespace {
constexpr double kDenormalGuard = 1e-19;
}

BiquadCascade::BiquadCascade(int32_t capacity) noexcept
    : capacity_(std::clamp(capacity, int32_t{1}, kMaxSections))
{
    resetSections();
}

void BiquadCascade::setCount(int32_t n) noexcept
{
    if (n >= 0 && n <= capacity_)
        count_ = n;
}

void BiquadCascade::copyCoefficients(const BiquadCascade& other) noexcept
{
    if (other.count_ <= capacity_)
        count_ = other.count_;
    a1_ = other.a1_;
    a2_ = other.a2_;
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    syncSingle();
}

void BiquadCascade::clearStates() noexcept
{
    x1_.fill(0.0);
    x2_.fill(0.0);
    y1_.fill(0.0);
    y2_.fill(0.0);
    fx1_.fill(0.0f);
    fx2_.fill(0.0f);
    fy1_.fill(0.0f);
    fy2_.fill(0.0f);
}

void BiquadCascade::resetSections() noexcept
{
    b0_.fill(1.0);
    b1_.fill(0.0);
    b2_.fill(0.0);
    a1_.fill(0.0);
    a2_.fill(0.0);
    syncSingle();
    clearStates();
}

void BiquadCascade::syncSingle() noexcept
{
    for (int32_t k = 0; k < kMaxSections; ++k) {
        fa1_[k] = static_cast<float>(a1_[k]);
        fa2_[k] = static_cast<float>(a2_[k]);
        fb0_[k] = static_cast<float>(b0_[k]);
        fb1_[k] = static_cast<float>(b1_[k]);
        fb2_[k] = static_cast<float>(b2_[k]);
    }
    changed_ = true;
}

double BiquadCascade::process(double x) noexcept
{
    double v = x + kDenormalGuard;
    for (int32_t k = 0; k < count_; ++k) {
        const double y = b0_[k] * v + b1_[k] * x1_[k] + b2_[k] * x2_[k] - a1_[k] * y1_[k] - a2_[k] * y2_[k];
        x2_[k] = x1_[k];
        x1_[k] = v;
        y2_[k] = y1_[k];
        y1_[k] = y;
        v = y;
    }
    return v;
}

float BiquadCascade::processSingle(float x) noexcept
{
    double v = static_cast<double>(x) + kDenormalGuard;
    for (int32_t k = 0; k < count_; ++k) {
        const double y = double(fb0_[k]) * v + double(fb1_[k]) * fx1_[k] + double(fb2_[k]) * fx2_[k]
                         - double(fa1_[k]) * fy1_[k] - double(fa2_[k]) * fy2_[k];
        fx2_[k] = fx1_[k];
        fx1_[k] = static_cast<float>(v);
        fy2_[k] = fy1_[k];
        fy1_[k] = static_cast<float>(y);
        v = y;
    }
    return static_cast<float>(v);
}
