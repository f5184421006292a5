/*
 * Checks the crossover filters and the peaking filter against their formulas, first through the
 * designed coefficients and then through processed sines. A low-pass is one Butterworth cascade
 * applied twice, which gives the Linkwitz-Riley slope; the complementary high-pass is an all-pass
 * minus that low-pass. The mono channel shows its cascades and is measured directly, while the
 * stereo section is measured far into the stop band and compared with the mono one. For the
 * peaking filter, gain, frequency limits and the return to an untouched signal are checked; its
 * settings are followed by a call to design before it is used.
 */
#include "effect/FilterSection.h"
#include "effect/StereoBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kRate = 44100.0;

// Multiplies the responses of the sections at one point of the unit circle. The feedback
// coefficients are added in the denominator, so they follow the convention 1 + a1 z^-1 + a2 z^-2.
std::complex<double> cascadeResponse(const BiquadCascade& c, double hz)
{
    const auto z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / kRate);
    const auto z2 = z1 * z1;
    std::complex<double> h = 1.0;
    for (int k = 0; k < c.count(); ++k)
        h *= (c.b0()[k] + c.b1()[k] * z1 + c.b2()[k] * z2) / (1.0 + c.a1()[k] * z1 + c.a2()[k] * z2);
    return h;
}

// Squared Butterworth magnitude under the bilinear transform: the Linkwitz-Riley law.
double linkwitzRiley(double hz, double cutoff, int order)
{
    // The tangents bend the frequency as the bilinear transform does. At the cutoff t is 1 and the
    // result 0.5 for any order; at t = 2 and order 4 it is 1 / 257. Both frequencies have to lie
    // below half the sample rate.
    const double t = std::tan(std::numbers::pi * hz / kRate) / std::tan(std::numbers::pi * cutoff / kRate);
    return 1.0 / (1.0 + std::pow(t, 2 * order));
}

// Steady-state amplitude of a sine through the channel.
double measuredGain(FilterChannel& channel, double hz)
{
    const int n = 44100;
    std::vector<float> in(n), out(n);
    for (int i = 0; i < n; ++i)
        in[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    // Earlier input would ring into the measurement, so the states are cleared. The peak is then
    // looked for in the second half second, after the start of the sine has died away.
    channel.clearStates();
    channel.process(in.data(), out.data(), n);
    double peak = 0.0;
    for (int i = n / 2; i < n; ++i)
        peak = std::max(peak, double(std::fabs(out[i])));
    return peak;
}

// The order is that of the single cascade, a twelfth of the slope, because the cascade is used
// twice. Two orders fit into a section: 96 dB gives order 8 and four sections, 12 dB gives order 1
// and still needs one.
struct SlopeCase {
    int slopeDb;
    int order;
    int sections;
};

class FilterSlopes : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(FilterSlopes, LowPassAndComplementFollowLinkwitzRiley)
{
    const SlopeCase c = GetParam();
    FilterChannel low;
    low.setSlope(c.slopeDb);
    low.setFrequency(1000.0);
    ASSERT_EQ(low.order(), c.order);
    ASSERT_EQ(low.cascadeA().count(), c.sections);

    FilterChannel high;
    high.setComplementary(true);
    high.setSlope(c.slopeDb);
    high.setFrequency(1000.0);

    for (double hz : {100.0, 500.0, 1000.0, 2000.0, 8000.0}) {
        const auto a = cascadeResponse(low.cascadeA(), hz);
        // The squared response stands for the two runs through the same cascade.
        const double lp = std::abs(a * a);
        EXPECT_NEAR(lp, linkwitzRiley(hz, 1000.0, c.order), 1e-9) << hz;
        const auto ha = cascadeResponse(high.cascadeA(), hz);
        const auto allPass = cascadeResponse(high.cascadeC(), hz);
        EXPECT_NEAR(std::abs(allPass), 1.0, 1e-6) << hz;
        // The subtraction works on complex numbers: it leaves the high-pass only if the all-pass
        // has the same phase as the low-pass. Then low and high magnitudes add up to 1 at each
        // frequency.
        EXPECT_NEAR(std::abs(allPass - ha * ha), 1.0 - linkwitzRiley(hz, 1000.0, c.order), 1e-6) << hz;
    }
    EXPECT_NEAR(20.0 * std::log10(linkwitzRiley(1000.0, 1000.0, c.order)), -6.02, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Slopes, FilterSlopes,
                         ::testing::Values(SlopeCase{12, 1, 1}, SlopeCase{24, 2, 1},
                                           SlopeCase{48, 4, 2}, SlopeCase{96, 8, 4}));

TEST(FilterChannel, ProcessedSineMatchesDesignedMagnitude)
{
    FilterChannel low;
    low.setSlope(48);
    low.setFrequency(2000.0);
    // At the cutoff both filters let half the amplitude through, and well inside their pass bands
    // nearly all of it.
    EXPECT_NEAR(measuredGain(low, 2000.0), 0.5, 0.01);
    EXPECT_NEAR(measuredGain(low, 200.0), 1.0, 0.01);

    FilterChannel high;
    high.setComplementary(true);
    high.setSlope(48);
    high.setFrequency(2000.0);
    EXPECT_NEAR(measuredGain(high, 2000.0), 0.5, 0.01);
    EXPECT_NEAR(measuredGain(high, 10000.0), 1.0, 0.01);
}

TEST(FilterChannel, FirstOrderAllPassUsesA1)
{
    FilterChannel c;
    // At 12 dB the cascade has order 1, so the second-order term must be exactly zero. The
    // all-pass then is (a1 + z^-1) / (1 + a1 z^-1), which has magnitude 1 everywhere.
    c.setSlope(12);
    ASSERT_EQ(c.cascadeA().count(), 1);
    EXPECT_EQ(c.cascadeA().a2()[0], 0.0);
    // b0 = a1 and b1 = 1 before the unity-gain scale, which is 1 for a first-order section.
    EXPECT_NEAR(c.cascadeC().b0()[0], c.cascadeA().a1()[0], 1e-12);
    EXPECT_NEAR(c.cascadeC().b1()[0], 1.0, 1e-12);
}

TEST(FilterChannel, FrequencyClampAndCacheIndex)
{
    FilterChannel c;
    // Values outside 10 to 22000 Hz end at the nearer limit, and after a NaN the frequency is
    // still a usable 10.
    c.setFrequency(25000.0);
    EXPECT_EQ(c.frequency(), 22000.0);
    c.setFrequency(3.7);
    EXPECT_EQ(c.frequency(), 10.0);
    c.setFrequency(std::nan(""));
    EXPECT_EQ(c.frequency(), 10.0);
    // The index is pinned at both limits of the clamp, 26 and 2755, and at two points between, so
    // a change in the mapping from frequency to cache place is noticed here.
    EXPECT_EQ(FilterChannel::cacheIndex(10.0), 26);
    EXPECT_EQ(FilterChannel::cacheIndex(100.0), 240);
    EXPECT_EQ(FilterChannel::cacheIndex(1000.0), 1376);
    EXPECT_EQ(FilterChannel::cacheIndex(22000.0), 2755);
}

TEST(FilterChannel, CachedDesignMatchesFreshDesignAndSlopeChangeInvalidates)
{
    FilterChannel c;
    c.setSlope(96);
    c.setFrequency(1000.0);
    const double first = c.cascadeA().a1()[0];
    // Going to another frequency and back makes the second 1000 Hz design a return to an earlier
    // one. It must match to the last bit. After the slope change the same frequency must not bring
    // back the old four sections.
    c.setFrequency(5000.0);
    c.setFrequency(1000.0);
    EXPECT_EQ(c.cascadeA().a1()[0], first);
    c.setSlope(24);
    EXPECT_EQ(c.cascadeA().count(), 1);
    EXPECT_NE(c.cascadeA().a1()[0], first);
}

TEST(FilterSection, ProcessesBothChannelsInPlace)
{
    FilterSection s;
    s.setSlope(24);
    s.setFrequency(500.0);
    std::vector<float> l(512, 1.0f), r(512, 0.0f);
    // Input and output are the same buffers. The silent right channel also shows that nothing
    // leaks over from the left.
    s.process(l.data(), r.data(), l.data(), r.data(), 512);
    EXPECT_NEAR(l.back(), 1.0f, 0.01f); // DC passes the low-pass
    EXPECT_NEAR(r.back(), 0.0f, 1e-6f);
}

struct PeakCase {
    double gainDb;
    double hz;
};

TEST(StereoBiquad, PeakingGainAtCentre)
{
    for (const PeakCase& c : {PeakCase{24.0, 1000.0}, PeakCase{10.8, 50.0}, PeakCase{-6.0, 5000.0}}) {
        StereoBiquad b;
        b.setSampleRate(44100);
        b.setType(StereoBiquad::kPeaking);
        b.setBandwidthMode(true);
        b.setQ(0.2f);
        b.setGainDb(static_cast<float>(c.gainDb));
        b.setCentre(c.hz);
        // The setters come first and design last, so that the magnitude is read from a filter with
        // all of them applied. At the centre it must equal the gain: 24 dB is a factor of about
        // 15.8.
        b.design();
        EXPECT_NEAR(20.0 * std::log10(b.magnitudeAt(c.hz)), c.gainDb, 0.01) << c.hz;
    }
}

TEST(StereoBiquad, CentreStaysBelowNyquistAndIgnoresNaN)
{
    StereoBiquad b;
    b.setSampleRate(44100);
    b.setCentre(40000.0);
    EXPECT_LT(b.frequency(), 0.5f * 44100.0f);
    // A NaN does not leave the earlier high centre in place but leads to the lower limit of 1 Hz,
    // as 0.2 does.
    b.setCentre(std::nan(""));
    EXPECT_EQ(b.frequency(), 1.0f);
    b.setCentre(0.2);
    EXPECT_EQ(b.frequency(), 1.0f);
}

// Amplitude of one frequency in the second half of a sine's response, by correlation:
// deep stop-band levels stand clear of the transient and of other frequencies.
double stopBandGain(FilterSection& section, double hz, double rate, int frames)
{
    std::vector<float> left(frames), right(frames);
    for (int i = 0; i < frames; ++i)
        left[i] = right[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    section.clearStates();
    section.process(left.data(), right.data(), left.data(), right.data(), frames);
    double re = 0.0, im = 0.0;
    // Only the second half is used, one second long in the calls below. The tested frequencies are
    // multiples of 0.5 Hz, so it holds whole half periods and the sine and cosine sums do not
    // disturb each other.
    for (int i = frames / 2; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * i / rate;
        re += left[i] * std::cos(phase);
        im += left[i] * std::sin(phase);
    }
    // A sine of amplitude A over N samples sums to A × N / 2 against its own phase, hence the
    // factor 2 / N. Taking both sums together makes the result independent of the filter's phase
    // shift.
    return 2.0 * std::hypot(re, im) / (frames - frames / 2);
}

// The high-pass share is t2n / (1 + t2n). At t = 0.5 and order 8, t2n is 2^-16, so the level is
// about -96 dB, one octave at 96 dB.
double linkwitzRileyDb(double hz, double cutoff, int order, double rate, bool highPass)
{
    const double t = std::tan(std::numbers::pi * hz / rate) / std::tan(std::numbers::pi * cutoff / rate);
    const double t2n = std::pow(t, 2 * order);
    return 20.0 * std::log10((highPass ? t2n : 1.0) / (1.0 + t2n));
}

struct StopBandCase {
    int slopeDb;
    double cutoff;
    double rate;
    bool highPass;
};

// The series high-pass is the all-pass minus the low-pass: both at the same precision, it
// keeps falling at its slope far into the stop band (to the -120 dB the check reaches);
// the low-pass likewise.
TEST(FilterSection, ResponsesFollowLinkwitzRileyDeepIntoTheStopBand)
{
    for (const StopBandCase c : {StopBandCase{96, 50.0, 44100.0, true}, StopBandCase{48, 200.0, 96000.0, true},
                                 StopBandCase{96, 40.0, 96000.0, true}, StopBandCase{96, 40.0, 96000.0, false}}) {
        FilterSection section;
        section.setSampleRate(c.rate);
        section.setComplementary(c.highPass);
        section.setSlope(c.slopeDb);
        section.setFrequency(c.cutoff);
        for (double share : {0.25, 0.35, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0}) {
            const double hz = c.cutoff * share;
            const double expected = linkwitzRileyDb(hz, c.cutoff, c.slopeDb / 12, c.rate, c.highPass);
            // The tiny addend keeps the logarithm finite when the output is exactly zero; it would
            // then read -6000 dB.
            const double measured =
                20.0 * std::log10(stopBandGain(section, hz, c.rate, static_cast<int>(2 * c.rate)) + 1e-300);
            const auto where = [&] {
                return std::to_string(c.slopeDb) + " dB " + (c.highPass ? "high" : "low") + "-pass at " +
                       std::to_string(c.cutoff) + " Hz, " + std::to_string(c.rate) + " Hz: " + std::to_string(hz);
            };
            // Down to -120 dB the level must follow the formula within 1 dB. Below that it only
            // has to stay under the limit, as at a quarter of the cutoff with 96 dB, where the
            // formula gives about -193 dB.
            if (expected > -120.0)
                EXPECT_NEAR(measured, expected, 1.0) << where();
            else
                EXPECT_LT(measured, -120.0) << where();
        }
    }
}

TEST(FilterSection, BothChannelsMatchTheMonoChannel)
{
    FilterChannel mono;
    FilterSection stereo;
    for (auto* f : {&mono}) {
        f->setComplementary(true);
        f->setSlope(96);
        f->setFrequency(300.0);
    }
    stereo.setComplementary(true);
    stereo.setSlope(96);
    stereo.setFrequency(300.0);
    std::vector<float> in(2000), monoOut(2000), left(2000), right(2000);
    for (int i = 0; i < 2000; ++i)
        in[i] = static_cast<float>(std::sin(0.013 * i) + 0.3 * std::sin(0.4 * i));
    for (int i = 0; i < 2000; ++i)
        right[i] = -(left[i] = in[i]);
    mono.process(in.data(), monoOut.data(), 2000);
    stereo.process(left.data(), right.data(), left.data(), right.data(), 2000);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NEAR(left[i], monoOut[i], 1e-6f) << i;
        ASSERT_EQ(right[i], -left[i]) << i;
    }
}

TEST(StereoBiquad, ZeroGainPassesTheInputOnceTheRingingHasDiedAway)
{
    StereoBiquad b;
    b.setSampleRate(44100);
    b.setType(StereoBiquad::kPeaking);
    b.setBandwidthMode(true);
    b.setQ(0.2f);
    b.setCentre(300.0);
    b.setGainDb(18.0f);
    b.design();
    std::vector<float> l(4096), r(4096);
    for (int i = 0; i < 4096; ++i)
        l[i] = r[i] = static_cast<float>(std::sin(0.05 * i));
    b.process(l.data(), r.data(), 4096);
    // The boosted run leaves energy in the filter's states, which the change to 0 dB has to let
    // die away without a jump to the dry signal.
    EXPECT_FALSE(b.isIdle());

    b.setGainDb(0.0f);
    b.design();
    std::vector<float> input(44100);
    for (int i = 0; i < 44100; ++i)
        input[i] = static_cast<float>(std::sin(0.05 * i));
    l = input;
    r = input;
    b.process(l.data(), r.data(), 44100);
    // The old design rings on at first...
    EXPECT_NE(l[10], input[10]);
    // One second at 0 dB is enough for the filter to report idle. The buffers were processed in
    // place, so they are filled again for the last run, which must return the input bit for bit.
    EXPECT_TRUE(b.isIdle());
    // ...and then the filter is the identity.
    l = input;
    r = input;
    b.process(l.data(), r.data(), 44100);
    EXPECT_EQ(l, input);
    EXPECT_EQ(r, input);
}

} // namespace
