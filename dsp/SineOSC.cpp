/*
 * Makes a sine by turning a point on the unit circle by a fixed angle per tick and reading its x.
 * update derives the cosine and sine of that angle, and both tick forms use them, each on its own
 * point. setPhase only prepares a turned point, which the next tick takes over before it steps;
 * reset and restartAtPhase cancel such a jump.
 */
#include "dsp/SineOSC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DSP::Generators {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquistMargin = 10.0;

// One Newton step towards unit length: enough to cancel the rounding of one rotation.
template <typename T>
void renormalise(T& x, T& y) noexcept
{
    // Approximates 1 / length without root or division, and only near 1: a length of 1.01 gives
    // 0.98995 and ends at 0.99985.
    const T scale = T(1.5) - T(0.5) * (x * x + y * y);
    x *= scale;
    y *= scale;
}

} // namespace

CSineOSC::CSineOSC() noexcept
{
    update();
}

// Uses the rate of the moment, so a frequency stored under a higher rate is still capped: 44100 Hz
// allows 22040 Hz.
double CSineOSC::limitedFrequency() const noexcept
{
    return std::min(frequency_, sampleRate_ * 0.5 - kNyquistMargin);
}

void CSineOSC::update() noexcept
{
    const float w = static_cast<float>(kTwoPi * limitedFrequency() / sampleRate_);
    cosStep_ = std::cos(w);
    sinStep_ = std::sin(w);
    cosStepDouble_ = cosStep_;
    sinStepDouble_ = sinStep_;
}

void CSineOSC::setFrequency(double frequency) noexcept
{
    if (!std::isfinite(frequency))
        return;
    GeneratorBase::setFrequency(std::min(frequency, sampleRate_ * 0.5 - kNyquistMargin));
}

float CSineOSC::tick() noexcept
{
    if (jumpPending_) {
        x_ = static_cast<float>(preparedX_);
        y_ = static_cast<float>(preparedY_);
        jumpPending_ = false;
    }
    // Both new coordinates need the old pair, hence the locals. From (0, -1) the first x is sin w.
    const float x = x_ * cosStep_ - y_ * sinStep_;
    const float y = y_ * cosStep_ + x_ * sinStep_;
    x_ = x;
    y_ = y;
    renormalise(x_, y_);
    return x;
}

double CSineOSC::tickDouble() noexcept
{
    const double x = static_cast<float>(xDouble_ * cosStepDouble_ - yDouble_ * sinStepDouble_);
    const double y = yDouble_ * cosStepDouble_ + xDouble_ * sinStepDouble_;
    xDouble_ = x;
    yDouble_ = y;
    renormalise(xDouble_, yDouble_);
    return x;
}

void CSineOSC::reset() noexcept
{
    x_ = 0.0f;
    y_ = -1.0f;
    xDouble_ = 0.0;
    yDouble_ = -1.0;
    preparedX_ = 0.0;
    preparedY_ = -1.0;
    lastPhase_ = 0.0;
    jumpPending_ = false;
}

void CSineOSC::setPhase(double cycles) noexcept
{
    if (!std::isfinite(cycles))
        return;
    GeneratorBase::setPhase(cycles);
    // Only the difference from the last phase turns the point, so setting 0.25 twice moves it
    // once, from (0, -1) to (1, 0).
    const float change = static_cast<float>(cycles - lastPhase_);
    // A jump set since the last tick is rotated further, not lost.
    const double x = jumpPending_ ? preparedX_ : x_;
    const double y = jumpPending_ ? preparedY_ : y_;
    if (change == 0.0f) {
        preparedX_ = x;
        preparedY_ = y;
        return;
    }
    const double angle = kTwoPi * change;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    preparedX_ = x * c - y * s;
    preparedY_ = y * c + x * s;
    lastPhase_ = cycles;
    jumpPending_ = true;
}

void CSineOSC::restartAtPhase(double cycles) noexcept
{
    if (!std::isfinite(cycles))
        return;
    // The start angle also counts from the last phase set: with that at 0, a restart at 0.25
    // begins at (1, 0).
    const float change = static_cast<float>(cycles - lastPhase_);
    if (change == 0.0f) {
        x_ = 0.0f;
        y_ = -1.0f;
    } else {
        const double angle = kTwoPi * change;
        x_ = static_cast<float>(std::clamp(std::sin(angle), -1.0, 1.0));
        y_ = static_cast<float>(std::clamp(-std::cos(angle), -1.0, 1.0));
    }
    preparedX_ = x_;
    preparedY_ = y_;
    lastPhase_ = 0.0;
    jumpPending_ = false;
}

} // namespace DSP::Generators
