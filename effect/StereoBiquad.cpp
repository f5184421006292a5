#include "effect/StereoBiquad.h"

#include "dsp/ClampFinite.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {
constexpr double kDenormalGuard = 1e-18;
constexpr double kHighestCentreShare = 0.49;
} // namespace

void StereoBiquad::setSampleRate(int32_t hz) noexcept
{
    if (hz > 0)
        sampleRate_ = hz;
}

void StereoBiquad::setCentre(double hz) noexcept
{
    // Kept below the Nyquist frequency so the design stays stable at every sample rate.
    frequency_ = static_cast<float>(DSP::clampFinite(hz, 1.0, sampleRate_ * kHighestCentreShare));
}

void StereoBiquad::clearStates() noexcept
{
    left_ = {};
    right_ = {};
}

void StereoBiquad::design() noexcept
{
    const double highest = std::min(20000.0, sampleRate_ * kHighestCentreShare);
    const double f = DSP::clampFinite(static_cast<double>(frequency_), 5.0, highest);
    const double w0 = 2.0 * std::numbers::pi * f / sampleRate_;
    const double sinW = std::sin(w0);
    const double cosW = std::cos(w0);
    const double q = std::isfinite(q_) && q_ > 1e-6f ? double(q_) : 1e-6;
    const double alpha = bandwidthMode_
                             ? sinW * std::sinh(std::numbers::ln2 / 2.0 * q * w0 / sinW)
                             : sinW / (2.0 * q);
    const double gain = std::isfinite(gainDb_) ? double(gainDb_) : 0.0;
    const double A = std::pow(10.0, gain / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type_) {
    case kLowPass:
        b0 = (1 - cosW) / 2; b1 = 1 - cosW; b2 = b0;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kHighPass:
        b0 = (1 + cosW) / 2; b1 = -(1 + cosW); b2 = b0;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kBandPassPeakQ:
        b0 = sinW / 2; b1 = 0; b2 = -b0;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kBandPass:
        b0 = alpha; b1 = 0; b2 = -alpha;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kNotch:
        b0 = 1; b1 = -2 * cosW; b2 = 1;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kAllPass:
        b0 = 1 - alpha; b1 = -2 * cosW; b2 = 1 + alpha;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kPeaking:
        b0 = 1 + alpha * A; b1 = -2 * cosW; b2 = 1 - alpha * A;
        a0 = 1 + alpha / A; a1 = -2 * cosW; a2 = 1 - alpha / A;
        break;
    case kLowShelf: {
        const double s = 2 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) - (A - 1) * cosW + s);
        b1 = 2 * A * ((A - 1) - (A + 1) * cosW);
        b2 = A * ((A + 1) - (A - 1) * cosW - s);
        a0 = (A + 1) + (A - 1) * cosW + s;
        a1 = -2 * ((A - 1) + (A + 1) * cosW);
        a2 = (A + 1) + (A - 1) * cosW - s;
        break;
    }
    case kHighShelf: {
        const double s = 2 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) + (A - 1) * cosW + s);
        b1 = -2 * A * ((A - 1) + (A + 1) * cosW);
        b2 = A * ((A + 1) + (A - 1) * cosW - s);
        a0 = (A + 1) - (A - 1) * cosW + s;
        a1 = 2 * ((A - 1) - (A + 1) * cosW);
        a2 = (A + 1) - (A - 1) * cosW - s;
        break;
    }
    default:
        break;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

double StereoBiquad::step(ChannelState& s, double x) const noexcept
{
    const double y = b0_ * x + b1_ * s.x1 + b2_ * s.x2 - a1_ * s.y1 - a2_ * s.y2 + kDenormalGuard;
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

void StereoBiquad::process(float* left, float* right, int32_t n) noexcept
{
    for (int32_t i = 0; i < n; ++i) {
        left[i] = static_cast<float>(step(left_, left[i]));
        right[i] = static_cast<float>(step(right_, right[i]));
    }
}

double StereoBiquad::magnitudeAt(double hz) const noexcept
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate_);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((b0_ + b1_ * z1 + b2_ * z2) / (1.0 + a1_ * z1 + a2_ * z2));
}
