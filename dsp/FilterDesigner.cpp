#include "dsp/FilterDesigner.h"

#include "dsp/Decibels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace DSP {

namespace {

constexpr double kPi = std::numbers::pi;
// Designs stay below Nyquist, where the prewarping tangent grows without bound.
constexpr double kMaxFrequencyRatio = 0.4995;
// A cut-off of 0 Hz would put the poles on the unit circle.
constexpr double kMinFrequencyRatio = 1e-6;
constexpr double kMaxLowerEdgeRatio = 0.999;

bool isNearZero(double x) noexcept
{
    return std::fabs(x) <= 0.001;
}

double prewarp(double hz, double sampleRate) noexcept
{
    return 2.0 * sampleRate * std::tan(kPi * hz / sampleRate);
}

Complex bilinear(const Complex& s, double halfPeriod) noexcept
{
    if (isInfinite(s))
        return Complex(-1.0);
    return (1.0 + s * halfPeriod) / (1.0 - s * halfPeriod);
}

// The two roots r (B r / 2 +- sqrt(...)) of the band-pass transform.
void bandPassRoots(const Complex& r, double bandwidth, double centreSquared, Complex& plus, Complex& minus) noexcept
{
    if (isInfinite(r)) {
        plus = r;
        minus = Complex(0.0);
        return;
    }
    const Complex half = r * (0.5 * bandwidth);
    const Complex root = complexSqrt(half * half - centreSquared);
    plus = half + root;
    minus = half - root;
}

void bandStopRoots(const Complex& r, double bandwidth, double centreSquared, Complex& plus, Complex& minus) noexcept
{
    if (isInfinite(r)) {
        plus = Complex(0.0, std::sqrt(centreSquared));
        minus = conjugate(plus);
        return;
    }
    const Complex half = (0.5 * bandwidth) / r;
    const Complex root = complexSqrt(half * half - centreSquared);
    plus = half + root;
    minus = half - root;
}

// |N(e^jw)| / |D(e^jw)| from the polynomials themselves: the expanded squared form cancels
// badly near DC when the poles crowd z = 1 at low cut-offs.
double sectionMagnitude(double b0, double b1, double b2, double a1, double a2, double w) noexcept
{
    const Complex z1 = complexExp(Complex(0.0, -w));
    const Complex z2 = z1 * z1;
    const Complex numerator = b0 + b1 * z1 + b2 * z2;
    const Complex denominator = 1.0 + a1 * z1 + a2 * z2;
    return complexAbs(numerator) / complexAbs(denominator);
}

} // namespace

FilterDesigner::FilterDesigner() noexcept
{
    setBandwidth(1.0);
}

void FilterDesigner::setSampleRate(double sampleRate) noexcept
{
    if (sampleRate > 0.0 && std::isfinite(sampleRate))
        sampleRate_ = sampleRate;
}

void FilterDesigner::setOrder(int order) noexcept
{
    if (order > 0 && order <= kMaxOrder)
        order_ = order;
}

void FilterDesigner::setFrequency(double hz) noexcept
{
    if (!std::isfinite(hz))
        return;
    centreFrequency_ = hz;
    updateBandEdges();
}

void FilterDesigner::setBandwidth(double octaves) noexcept
{
    if (!std::isfinite(octaves))
        return;
    bandwidthOctaves_ = octaves;
    updateBandEdges();
}

void FilterDesigner::setGainDb(double gainDb) noexcept
{
    if (std::isfinite(gainDb))
        gainDb_ = gainDb;
}

void FilterDesigner::updateBandEdges() noexcept
{
    lowerEdge_ = centreFrequency_ / std::exp2(0.5 * bandwidthOctaves_);
    upperEdge_ = lowerEdge_ * std::exp2(bandwidthOctaves_);
}

bool FilterDesigner::isBandType() const noexcept
{
    return filterType_ == kBandPass || filterType_ == kBandStop || filterType_ == kPeak;
}

bool FilterDesigner::usesShelvingPrototype() const noexcept
{
    return filterType_ == kOff || filterType_ == kLowShelf || filterType_ == kHighShelf || filterType_ == kPeak;
}

int FilterDesigner::transformedRootCount() const noexcept
{
    return isBandType() ? 2 * order_ : order_;
}

int FilterDesigner::getSectionCount() const noexcept
{
    return (transformedRootCount() + 1) / 2;
}

void FilterDesigner::design(double* b0, double* b1, double* b2, double* a1, double* a2) noexcept
{
    const Sections out{b0, b1, b2, a1, a2};
    const int sectionCount = getSectionCount();
    const bool shelving = usesShelvingPrototype();
    if (shelving && (filterType_ == kOff || isNearZero(gainDb_))) {
        writeIdentity(out, sectionCount);
        return;
    }

    prototype_.setOrder(order_);
    prototype_.setMode(shelving ? FilterPrototype::kShelving : FilterPrototype::kPlain);
    prototype_.setGainDb(gainDb_);
    prototype_.setReferenceGainDb(shelving ? 0.0 : -std::numeric_limits<double>::infinity());

    std::array<Complex, kMaxRoots> poles{};
    std::array<Complex, kMaxRoots> zeros{};
    double lower = 0.0;
    double upper = 0.0;
    const int rootCount = transformRoots(poles.data(), zeros.data(), lower, upper);

    const double halfPeriod = 0.5 / sampleRate_;
    for (int i = 0; i < rootCount; ++i) {
        poles[i] = bilinear(poles[i], halfPeriod);
        zeros[i] = bilinear(zeros[i], halfPeriod);
    }
    writeSections(out, poles.data(), zeros.data(), rootCount);
    normalise(out, sectionCount, lower, upper);
}

// Prototype roots to analog target roots, each conjugate pair written next to each other.
int FilterDesigner::transformRoots(Complex* poles, Complex* zeros, double& lower, double& upper) noexcept
{
    const double fs = sampleRate_;
    upper = std::clamp(upperEdge_, 2.0 * kMinFrequencyRatio * fs, kMaxFrequencyRatio * fs);
    lower = std::clamp(lowerEdge_, kMinFrequencyRatio * fs, kMaxLowerEdgeRatio * upper);
    if (!isBandType()) {
        lower = std::clamp(centreFrequency_, kMinFrequencyRatio * fs, kMaxFrequencyRatio * fs);
        upper = lower;
    }

    std::array<Complex, FilterPrototype::kMaxStoredRoots> prototypePoles{};
    std::array<Complex, FilterPrototype::kMaxStoredRoots> prototypeZeros{};
    const auto family = static_cast<int>(prototype_.getFamily());
    const bool swapChebyshev = filterType_ == kHighShelf
        && (family == FilterPrototype::kChebyshev1 || family == FilterPrototype::kChebyshev2);
    if (swapChebyshev)
        prototype_.setFamily(FilterPrototype::kChebyshev1 + FilterPrototype::kChebyshev2 - family);
    prototype_.getRoots(prototypePoles.data(), prototypeZeros.data());
    if (swapChebyshev)
        prototype_.setFamily(family);

    const int pairCount = order_ / 2;
    const int stored = prototype_.getRootCount();
    int written = 0;
    if (isBandType()) {
        const double w1 = prewarp(lower, fs);
        const double w2 = prewarp(upper, fs);
        const double bandwidth = w2 - w1;
        const double centreSquared = w1 * w2;
        const auto rootsOf = filterType_ == kBandStop ? bandStopRoots : bandPassRoots;
        for (int i = 0; i < stored; ++i) {
            Complex poleA, poleB, zeroA, zeroB;
            rootsOf(prototypePoles[i], bandwidth, centreSquared, poleA, poleB);
            rootsOf(prototypeZeros[i], bandwidth, centreSquared, zeroA, zeroB);
            if (i < pairCount) {
                poles[written] = poleA;
                poles[written + 1] = conjugate(poleA);
                poles[written + 2] = poleB;
                poles[written + 3] = conjugate(poleB);
                zeros[written] = zeroA;
                zeros[written + 1] = conjugate(zeroA);
                zeros[written + 2] = zeroB;
                zeros[written + 3] = conjugate(zeroB);
                written += 4;
            } else {
                poles[written] = poleA;
                poles[written + 1] = poleB;
                zeros[written] = zeroA;
                zeros[written + 1] = zeroB;
                written += 2;
            }
        }
        return written;
    }

    const double wc = prewarp(lower, fs);
    for (int i = 0; i < stored; ++i) {
        Complex pole = prototypePoles[i] * wc;
        Complex zero = prototypeZeros[i] * wc;
        if (filterType_ == kHighPass) {
            pole = wc / prototypePoles[i];
            zero = isInfinite(prototypeZeros[i]) ? Complex(0.0) : wc / prototypeZeros[i];
        } else if (filterType_ == kHighShelf) {
            swap(pole, zero);
        }
        poles[written] = pole;
        zeros[written] = zero;
        if (i < pairCount) {
            poles[written + 1] = conjugate(pole);
            zeros[written + 1] = conjugate(zero);
            ++written;
        }
        ++written;
    }
    return written;
}

void FilterDesigner::writeIdentity(const Sections& out, int sectionCount) const noexcept
{
    for (int k = 0; k < sectionCount; ++k) {
        out.b0[k] = 1.0;
        out.b1[k] = 0.0;
        out.b2[k] = 0.0;
        out.a1[k] = 0.0;
        out.a2[k] = 0.0;
    }
}

void FilterDesigner::writeSections(const Sections& out, const Complex* poles, const Complex* zeros,
                                   int rootCount) const noexcept
{
    int k = 0;
    for (; 2 * k + 1 < rootCount; ++k) {
        const Complex& z1 = zeros[2 * k];
        const Complex& z2 = zeros[2 * k + 1];
        const Complex& p1 = poles[2 * k];
        const Complex& p2 = poles[2 * k + 1];
        out.b0[k] = 1.0;
        out.b1[k] = -(z1 + z2).re;
        out.b2[k] = (z1 * z2).re;
        out.a1[k] = -(p1 + p2).re;
        out.a2[k] = (p1 * p2).re;
    }
    if (2 * k < rootCount) {
        out.b0[k] = 1.0;
        out.b1[k] = -zeros[2 * k].re;
        out.b2[k] = 0.0;
        out.a1[k] = -poles[2 * k].re;
        out.a2[k] = 0.0;
    }
}

double FilterDesigner::referenceFrequency(double lower, double upper) const noexcept
{
    switch (filterType_) {
    case kHighPass:
    case kLowShelf:
        return kPi;
    case kBandPass:
        return 2.0 * std::atan(std::sqrt(std::tan(kPi * lower / sampleRate_) * std::tan(kPi * upper / sampleRate_)));
    default:
        return 0.0;
    }
}

double FilterDesigner::sectionTargetGain(int sectionCount) const noexcept
{
    const bool evenOrder = order_ % 2 == 0;
    const auto mode = prototype_.getMode();
    const auto family = prototype_.getFamily();
    if (mode == FilterPrototype::kShelving && family == FilterPrototype::kChebyshev2 && evenOrder)
        return gainFromDb((1.0 - prototype_.getChebyshev1BandwidthFactor()) * gainDb_ / sectionCount);
    if (mode == FilterPrototype::kPlain && family == FilterPrototype::kChebyshev1 && evenOrder) {
        const double exponent = (isBandType() ? 1.0 : 2.0) / order_;
        return std::pow(1.0 / gainFromDb(prototype_.getPassbandRippleDb()), exponent);
    }
    return 1.0;
}

void FilterDesigner::normalise(const Sections& out, int sectionCount, double lower, double upper) const noexcept
{
    const double w = referenceFrequency(lower, upper);
    const double target = sectionTargetGain(sectionCount);
    for (int k = 0; k < sectionCount; ++k) {
        const double magnitude = sectionMagnitude(out.b0[k], out.b1[k], out.b2[k], out.a1[k], out.a2[k], w);
        if (!(magnitude > 0.0) || !std::isfinite(magnitude))
            continue;
        const double scale = target / magnitude;
        out.b0[k] *= scale;
        out.b1[k] *= scale;
        out.b2[k] *= scale;
    }
}

} // namespace DSP
