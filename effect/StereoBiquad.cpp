/*
 * Turns a filter type, centre, q and gain into second-order coefficients and runs two channels
 * through them. The setters only store values; design() must run afterwards before process()
 * filters with them. The sample rate should be set before the centre, because setCentre() clamps
 * against the rate held at that moment. The states survive a redesign, so filtering carries on
 * from the samples before it, and clearStates() is what drops them. When the design is an
 * identity, process() skips the filter and only lets the old states decay.
 */
#include "effect/StereoBiquad.h"

#include "dsp/ClampFinite.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {
constexpr double kHighestCentreShare = 0.49;
} // namespace

void StereoBiquad::setSampleRate(int32_t hz) noexcept
{
    // A rate of 0 or less is ignored, since design() and magnitudeAt() divide by it.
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
    state_ = {};
}

void StereoBiquad::design() noexcept
{
    // Clamped again because the rate may have changed since setCentre(). At 44100 Hz the limit is
    // 20000; at 22050 Hz it is 10804.5. The stored frequency_ is left as it was.
    const double highest = std::min(20000.0, sampleRate_ * kHighestCentreShare);
    const double f = DSP::clampFinite(static_cast<double>(frequency_), 5.0, highest);
    const double w0 = 2.0 * std::numbers::pi * f / sampleRate_;
    const double sinW = std::sin(w0);
    const double cosW = std::cos(w0);
    // The floor keeps the division by q below finite; a NaN or negative q also ends up at 1e-6.
    const double q = std::isfinite(q_) && q_ > 1e-6f ? double(q_) : 1e-6;
    // The factor w0 / sinW makes up for the narrowing of bandwidths towards Nyquist. At low
    // centres it is close to 1, so one octave gives about 0.354 * sinW, the same as a Q of 1.41.
    const double alpha = bandwidthMode_
                             ? sinW * std::sinh(std::numbers::ln2 / 2.0 * q * w0 / sinW)
                             : sinW / (2.0 * q);
    const double gain = std::isfinite(gainDb_) ? double(gainDb_) : 0.0;
    // A is the square root of the linear gain: +12 dB gives about 1.995, and a peaking filter
    // reaches A * A, about 3.98, at its centre.
    const double A = std::pow(10.0, gain / 40.0);
    // These values pass the signal unchanged, which is what an unknown type gets.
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
        // Outside the bandwidth mode the gain at the centre equals q: with q = 4, alpha is sinW /
        // 8 and b0 / alpha is 4. The other band-pass peaks at 1.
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
        // The numerator is the denominator in reverse order, so only the phase changes.
        b0 = 1 - alpha; b1 = -2 * cosW; b2 = 1 + alpha;
        a0 = 1 + alpha; a1 = -2 * cosW; a2 = 1 - alpha;
        break;
    case kPeaking:
        // At 0 dB A is exactly 1, so numerator and denominator match bit for bit, as they do in
        // both shelves. isIdentity() relies on this.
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
    // The chain reads this copy, while the identity test, the tail and magnitudeAt() read the
    // members, so both must be written together.
    section_ = {b0_, b1_, b2_, a1_, a2_};
}

bool StereoBiquad::isIdentity() const noexcept
{
    return b0_ == 1.0 && b1_ == a1_ && b2_ == a2_;
}

bool StereoBiquad::isIdle() const noexcept
{
    const DSP::StereoSectionState& s = state_;
    return isIdentity() && s.x1[0] == s.y1[0] && s.x2[0] == s.y2[0] && s.x1[1] == s.y1[1] && s.x2[1] == s.y2[1];
}

// With numerator and denominator equal the output is the input plus the free decay of
// what the previous design left (output minus input of the states), which falls to
// exactly 0; from then on the block passes unchanged.
void StereoBiquad::runOutTail(float* left, float* right, int32_t n) noexcept
{
    if (n < 1)
        return;
    float* channels[2] = {left, right};
    for (int lane = 0; lane < 2; ++lane) {
        double& x1 = state_.x1[lane];
        double& x2 = state_.x2[lane];
        double& y1 = state_.y1[lane];
        double& y2 = state_.y2[lane];
        // Only the difference between output and input has to be tracked. With a1 = -1, a2 = 0.5,
        // e1 = 1 and e2 = 0 it runs 1, 0.5, 0, -0.25: a single 0 is not the end, so the loop waits
        // for two in a row.
        double e1 = y1 - x1;
        double e2 = y2 - x2;
        // The loop overwrites x1, and a block of one sample still needs the older value for x2.
        const double before = x1;
        float* x = channels[lane];
        for (int32_t i = 0; i < n && (e1 != 0.0 || e2 != 0.0); ++i) {
            const double e = -a1_ * e1 - a2_ * e2;
            const double in = x[i];
            x[i] = static_cast<float>(in + e);
            e2 = e1;
            e1 = e;
            x2 = x1;
            x1 = in;
            y2 = y1;
            y1 = in + e;
        }
        if (e1 == 0.0 && e2 == 0.0) {
            // At rest: the states are the last two samples, passed unchanged.
            x1 = y1 = x[n - 1];
            x2 = y2 = n > 1 ? double(x[n - 2]) : before;
        }
    }
}

void StereoBiquad::process(float* left, float* right, int32_t n) noexcept
{
    if (isIdentity()) {
        runOutTail(left, right, n);
        return;
    }
    const DSP::StereoChain chain{&section_, &state_, 1};
    alignas(16) double frames[2 * DSP::kSectionChunkFrames];
    // The states carry over from chunk to chunk, so the split is not audible; the last chunk may
    // be shorter.
    for (int32_t done = 0; done < n; done += DSP::kSectionChunkFrames) {
        const int32_t m = std::min(n - done, DSP::kSectionChunkFrames);
        DSP::interleave(left + done, right + done, frames, m);
        DSP::processStereoChain(chain, frames, m);
        DSP::deinterleave(frames, left + done, right + done, m);
    }
}

double StereoBiquad::magnitudeAt(double hz) const noexcept
{
    // This is one sample of delay at hz: 1 at 0 Hz and -1 at half the sample rate. It uses the
    // current rate, so design() should have run since the rate last changed.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate_);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((b0_ + b1_ * z1 + b2_ * z2) / (1.0 + a1_ * z1 + a2_ * z2));
}
