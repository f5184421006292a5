#include "dsp/FilterPrototype.h"

#include "dsp/Decibels.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace DSP {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Complex kJ{0.0, 1.0};
constexpr Complex kInfiniteZero{std::numeric_limits<double>::infinity(), 0.0};

// 0 below 1, where the real function has no value.
double acoshOrZero(double x) noexcept
{
    return x >= 1.0 ? std::log(x + std::sqrt(x * x - 1.0)) : 0.0;
}

} // namespace

FilterPrototype::FilterPrototype() noexcept
{
    compute();
}

void FilterPrototype::setOrder(int order) noexcept
{
    if (order <= 0 || order > kMaxOrder || static_cast<std::uint32_t>(order) == order_)
        return;
    order_ = static_cast<std::uint32_t>(order);
    pairCount_ = order / 2;
    hasRealRoot_ = order % 2;
    dirty_ = true;
}

void FilterPrototype::setFamily(int family) noexcept
{
    const auto value = static_cast<std::uint32_t>(family);
    if (family <= 0 || value > kChebyshev2 || value == family_)
        return;
    family_ = value;
    dirty_ = true;
}

void FilterPrototype::setMode(int mode) noexcept
{
    if (mode != kPlain && mode != kShelving)
        return;
    mode_ = static_cast<std::uint32_t>(mode);
    dirty_ = true;
}

void FilterPrototype::setGainDb(double gainDb) noexcept
{
    if (std::isfinite(gainDb))
        markDirtyIfChanged(gainDb_, gainDb);
}

void FilterPrototype::setReferenceGainDb(double referenceGainDb) noexcept
{
    if (!std::isnan(referenceGainDb) && referenceGainDb != std::numeric_limits<double>::infinity())
        markDirtyIfChanged(referenceGainDb_, referenceGainDb);
}

void FilterPrototype::markDirtyIfChanged(double& field, double value) noexcept
{
    if (field == value)
        return;
    field = value;
    dirty_ = true;
}

void FilterPrototype::compute() noexcept
{
    if (!dirty_)
        return;
    if (mode_ == kShelving && std::isfinite(referenceGainDb_))
        computeShelving();
    else
        computePlain();
    dirty_ = false;
}

void FilterPrototype::getRoots(Complex* poles, Complex* zeros) noexcept
{
    compute();
    for (int i = 0; i < getRootCount(); ++i) {
        poles[i] = poles_[i];
        zeros[i] = zeros_[i];
    }
}

double FilterPrototype::pairAngle(int i) const noexcept
{
    return (2.0 * i + 1.0) * kPi / (2.0 * order_);
}

void FilterPrototype::computePlain() noexcept
{
    if (family_ == kChebyshev1)
        computeChebyshev1();
    else if (family_ == kChebyshev2)
        computeChebyshev2();
    else
        computeButterworth();
}

// Cut-off at the 3 dB point, so eps = 1 and the radius is 1.
void FilterPrototype::computeButterworth() noexcept
{
    const double eps = std::sqrt(1.0 / 0.5 - 1.0);
    const double radius = std::pow(eps, -1.0 / order_);
    for (int i = 0; i < pairCount_; ++i) {
        poles_[i] = radius * kJ * complexExp(Complex(0.0, pairAngle(i)));
        zeros_[i] = kInfiniteZero;
    }
    if (hasRealRoot_) {
        poles_[pairCount_] = Complex(-radius);
        zeros_[pairCount_] = kInfiniteZero;
    }
}

void FilterPrototype::computeChebyshev1() noexcept
{
    const double g = gainFromDb(-passbandRippleDb_);
    const double eps = std::sqrt(1.0 / (g * g) - 1.0);
    const double nu = std::asinh(1.0 / eps) / (order_ * kPi / 2.0);
    for (int i = 0; i < pairCount_; ++i) {
        const double u = (2.0 * i + 1.0) / order_;
        poles_[i] = kJ * complexCos(Complex(u, -nu) * (kPi / 2.0));
        zeros_[i] = kInfiniteZero;
    }
    if (hasRealRoot_) {
        poles_[pairCount_] = Complex(-std::sinh(nu * kPi / 2.0));
        zeros_[pairCount_] = kInfiniteZero;
    }
}

// The pass band is referred to its 3 dB point (epsP = 1).
void FilterPrototype::computeChebyshev2() noexcept
{
    const double gs = gainFromDb(-stopbandAttenuationDb_);
    const double epsS = std::sqrt(1.0 / (gs * gs) - 1.0);
    const double epsP = 1.0;
    const double nu = std::asinh(epsS) / (order_ * kPi / 2.0);
    const double wb = std::cosh(acoshOrZero(epsS / epsP) / order_);
    for (int i = 0; i < pairCount_; ++i) {
        const double u = (2.0 * i + 1.0) / order_;
        zeros_[i] = wb / (kJ * complexCos(Complex(u * kPi / 2.0)));
        poles_[i] = wb / (kJ * complexCos(Complex(u, -nu) * (kPi / 2.0)));
    }
    if (hasRealRoot_) {
        poles_[pairCount_] = Complex(-wb / std::sinh(nu * kPi / 2.0));
        zeros_[pairCount_] = kInfiniteZero;
    }
}

void FilterPrototype::computeShelving() noexcept
{
    const double g = gainFromDb(gainDb_);
    const double g0 = gainFromDb(referenceGainDb_);
    if (g == g0) {
        // No boost or cut: poles and zeros cancel.
        computeButterworth();
        zeros_ = poles_;
        return;
    }
    double gB = std::sqrt(g * g0);
    if (family_ == kChebyshev1)
        gB = gainFromDb(chebyshev1BandwidthFactor_ * gainDb_ + referenceGainDb_);
    else if (family_ == kChebyshev2)
        gB = gainFromDb(chebyshev2BandwidthFactor_ * gainDb_ + referenceGainDb_);

    if (family_ == kChebyshev1)
        computeChebyshev1Shelf(g, g0, gB);
    else if (family_ == kChebyshev2)
        computeChebyshev2Shelf(g, g0, gB);
    else
        computeButterworthShelf(g, g0, std::sqrt((g * g - gB * gB) / (gB * gB - g0 * g0)));
}

void FilterPrototype::computeButterworthShelf(double g, double g0, double e) noexcept
{
    const double beta = std::pow(e, -1.0 / order_);
    const double zeroScale = std::pow(g / g0, 1.0 / order_);
    for (int i = 0; i < pairCount_; ++i) {
        const double phi = pairAngle(i);
        poles_[i] = Complex(-beta * std::sin(phi), beta * std::cos(phi));
        zeros_[i] = poles_[i] * zeroScale;
    }
    if (hasRealRoot_) {
        poles_[pairCount_] = Complex(-beta);
        zeros_[pairCount_] = Complex(-beta * zeroScale);
    }
}

void FilterPrototype::computeChebyshev1Shelf(double g, double g0, double gB) noexcept
{
    const double e = std::sqrt((g * g - gB * gB) / (gB * gB - g0 * g0));
    const double n = order_;
    const double eu = std::pow(1.0 / e + std::sqrt(1.0 + 1.0 / (e * e)), 1.0 / n);
    const double ew = std::pow(g / e + gB * std::sqrt(1.0 + 1.0 / (e * e)), 1.0 / n);
    const double va = std::log(eu);
    const double vb = std::log(ew / std::pow(g0, 1.0 / n));
    const double ratio = (g * g - g * g0) / (g * g0 - g0 * g0);
    const double w = 1.0 / std::cosh(acoshOrZero(std::sqrt(ratio) / e) / n);
    for (int i = 0; i < pairCount_; ++i) {
        const double phi = pairAngle(i);
        zeros_[i] = kJ * w * complexCos(Complex(phi, -vb));
        poles_[i] = kJ * w * complexCos(Complex(phi, -va));
    }
    if (hasRealRoot_) {
        poles_[pairCount_] = Complex(-w * std::sinh(va));
        zeros_[pairCount_] = Complex(-w * std::sinh(vb));
    }
}

void FilterPrototype::computeChebyshev2Shelf(double g, double g0, double gB) noexcept
{
    const double e = std::sqrt((g * g - gB * gB) / (gB * gB - g0 * g0));
    const double n = order_;
    const double eu = std::pow(e + std::sqrt(1.0 + e * e), 1.0 / n);
    const double ew = std::pow(g0 * e + gB * std::sqrt(1.0 + e * e), 1.0 / n);
    const double va = std::log(eu);
    const double vb = std::log(ew / std::pow(g, 1.0 / n));
    const double ratio = (g * g - g * g0) / (g * g0 - g0 * g0);
    const double w = std::cosh(acoshOrZero(e / std::sqrt(ratio)) / n);
    for (int i = 0; i < pairCount_; ++i) {
        const double phi = pairAngle(i);
        zeros_[i] = w / (kJ * complexCos(Complex(phi, -vb)));
        poles_[i] = w / (kJ * complexCos(Complex(phi, -va)));
    }
    if (hasRealRoot_) {
        poles_[pairCount_] = Complex(-w / std::sinh(va));
        zeros_[pairCount_] = Complex(-w / std::sinh(vb));
    }
}

} // namespace DSP
