/*
 * Judges filter designs mainly by their frequency response rather than by expected coefficients. A
 * Settings value describes one design; Cascade passes it to a fresh designer, keeps the
 * coefficients and evaluates them on the unit circle, and the tests compare that magnitude with
 * closed formulas. Other tests cover stability, clamped and refused settings, and which output
 * slots are written. The last two look at the analogue prototype on its own.
 */
#include "dsp/FilterDesigner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

using DSP::FilterDesigner;
using DSP::FilterPrototype;

constexpr double kSampleRate = 44100.0;
constexpr double kPi = std::numbers::pi;
// Fills each coefficient slot before a design. A slot the designer skips stays NaN, and if it is
// counted as a section the NaN spreads into the magnitude and fails the comparison.
constexpr double kUnwritten = std::numeric_limits<double>::quiet_NaN();

// The tests fill this by position, and type, family and order are all ints, so reordering the
// fields would change the designs without a compile error. Fields left out at the end keep these
// defaults.
struct Settings {
    int type = FilterDesigner::kLowPass;
    int family = FilterPrototype::kButterworth;
    int order = 2;
    double frequency = 1000.0;
    double gainDb = 0.0;
    double bandwidth = 1.0;
};

// The designed cascade, evaluated independently of the designer's own gain formula.
struct Cascade {
    // One slot more than the designer's maximum, so even a full cascade leaves a NaN slot behind
    // it that shows a write one section too far.
    static constexpr int kSlots = FilterDesigner::kMaxSections + 1;
    int count = 0;
    std::array<double, kSlots> b0, b1, b2, a1, a2;

    explicit Cascade(const Settings& s)
    {
        for (auto* a : {&b0, &b1, &b2, &a1, &a2})
            a->fill(kUnwritten);
        FilterDesigner designer;
        designer.setSampleRate(kSampleRate);
        designer.setFamily(s.family);
        designer.setOrder(s.order);
        designer.setFrequency(s.frequency);
        designer.setBandwidth(s.bandwidth);
        designer.setGainDb(s.gainDb);
        designer.setFilterType(s.type);
        // Read after the setters because both type and order decide it: order 4 gives two sections
        // as a low pass but four as a band pass.
        count = designer.getSectionCount();
        designer.design(b0.data(), b1.data(), b2.data(), a1.data(), a2.data());
    }

    // Response of one section at w radians per sample, with z^-1 = e^(-jw). The coefficients are
    // scaled so that a0 is 1, and a1 and a2 are added in the denominator; a designer with the
    // opposite sign convention would fail here. At w = 0 this is (b0 + b1 + b2) / (1 + a1 + a2).
    std::complex<double> section(int k, double w) const
    {
        const std::complex<double> z1 = std::polar(1.0, -w);
        const std::complex<double> z2 = z1 * z1;
        return (b0[k] + b1[k] * z1 + b2[k] * z2) / (1.0 + a1[k] * z1 + a2[k] * z2);
    }

    // Sections run in series, so their magnitudes multiply.
    double magnitude(double w) const
    {
        double m = 1.0;
        for (int k = 0; k < count; ++k)
            m *= std::abs(section(k, w));
        return m;
    }

    double magnitudeAt(double hz) const { return magnitude(2.0 * kPi * hz / kSampleRate); }

    bool isStable() const
    {
        for (int k = 0; k < count; ++k) {
            // Both poles lie inside the unit circle exactly when these two conditions hold. For a
            // double pole at 0.9, a1 = -1.8 and a2 = 0.81, and 1.8 < 1.81 just passes. Written as
            // a negated condition so that a NaN coefficient counts as unstable.
            if (!(std::fabs(a2[k]) < 1.0 && std::fabs(a1[k]) < 1.0 + a2[k]))
                return false;
        }
        return true;
    }
};

// The bilinear transform maps a digital frequency f to tan(pi f / fs) on the analogue axis. The
// ratio is therefore the x of the analogue formulas: 0 at 0 Hz, 1 at the cutoff, and growing
// steeply towards half the sample rate.
double warpedRatio(double hz, double cutoffHz)
{
    return std::tan(kPi * hz / kSampleRate) / std::tan(kPi * cutoffHz / kSampleRate);
}

double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

// Three probes sit within 1 Hz of the 1000 Hz cutoff to catch a small shift. None is 0 Hz, because
// the high-pass formula divides by x.
const double kProbeFrequencies[] = {20.0, 300.0, 999.0, 1000.0, 1001.0, 2500.0, 8000.0, 20000.0};

TEST(FilterDesigner, ButterworthLowAndHighPassFollowTheBilinearMagnitude)
{
    for (int order : {1, 2, 3, 4, 5, 8, 13, 16}) {
        const Cascade low({FilterDesigner::kLowPass, FilterPrototype::kButterworth, order});
        const Cascade high({FilterDesigner::kHighPass, FilterPrototype::kButterworth, order});
        // Order 5 gives three sections: two of second order and one of first order.
        EXPECT_EQ(low.count, (order + 1) / 2);
        for (double hz : kProbeFrequencies) {
            const double x = warpedRatio(hz, 1000.0);
            SCOPED_TRACE(testing::Message() << "order " << order << " at " << hz << " Hz");
            // With x = 1 the formula gives 1 / sqrt(2), or -3.0103 dB, whatever the order. The
            // high pass uses the same formula with x replaced by 1 / x.
            EXPECT_NEAR(low.magnitudeAt(hz), 1.0 / std::sqrt(1.0 + std::pow(x, 2 * order)), 1e-9);
            EXPECT_NEAR(high.magnitudeAt(hz), 1.0 / std::sqrt(1.0 + std::pow(1.0 / x, 2 * order)), 1e-9);
        }
        EXPECT_NEAR(toDb(low.magnitudeAt(1000.0)), -3.0103, 1e-4);
        EXPECT_NEAR(low.magnitude(0.0), 1.0, 1e-12);
        EXPECT_NEAR(high.magnitude(kPi), 1.0, 1e-12);
        EXPECT_TRUE(low.isStable());
        EXPECT_TRUE(high.isStable());
    }
}

TEST(FilterDesigner, OddOrdersEndInAFirstOrderSection)
{
    for (int type : {FilterDesigner::kLowPass, FilterDesigner::kHighPass, FilterDesigner::kLowShelf}) {
        for (int order : {1, 3, 5, 7}) {
            // The 6 dB are needed for the shelf: with no gain it would become identity sections,
            // whose a2 is zero, and the check on the earlier sections would fail.
            const Cascade c({type, FilterPrototype::kButterworth, order, 1000.0, 6.0});
            const int last = c.count - 1;
            SCOPED_TRACE(testing::Message() << "type " << type << " order " << order);
            // Compared exactly, so the unused coefficients must be written as true zeros and not
            // as rounding leftovers.
            EXPECT_EQ(c.b2[last], 0.0);
            EXPECT_EQ(c.a2[last], 0.0);
            for (int k = 0; k < last; ++k)
                EXPECT_NE(c.a2[k], 0.0);
        }
    }
}

TEST(FilterDesigner, ChebyshevOneRipplesBetweenUnityAndTheRippleDepth)
{
    // 10^(-3.0103 / 20) is 0.7071, so the ripple depth equals the half-power level.
    const double rippleGain = std::pow(10.0, -3.010299956639812 / 20.0);
    for (int order : {2, 3, 4, 6, 7}) {
        const Cascade c({FilterDesigner::kLowPass, FilterPrototype::kChebyshev1, order});
        double lowest = 2.0;
        double highest = 0.0;
        // Half-hertz steps land close enough to the ripple's peaks and dips for the 1e-4 tolerance
        // below.
        for (double hz = 0.0; hz <= 1000.0; hz += 0.5) {
            lowest = std::min(lowest, c.magnitudeAt(hz));
            highest = std::max(highest, c.magnitudeAt(hz));
        }
        SCOPED_TRACE(testing::Message() << "order " << order);
        EXPECT_NEAR(highest, 1.0, 1e-4);
        EXPECT_NEAR(lowest, rippleGain, 1e-4);
        EXPECT_NEAR(c.magnitudeAt(1000.0), rippleGain, 1e-9);
        // At 0 Hz a Chebyshev response of even order sits at the bottom of its ripple, one of odd
        // order at the top.
        EXPECT_NEAR(c.magnitude(0.0), order % 2 == 0 ? rippleGain : 1.0, 1e-12);
        EXPECT_LT(c.magnitudeAt(4000.0), rippleGain);
    }
}

TEST(FilterDesigner, ChebyshevOneSpreadsTheEvenOrderDcGainEvenly)
{
    const double rippleGain = std::pow(10.0, -3.010299956639812 / 20.0);
    for (int order : {2, 4, 8}) {
        const Cascade c({FilterDesigner::kLowPass, FilterPrototype::kChebyshev1, order});
        // Looks at sections singly, since the response of the whole cascade cannot show how gain
        // is shared out. At order 4 each of the two sections has 0.7071^(1/2) = 0.8409 at 0 Hz,
        // and their product is 0.7071 again.
        for (int k = 0; k < c.count; ++k)
            EXPECT_NEAR(std::abs(c.section(k, 0.0)), std::pow(rippleGain, 1.0 / c.count), 1e-12);
    }
}

TEST(FilterDesigner, ChebyshevTwoHasItsPassBandEdgeAtThreeDecibelsAndADeepStopBand)
{
    for (int order : {2, 3, 4, 5}) {
        const Cascade c({FilterDesigner::kLowPass, FilterPrototype::kChebyshev2, order});
        SCOPED_TRACE(testing::Message() << "order " << order);
        EXPECT_NEAR(c.magnitude(0.0), 1.0, 1e-12);
        EXPECT_NEAR(toDb(c.magnitudeAt(1000.0)), -3.0103, 1e-3);
        // Start of the 60 dB stop band as a multiple of the 3 dB edge, on the warped axis. For
        // order 2 it is about 22.4, which at this sample rate is reached near 14.2 kHz; for order
        // 5 it is about 2.4.
        const double stopEdge = std::cosh(std::acosh(std::sqrt(1e6 - 1.0)) / order);
        for (double hz = 1000.0; hz < 22050.0; hz += 10.0) {
            // The tiny margin skips a frequency that rounding puts on the edge itself. The limit
            // of -59.99 instead of -60 leaves room for the stop-band peaks, which touch -60 dB.
            if (warpedRatio(hz, 1000.0) > stopEdge * (1.0 + 1e-9)) {
                EXPECT_LT(toDb(c.magnitudeAt(hz)), -59.99) << hz << " Hz";
            }
        }
        EXPECT_TRUE(c.isStable());
    }
}

// Butterworth boost/cut prototype: |H|^2 = (g^2 + e^2 x^(2N)) / (1 + e^2 x^(2N)), with the
// band edge at the geometric mean gain, so e^2 = g.
double shelfMagnitude(double g, int order, double x)
{
    // For g = 2 the result runs from 2 at x = 0 through sqrt(6 / 3) = 1.414 at the edge towards 1
    // for large x. A cut, with g below 1, uses the same formula.
    const double xn = std::pow(x, 2 * order);
    return std::sqrt((g * g + g * xn) / (1.0 + g * xn));
}

TEST(FilterDesigner, ShelvesAndPeakFollowTheBoostCutPrototype)
{
    for (double gainDb : {6.0, -6.0}) {
        const double g = std::pow(10.0, gainDb / 20.0);
        for (int order : {1, 2, 3, 4}) {
            const Cascade lowShelf({FilterDesigner::kLowShelf, FilterPrototype::kButterworth, order, 1000.0, gainDb});
            const Cascade highShelf({FilterDesigner::kHighShelf, FilterPrototype::kButterworth, order, 1000.0, gainDb});
            const Cascade peak({FilterDesigner::kPeak, FilterPrototype::kButterworth, order, 1000.0, gainDb});
            // The default bandwidth of one octave puts the edges half an octave either side of
            // 1000 Hz, at 707.1 and 1414.2 Hz.
            const double lower = 1000.0 / std::sqrt(2.0);
            const double upper = 1000.0 * std::sqrt(2.0);
            const double w1 = std::tan(kPi * lower / kSampleRate);
            const double w2 = std::tan(kPi * upper / kSampleRate);
            for (double hz : kProbeFrequencies) {
                SCOPED_TRACE(testing::Message() << gainDb << " dB, order " << order << " at " << hz << " Hz");
                const double x = warpedRatio(hz, 1000.0);
                EXPECT_NEAR(lowShelf.magnitudeAt(hz), shelfMagnitude(g, order, x), 1e-9);
                // Dividing g by the low shelf gives its mirror image: 1 at 0 Hz, g at the top, and
                // sqrt(g) at the edge in both. It equals the low-shelf formula with 1 / x.
                EXPECT_NEAR(highShelf.magnitudeAt(hz), g / shelfMagnitude(g, order, x), 1e-9);
                const double w = std::tan(kPi * hz / kSampleRate);
                // Maps the band onto the x of the shelf formula: 0 at the warped centre, -1 at w1
                // and 1 at w2. For w = w1 the numerator is w1 * (w1 - w2), which cancels to -1.
                // The sign has no effect on the magnitude.
                const double band = (w * w - w1 * w2) / ((w2 - w1) * w);
                EXPECT_NEAR(peak.magnitudeAt(hz), shelfMagnitude(g, order, std::fabs(band)), 1e-9);
            }
            EXPECT_NEAR(lowShelf.magnitude(0.0), g, 1e-12);
            EXPECT_NEAR(lowShelf.magnitude(kPi), 1.0, 1e-12);
            EXPECT_NEAR(highShelf.magnitude(0.0), 1.0, 1e-12);
            EXPECT_NEAR(highShelf.magnitude(kPi), g, 1e-9);
            EXPECT_NEAR(peak.magnitude(0.0), 1.0, 1e-12);
            // The peak lies at the geometric mean of the warped edges, not exactly at 1000 Hz, so
            // the centre is converted back to radians with 2 atan.
            EXPECT_NEAR(peak.magnitude(2.0 * std::atan(std::sqrt(w1 * w2))), g, 1e-9);
        }
    }
}

TEST(FilterDesigner, ChebyshevShelvesReachTheirGainAndStayStable)
{
    for (int family : {FilterPrototype::kChebyshev1, FilterPrototype::kChebyshev2}) {
        for (int type : {FilterDesigner::kLowShelf, FilterDesigner::kHighShelf}) {
            for (int order : {2, 3, 4}) {
                for (double gainDb : {6.0, -6.0}) {
                    const Cascade c({type, family, order, 1000.0, gainDb});
                    // A low shelf changes the level at 0 and a high shelf at half the sample rate;
                    // the other end must stay flat.
                    const double boostEnd = type == FilterDesigner::kLowShelf ? 0.0 : kPi;
                    const double flatEnd = kPi - boostEnd;
                    SCOPED_TRACE(testing::Message() << "family " << family << " type " << type
                                                    << " order " << order << " gain " << gainDb);
                    EXPECT_TRUE(c.isStable());
                    // The 0.35 dB leave room for Chebyshev ripple at either end, so this checks
                    // the level reached and not the exact curve.
                    EXPECT_NEAR(toDb(c.magnitude(flatEnd)), 0.0, 0.35);
                    EXPECT_NEAR(toDb(c.magnitude(boostEnd)), gainDb, 0.35);
                }
            }
        }
    }
}

TEST(FilterDesigner, BandTypesGiveOneSectionPerOrderFromConjugatePairs)
{
    for (int type : {FilterDesigner::kBandPass, FilterDesigner::kBandStop, FilterDesigner::kPeak}) {
        for (int family : {FilterPrototype::kButterworth, FilterPrototype::kChebyshev1, FilterPrototype::kChebyshev2}) {
            for (int order : {1, 2, 3, 4, 5}) {
                const Cascade c({type, family, order, 1000.0, 6.0});
                SCOPED_TRACE(testing::Message() << "type " << type << " family " << family << " order " << order);
                // Asserted because the loops below index by this count. The band transform doubles
                // the number of poles, so order N needs N second-order sections. Below, a1^2 < 4 *
                // a2 means that a section's poles are a complex conjugate pair.
                ASSERT_EQ(c.count, order);
                // An odd order's real root may give two real poles in the last section.
                for (int k = 0; k < c.count - order % 2; ++k)
                    EXPECT_LT(c.a1[k] * c.a1[k], 4.0 * c.a2[k]) << "section " << k;
                for (int k = 0; k < c.count; ++k) {
                    EXPECT_TRUE(std::isfinite(c.b0[k]) && std::isfinite(c.b1[k]) && std::isfinite(c.b2[k]));
                }
                EXPECT_TRUE(c.isStable());
            }
        }
    }
}

TEST(FilterDesigner, BandPassPassesTheCentreAndBandStopRejectsIt)
{
    for (int order : {1, 2, 3, 4}) {
        const Cascade pass({FilterDesigner::kBandPass, FilterPrototype::kButterworth, order});
        const Cascade stop({FilterDesigner::kBandStop, FilterPrototype::kButterworth, order});
        // Geometric mean of the band edges on the warped axis, turned back into radians. The stop
        // filter's notch is checked to 1e-6, so using 1000 Hz itself, which is slightly off this
        // point, would not be precise enough.
        const double centre = 2.0 * std::atan(std::sqrt(std::tan(kPi * 1000.0 / std::sqrt(2.0) / kSampleRate)
                                                        * std::tan(kPi * 1000.0 * std::sqrt(2.0) / kSampleRate)));
        SCOPED_TRACE(testing::Message() << "order " << order);
        EXPECT_NEAR(pass.magnitude(centre), 1.0, 1e-9);
        EXPECT_NEAR(toDb(pass.magnitudeAt(1000.0 / std::sqrt(2.0))), -3.0103, 1e-3);
        EXPECT_NEAR(toDb(pass.magnitudeAt(1000.0 * std::sqrt(2.0))), -3.0103, 1e-3);
        EXPECT_LT(stop.magnitude(centre), 1e-6);
        EXPECT_NEAR(stop.magnitude(0.0), 1.0, 1e-12);
        EXPECT_NEAR(stop.magnitude(kPi), 1.0, 1e-9);
    }
}

// Demands bit-equal coefficients, so out-of-range settings must be reduced to the same numbers
// before any further arithmetic. The count assertion leaves only this helper; the calling test
// goes on.
void expectSameSections(const Cascade& actual, const Cascade& expected)
{
    ASSERT_EQ(actual.count, expected.count);
    for (int k = 0; k < actual.count; ++k) {
        EXPECT_EQ(actual.b0[k], expected.b0[k]);
        EXPECT_EQ(actual.b1[k], expected.b1[k]);
        EXPECT_EQ(actual.b2[k], expected.b2[k]);
        EXPECT_EQ(actual.a1[k], expected.a1[k]);
        EXPECT_EQ(actual.a2[k], expected.a2[k]);
    }
}

TEST(FilterDesigner, FrequenciesAtOrAboveHalfTheSampleRateAreDesignedAtTheLimit)
{
    for (int type : {FilterDesigner::kLowPass, FilterDesigner::kHighPass, FilterDesigner::kLowShelf}) {
        // 0.4995 * 44100 is 22027.95 Hz, just short of half the sample rate, where the tangent of
        // the warping would blow up. The largest double also checks that nothing overflows before
        // the limit applies.
        const Cascade limit({type, FilterPrototype::kButterworth, 4, 0.4995 * kSampleRate, 6.0});
        for (double hz : {22050.0, 30000.0, 1e12, std::numeric_limits<double>::max()}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " at " << hz << " Hz");
            expectSameSections(Cascade({type, FilterPrototype::kButterworth, 4, hz, 6.0}), limit);
        }
    }
}

TEST(FilterDesigner, BandsAboveTheLimitKeepTheirLowerEdgeBelowTheUpper)
{
    // Both edges beyond the limit: the band runs from 0.999 times the limit up to it.
    const Cascade limit({FilterDesigner::kBandPass, FilterPrototype::kButterworth, 2, 1e5});
    // Even 40000 Hz has its lower edge, 40000 / sqrt(2) = 28284 Hz, beyond the limit. Clamping
    // both edges to one value would leave a band of zero width.
    for (double hz : {40000.0, 1e12, std::numeric_limits<double>::max()}) {
        const Cascade c({FilterDesigner::kBandPass, FilterPrototype::kButterworth, 2, hz});
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        expectSameSections(c, limit);
        EXPECT_TRUE(c.isStable());
        const double upper = std::tan(kPi * 0.4995);
        // Stands for 22005.92 Hz against an upper edge of 22027.95 Hz; the sample rate cancels
        // out. Unit gain at the centre of these two confirms where the band was placed.
        const double lower = std::tan(kPi * 0.4995 * 0.999);
        EXPECT_NEAR(c.magnitude(2.0 * std::atan(std::sqrt(lower * upper))), 1.0, 1e-9);
    }
}

TEST(FilterDesigner, ZeroAndNegativeFrequenciesStillGiveStableFiniteSections)
{
    for (int type : {FilterDesigner::kLowPass, FilterDesigner::kHighPass, FilterDesigner::kBandPass,
                     FilterDesigner::kBandStop, FilterDesigner::kLowShelf, FilterDesigner::kPeak}) {
        for (double hz : {0.0, -100.0}) {
            const Cascade c({type, FilterPrototype::kButterworth, 4, hz, 6.0});
            SCOPED_TRACE(testing::Message() << "type " << type << " at " << hz << " Hz");
            // One sum covers five values: an infinity or NaN in any of them makes the sum infinite
            // or NaN.
            for (int k = 0; k < c.count; ++k)
                EXPECT_TRUE(std::isfinite(c.b0[k] + c.b1[k] + c.b2[k] + c.a1[k] + c.a2[k]));
            EXPECT_TRUE(c.isStable());
        }
    }
}

TEST(FilterDesigner, EveryReportedSectionIsWrittenAndNoOther)
{
    // Types are tried by plain number, so the sweep does not depend on which of them have a named
    // constant.
    for (int type = 0; type <= 8; ++type) {
        for (int family : {FilterPrototype::kButterworth, FilterPrototype::kChebyshev1, FilterPrototype::kChebyshev2}) {
            for (int order : {1, 2, 5, 12, 13, 26}) {
                for (double gainDb : {0.0, 6.0}) {
                    const Cascade c({type, family, order, 1000.0, gainDb});
                    SCOPED_TRACE(testing::Message() << "type " << type << " family " << family
                                                    << " order " << order << " gain " << gainDb);
                    for (int k = 0; k < c.count; ++k)
                        ASSERT_TRUE(std::isfinite(c.b0[k] + c.b1[k] + c.b2[k] + c.a1[k] + c.a2[k])) << k;
                    // Slots past the reported count must still hold the NaN from the constructor.
                    // A caller may therefore size its arrays by the section count.
                    for (int k = c.count; k < Cascade::kSlots; ++k)
                        ASSERT_TRUE(std::isnan(c.b0[k]) && std::isnan(c.a2[k])) << k;
                }
            }
        }
    }
}

TEST(FilterDesigner, OffAndFlatShelvesWriteTheIdentityIntoEverySection)
{
    // The off type ignores its 6 dB, and shelf gains as small as 0.0005 or -0.001 dB count as
    // flat. The section count still follows the order, so the unused sections have to pass the
    // signal unchanged.
    const Settings cases[] = {
        {FilterDesigner::kOff, FilterPrototype::kButterworth, 5, 1000.0, 6.0},
        {FilterDesigner::kLowShelf, FilterPrototype::kButterworth, 4, 1000.0, 0.0005},
        {FilterDesigner::kHighShelf, FilterPrototype::kChebyshev1, 3, 1000.0, -0.001},
        {FilterDesigner::kPeak, FilterPrototype::kChebyshev2, 2, 1000.0, 0.0},
    };
    for (const Settings& s : cases) {
        const Cascade c(s);
        // Without this a count of zero would skip the loop and pass unnoticed.
        EXPECT_GT(c.count, 0);
        for (int k = 0; k < c.count; ++k) {
            EXPECT_EQ(c.b0[k], 1.0);
            EXPECT_EQ(c.b1[k], 0.0);
            EXPECT_EQ(c.b2[k], 0.0);
            EXPECT_EQ(c.a1[k], 0.0);
            EXPECT_EQ(c.a2[k], 0.0);
        }
    }
}

TEST(FilterDesigner, RefusedSettingsKeepThePreviousValues)
{
    // Left untouched, so it holds the defaults and the test need not repeat them.
    FilterDesigner reference;
    FilterDesigner designer;
    designer.setSampleRate(0.0);
    designer.setSampleRate(-48000.0);
    designer.setSampleRate(std::numeric_limits<double>::quiet_NaN());
    designer.setSampleRate(std::numeric_limits<double>::infinity());
    designer.setOrder(0);
    designer.setOrder(FilterDesigner::kMaxOrder + 1);
    designer.setFrequency(std::numeric_limits<double>::quiet_NaN());
    designer.setBandwidth(std::numeric_limits<double>::infinity());
    EXPECT_EQ(designer.getSectionCount(), reference.getSectionCount());
    EXPECT_EQ(designer.getLowerEdge(), reference.getLowerEdge());
    EXPECT_EQ(designer.getUpperEdge(), reference.getUpperEdge());

    // Each coefficient gets a single element, which is enough only while the default design has
    // one section. With more, the outputs would overwrite one another and run past the array.
    std::array<double, 5> a{};
    std::array<double, 5> b{};
    reference.design(&a[0], &a[1], &a[2], &a[3], &a[4]);
    designer.design(&b[0], &b[1], &b[2], &b[3], &b[4]);
    EXPECT_EQ(a, b);
}

TEST(FilterDesigner, BandEdgesSpanTheBandwidthAroundTheCentre)
{
    FilterDesigner designer;
    // The edges are the frequency times 2^(-bandwidth / 2) and 2^(bandwidth / 2), with the
    // bandwidth in octaves. Two octaves around 440 Hz give 220 and 880 Hz.
    EXPECT_NEAR(designer.getLowerEdge(), 1000.0 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(designer.getUpperEdge(), 1000.0 * std::sqrt(2.0), 1e-9);
    designer.setBandwidth(2.0);
    designer.setFrequency(440.0);
    EXPECT_NEAR(designer.getLowerEdge(), 220.0, 1e-9);
    EXPECT_NEAR(designer.getUpperEdge(), 880.0, 1e-9);
}

TEST(FilterPrototype, ButterworthPolesLieOnTheUnitCircleWithInfiniteZeros)
{
    for (int order : {1, 2, 5, 26}) {
        FilterPrototype prototype;
        prototype.setOrder(order);
        // getRoots receives bare pointers and no length, so the arrays are sized for the largest
        // order.
        std::array<DSP::Complex, FilterPrototype::kMaxStoredRoots> poles{};
        std::array<DSP::Complex, FilterPrototype::kMaxStoredRoots> zeros{};
        prototype.getRoots(poles.data(), zeros.data());
        // One root stands for each conjugate pair, plus the real one of an odd order: 5 gives 3
        // and 26 gives 13.
        ASSERT_EQ(prototype.getRootCount(), (order + 1) / 2);
        for (int i = 0; i < prototype.getRootCount(); ++i) {
            EXPECT_NEAR(DSP::complexAbs(poles[i]), 1.0, 1e-12);
            // A negative real part keeps the pole in the stable half-plane.
            EXPECT_LT(poles[i].re, 0.0);
            EXPECT_TRUE(DSP::isInfinite(zeros[i]));
        }
    }
}

TEST(FilterPrototype, RefusesOrdersBeyondItsStorageAndUnknownSettings)
{
    FilterPrototype prototype;
    // Each refused call must leave the earlier value alone, so the getters still report the
    // defaults afterwards.
    prototype.setOrder(FilterPrototype::kMaxOrder + 1);
    prototype.setOrder(-3);
    prototype.setFamily(4);
    prototype.setMode(3);
    EXPECT_EQ(prototype.getOrder(), 2u);
    EXPECT_EQ(prototype.getFamily(), static_cast<std::uint32_t>(FilterPrototype::kButterworth));
    EXPECT_EQ(prototype.getMode(), static_cast<std::uint32_t>(FilterPrototype::kPlain));
    // The largest order is accepted and fills the root storage completely, so raising one constant
    // means raising the other.
    prototype.setOrder(FilterPrototype::kMaxOrder);
    EXPECT_EQ(prototype.getRootCount(), FilterPrototype::kMaxStoredRoots);
}

} // namespace
