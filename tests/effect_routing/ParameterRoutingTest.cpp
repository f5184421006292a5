/*
 * Checks how a parameter change spreads into the effect's routing: linked and exchanged filter
 * settings, LFO, rate link, envelope shares and limiter. The fixture tests write with set() and
 * read back either the parameter, through value(), or the internal state, through probe. Filter
 * mode and slope reach the running sections only when audio is processed, so those tests call
 * runBlocks() between writing and looking at a section. The LinkSwitches tests build their own
 * effects instead; two of them compare whole rendered signals rather than state.
 */
#include "tests/effect_routing/RoutingProbe.h"

#include <cmath>
#include <iterator>
#include <string>
#include <random>

namespace routingtest {
namespace {

using namespace ZentraParameter;

TEST_F(RoutingTest, LinkedFiltersKeepTheirRatio)
{
    set(kLowPassFreq, 8000.0f);
    set(kHighPassFreq, 2000.0f);
    set(kLinkFilters, 1.0f);
    // Switching the link on captures the ratio from the current frequencies, 8000 / 2000 = 4,
    // which is why both are set before the link.
    EXPECT_FLOAT_EQ(probe.linkRatio(), 4.0f);

    set(kLowPassFreq, 4000.0f);
    // The high-pass follows by dividing by the captured ratio: 4000 / 4 = 1000.
    EXPECT_FLOAT_EQ(value(kHighPassFreq), 1000.0f);

    // 10000 x 4 asks for 40 kHz; the low-pass parameter clamps it.
    set(kHighPassFreq, 10000.0f);
    EXPECT_FLOAT_EQ(value(kLowPassFreq), 22050.0f);
    // The clamp must not leak into the ratio. Taking it again from the clamped pair would give
    // 22050 / 10000 = 2.205, and the filters would lose their relation after touching the limit.
    EXPECT_FLOAT_EQ(probe.linkRatio(), 4.0f);
}

TEST_F(RoutingTest, UnlinkedFiltersMoveAlone)
{
    set(kLowPassFreq, 8000.0f);
    set(kHighPassFreq, 2000.0f);
    set(kLowPassFreq, 4000.0f);
    EXPECT_FLOAT_EQ(value(kHighPassFreq), 2000.0f);
}

TEST_F(RoutingTest, ModeChangeExchangesThePairs)
{
    // One low-pass and high-pass parameter with their values on both sides of the mode change. The
    // two values in a row differ, so a missing exchange can't pass unnoticed.
    struct Pair {
        Index lowPass;
        Index highPass;
        float lowPassBefore;
        float highPassBefore;
        float lowPassAfter;
        float highPassAfter;
    };
    // The high-pass 0.001 Hz becomes the low-pass minimum, 40 Hz.
    const Pair pairs[] = {
        {kLowPassFreq, kHighPassFreq, 5000.0f, 0.001f, 40.0f, 5000.0f},
        {kLowPassQ, kHighPassQ, 0.25f, 0.75f, 0.75f, 0.25f},
        {kLowPassQWidth, kHighPassQWidth, 0.6f, 1.4f, 1.4f, 0.6f},
        {kLowPassSlope, kHighPassSlope, 3.0f, 1.0f, 1.0f, 3.0f},
    };
    // All four pairs are set first because a single change of mode exchanges them together.
    for (const Pair& p : pairs) {
        set(p.lowPass, p.lowPassBefore);
        set(p.highPass, p.highPassBefore);
    }
    set(kFilterMode, 1.0f);
    for (const Pair& p : pairs) {
        EXPECT_FLOAT_EQ(value(p.lowPass), p.lowPassAfter) << "row " << p.lowPass;
        EXPECT_FLOAT_EQ(value(p.highPass), p.highPassAfter) << "row " << p.highPass;
    }
    EXPECT_EQ(probe.filterMode(), 1);
}

// A change of mode and back gives every exchanged value back, also where the low-pass
// range clamped the high-pass value on the way (its 40 Hz minimum).
TEST_F(RoutingTest, ModeRoundTripsGiveTheValuesBack)
{
    // The order here is the order of Case::values: value i of a case is written to parameter i of
    // this list.
    constexpr Index kExchanged[] = {kLowPassFreq,   kHighPassFreq,   kLowPassQ,     kHighPassQ,
                                    kLowPassQWidth, kHighPassQWidth, kLowPassSlope, kHighPassSlope};
    struct Case {
        const char* name;
        float startMode;
        bool linked;
        float values[8];
    };
    const Case cases[] = {
        {"defaults from bandpass", 0.0f, false, {22050.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 2.0f}},
        {"lowest high-pass", 0.0f, false, {5000.0f, 0.001f, 0.25f, 0.75f, 0.6f, 1.4f, 3.0f, 1.0f}},
        {"high-pass under 40 Hz from notch", 1.0f, false, {300.0f, 12.5f, 1.0f, 0.0f, 0.54f, 1.5f, 4.0f, 1.0f}},
        {"linked filters", 0.0f, true, {8000.0f, 20.0f, 0.5f, 0.5f, 1.2f, 0.7f, 1.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        // The link goes off first, so that writing one frequency doesn't move the other. The mode
        // comes before the values, because changing it afterwards would exchange them.
        SCOPED_TRACE(c.name);
        set(kLinkFilters, 0.0f);
        set(kFilterMode, c.startMode);
        for (std::size_t i = 0; i < std::size(kExchanged); ++i)
            set(kExchanged[i], c.values[i]);
        set(kLinkFilters, c.linked ? 1.0f : 0.0f);
        // The reference is read back from the parameters, not taken from the table, so the
        // comparison is with what they really held after the link was set.
        std::vector<float> start;
        for (Index index : kExchanged)
            start.push_back(value(index));
        // Each round goes to the other mode (1 - 0 = 1, 1 - 1 = 0) and back. The second round
        // shows that the first left nothing behind, and the comparison is exact: a plain swap
        // would bring 0.001 Hz back as 40 Hz.
        for (int round = 0; round < 2; ++round) {
            set(kFilterMode, 1.0f - c.startMode);
            set(kFilterMode, c.startMode);
            for (std::size_t i = 0; i < std::size(kExchanged); ++i)
                EXPECT_EQ(value(kExchanged[i]), start[i]) << "round " << round << ", row " << kExchanged[i];
        }
    }
}

TEST_F(RoutingTest, ModeChangeReachesTheSectionsAtTheNextBlock)
{
    set(kFilterMode, 1.0f);
    // The parameter only leaves a request; the section keeps its old mode until a block is
    // processed.
    EXPECT_EQ(probe.pendingFilterMode(), 1);
    EXPECT_FALSE(probe.lowPassSection().left().notch());

    runBlocks(1);
    // -1 stands for no request, since 0 is itself a valid mode.
    EXPECT_EQ(probe.pendingFilterMode(), -1);
    EXPECT_TRUE(probe.lowPassSection().left().notch());
    EXPECT_TRUE(probe.highPassSection().right().notch());
}

TEST_F(RoutingTest, SlopeStepsMapToDecibelsAtTheNextBlock)
{
    // Each step doubles the slope: 12, 24, 48, 96 dB.
    const struct {
        float step;
        int32_t db;
    } cases[] = {{1, 12}, {2, 24}, {3, 48}, {4, 96}};
    for (const auto& c : cases) {
        set(kLowPassSlope, c.step);
        EXPECT_EQ(probe.lowPassSlopeDb(), c.db);
        EXPECT_EQ(probe.pendingLowPassSlopeDb(), c.db);
        runBlocks(1);
        // The block consumes the request. Here 0 can mark that nothing is waiting, as no step maps
        // to 0 dB.
        EXPECT_EQ(probe.pendingLowPassSlopeDb(), 0);
        EXPECT_EQ(probe.lowPassSection().slopeDb(), c.db) << "step " << c.step;
    }
}

TEST_F(RoutingTest, SlopeChangeLeavesTheRunningSectionAloneUntilTheNextBlock)
{
    set(kLowPassSlope, 4.0f);
    runBlocks(1);
    set(kLowPassSlope, 1.0f);
    // No block has run since step 1 was set, so the section still has the 96 dB of step 4.
    EXPECT_EQ(probe.lowPassSection().slopeDb(), 96);
}

TEST_F(RoutingTest, LfoShapeFiveSelectsTheSquare)
{
    // Shapes 0 to 4 pass through unchanged, but shape 5 maps to waveform 7, so the two numberings
    // can't be used for one another.
    const struct {
        float shape;
        int waveform;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 7}};
    for (const auto& c : cases) {
        set(kLfoShape, c.shape);
        EXPECT_EQ(probe.lfoWaveform(), c.waveform) << "shape " << c.shape;
        EXPECT_TRUE(probe.lfoRestartRequested());
    }
}

TEST_F(RoutingTest, LfoRateIsANoteWhenSyncedAndHertzWhenFree)
{
    set(kLfoSync, 1.0f);
    parameter(kLfoRate).setNormalizedValue(0.0f);
    EXPECT_EQ(probe.lfoSyncNote(), 1);
    parameter(kLfoRate).setNormalizedValue(1.0f);
    EXPECT_EQ(probe.lfoSyncNote(), 24);
    // The notes run from 1 to 24, so the middle is 1 + 0.5 x 23 = 12.5, which comes out as note
    // 13.
    parameter(kLfoRate).setNormalizedValue(0.5f);
    EXPECT_EQ(probe.lfoSyncNote(), 13);

    set(kLfoSync, 0.0f);
    set(kLfoRate, 2.5f);
    // Note 0 means that the LFO runs free, and the rate is then read as Hertz.
    EXPECT_EQ(probe.lfoSyncNote(), 0);
    EXPECT_DOUBLE_EQ(probe.lfoRate(), 2.5);
}

TEST_F(RoutingTest, NegativeRateLinkAmountFlipsTheLink)
{
    set(kRateLinkAmount, -0.5f);
    // The sign and the size are kept apart: -0.5 becomes a flip and an amount of 0.5, and the flip
    // parameter follows so that it shows the same state.
    EXPECT_TRUE(probe.rateLinkFlip());
    EXPECT_FLOAT_EQ(probe.rateLinkAmount(), 0.5f);
    EXPECT_TRUE(parameter(kRateFlip).boolValue());

    set(kRateFlip, 0.0f);
    // The flip can be switched off on its own afterwards; the size stays at 0.5.
    EXPECT_FALSE(probe.rateLinkFlip());
    EXPECT_FLOAT_EQ(probe.rateLinkAmount(), 0.5f);

    set(kRateLinkAmount, 0.25f);
    // A positive amount leaves the flip off.
    EXPECT_FALSE(probe.rateLinkFlip());
    EXPECT_FLOAT_EQ(probe.rateLinkAmount(), 0.25f);
}

TEST_F(RoutingTest, RateLinkSurvivesAStateRoundTrip)
{
    // In the second row the amount stays negative while the flip is off, so a load can't derive
    // the flip from the sign alone.
    const struct {
        bool flipOffAfterwards;
        bool flip;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        CZentra source(&host);
        Orvek::ParameterProperty* amount = source.findParameterByIndex(kRateLinkAmount);
        ASSERT_NE(amount, nullptr);
        amount->setValue(-0.5f);
        // This has to come after the amount, because setting a negative amount switches the flip
        // on.
        if (c.flipOffAfterwards)
            source.findParameterByIndex(kRateFlip)->setValue(0.0f);
        void* chunk = nullptr;
        const int32_t size = source.getPresetChunk(&chunk);
        ASSERT_GT(size, 0);
        // Copied, so that the load below doesn't depend on memory handed out by source.
        const std::vector<char> saved(static_cast<char*>(chunk), static_cast<char*>(chunk) + size);

        ASSERT_TRUE(effect->setPresetChunk(saved.data(), size));
        runBlocks(1);
        EXPECT_EQ(probe.rateLinkFlip(), c.flip) << "flip off afterwards " << c.flipOffAfterwards;
        EXPECT_FLOAT_EQ(probe.rateLinkAmount(), 0.5f);
        // The amount keeps its sign in both rows: restoring the flip must not rewrite it.
        EXPECT_FLOAT_EQ(value(kRateLinkAmount), -0.5f);
    }
}

TEST_F(RoutingTest, RateLevelIsRestoredWhenTheLinkGoesOff)
{
    set(kRateReduceLevel, 0.6f);
    // Taken before the link is on, as the reference for the restored level.
    const float unlinkedRate = probe.rateAmount();
    const float unlinkedBits = probe.rateBitAmount();

    set(kRateLpLink, 1.0f);
    set(kRateLinkAmount, 1.0f);
    set(kLowPassFreq, 1000.0f);
    runBlocks(2);
    // Confirms that the link really lowered the rate; without this the restore below would prove
    // nothing.
    EXPECT_LT(probe.rateAmount(), unlinkedRate);

    set(kRateLpLink, 0.0f);
    // No block runs after the switch, so the restore has to happen within the parameter change
    // itself.
    EXPECT_FLOAT_EQ(probe.rateAmount(), unlinkedRate);
    EXPECT_FLOAT_EQ(probe.rateBitAmount(), unlinkedBits);
    EXPECT_FLOAT_EQ(value(kRateReduceLevel), 0.6f);
}

TEST_F(RoutingTest, InertiaIsCubedAndKeptAboveZero)
{
    // The expected values follow 1 - (1 - v)^3: 0.5 gives 1 - 0.125 = 0.875. For 0 the curve gives
    // 0, which is raised to 0.001.
    const struct {
        float value;
        float inertia;
    } cases[] = {{0.0f, 0.001f}, {1.0f, 1.0f}, {0.5f, 0.875f}};
    for (const auto& c : cases) {
        set(kFilterInertia, c.value);
        EXPECT_FLOAT_EQ(probe.filterInertia(), c.inertia) << "value " << c.value;
    }
}

TEST_F(RoutingTest, EnvelopeTimesBecomePerBlockShares)
{
    // The share is 8 / milliseconds, limited to 1: 16 ms gives 0.5 and 1000 ms gives 0.008, while
    // 1 ms would give 8 and is cut to 1.
    const struct {
        float attackMs;
        float attack;
    } cases[] = {{1.0f, 1.0f}, {8.0f, 1.0f}, {16.0f, 0.5f}, {1000.0f, 0.008f}};
    for (const auto& c : cases) {
        set(kLpAttack, c.attackMs);
        EXPECT_FLOAT_EQ(probe.lowPassAttack(), c.attack) << c.attackMs << " ms";
    }
    // 1000 ms: warp(1, -18) = 1, so 8 / 1000.
    set(kLpRelease, 1000.0f);
    EXPECT_FLOAT_EQ(probe.lowPassRelease(), 0.008f);
    set(kLpRelease, 10.0f);
    // Only bounds are checked here: a shorter release must give a larger share than 1000 ms does,
    // but not more than 1.
    EXPECT_GT(probe.lowPassRelease(), 0.008f);
    EXPECT_LE(probe.lowPassRelease(), 1.0f);
}

TEST_F(RoutingTest, GlobalLimiterFollowsItsSwitch)
{
    effect->globalLimiterProperty().setValue(0.0f);
    EXPECT_FALSE(probe.globalLimiterOn());
    effect->globalLimiterProperty().setValue(1.0f);
    EXPECT_TRUE(probe.globalLimiterOn());
}

// The ring and frequency modulators' links to the low-pass: a switch that is off gates its
// amount, so that a state (which clears the amount of a switched-off link) sounds the same.
struct LinkCase {
    const char* name;
    Index strength;
    Index linkSwitch;
    Index amount;
};

// All the columns after the name have the type Index, so the compiler won't notice two of them
// exchanged.
constexpr LinkCase kLinkCases[] = {
    {"ring modulator", kRingModStrength, kRingModLinkFreq, kRingModLinkFreqPercent},
    {"frequency modulator", kFreqModStrength, kFreqModLinkFreq, kFreqModLinkFreqPercent},
};

// The left output of noise through an instance with the settings given.
std::vector<float> renderNoise(std::initializer_list<std::pair<Index, float>> settings)
{
    // home and host are declared before effect so that they outlive it; effect holds a pointer to
    // host.
    zxtest::IsolatedHome home;
    TestHost host;
    CZentra effect(&host);
    effect.setSampleRate(44100.0f);
    effect.setBlockSize(512);
    // A moving low-pass gives the links something to follow.
    effect.findParameterByIndex(kLowPassFreq)->setValue(3000.0f);
    effect.findParameterByIndex(kLpStrength)->setValue(1.0f);
    for (const auto& [index, value] : settings)
        effect.findParameterByIndex(index)->setValue(value);
    // The fixed seed gives each call the same noise, so two renders can differ only through their
    // settings and may be compared sample by sample.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> left(256), right(256), outLeft(256), outRight(256), all;
    // 40 blocks of 256 frames are 10240 samples, about 0.23 s at 44.1 kHz.
    for (int block = 0; block < 40; ++block) {
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = noise(random);
            right[i] = left[i];
        }
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        Orvek::ProcessData data;
        data.setup(inputs, 1, outputs, 1, 256);
        effect.process(data);
        all.insert(all.end(), outLeft.begin(), outLeft.end());
    }
    return all;
}

TEST(LinkSwitches, GateTheirAmounts)
{
    for (const LinkCase& link : kLinkCases) {
        SCOPED_TRACE(link.name);
        // The switch goes off after the amount is set, as a host switching the link off does.
        const auto with = [&](float on, float amount) {
            return renderNoise({{link.strength, 0.7f}, {link.amount, amount}, {link.linkSwitch, on}});
        };
        const std::vector<float> unlinked = with(0.0f, 0.0f);
        EXPECT_EQ(with(0.0f, 1.0f), unlinked);
        EXPECT_EQ(with(0.0f, -1.0f), unlinked);
        // A link that is on with an amount of 0 must also change nothing.
        EXPECT_EQ(with(1.0f, 0.0f), unlinked);
        // Shows that the link is audible with this input; otherwise the equalities above would
        // hold trivially.
        EXPECT_NE(with(1.0f, 1.0f), unlinked);
    }
}

// Moving an amount away from 0 switches its link on, so the amount is heard; moving it
// while the host holds the switch off, or back to 0, leaves the switch alone.
TEST(LinkSwitches, AnAmountMovedFromZeroSwitchesItsLinkOn)
{
    struct Step {
        const char* name;
        float switchBefore;
        float amountBefore;
        float amount;
        bool switchAfter;
    };
    constexpr Step kSteps[] = {
        {"from 0 with the switch off", 0.0f, 0.0f, 0.3f, true},
        {"from 0 to a negative amount", 0.0f, 0.0f, -1.0f, true},
        {"from 0 with the switch on", 1.0f, 0.0f, 0.3f, true},
        {"held off by the host", 0.0f, 0.3f, 0.6f, false},
        {"back to 0", 0.0f, 0.3f, 0.0f, false},
    };
    for (const LinkCase& link : kLinkCases) {
        for (const Step& step : kSteps) {
            SCOPED_TRACE(std::string(link.name) + ", " + step.name);
            zxtest::IsolatedHome home;
            TestHost host;
            CZentra effect(&host);
            Orvek::ParameterProperty* linkSwitch = effect.findParameterByIndex(link.linkSwitch);
            Orvek::ParameterProperty* amount = effect.findParameterByIndex(link.amount);
            // The amount goes first because moving it from 0 switches the link on. In the row held
            // off by the host, 0 to 0.3 switches on, the next line switches off, and 0.3 to 0.6
            // must leave it off.
            amount->setValue(step.amountBefore);
            linkSwitch->setValue(step.switchBefore);
            amount->setValue(step.amount);
            EXPECT_EQ(linkSwitch->boolValue(), step.switchAfter);
        }
    }
}

TEST(LinkSwitches, AnAmountAloneIsHeard)
{
    for (const LinkCase& link : kLinkCases) {
        SCOPED_TRACE(link.name);
        // The switch is left out of the settings on purpose: the amount has to switch it on by
        // itself.
        const std::vector<float> unlinked = renderNoise({{link.strength, 0.7f}});
        EXPECT_NE(renderNoise({{link.strength, 0.7f}, {link.amount, 1.0f}}), unlinked);
        EXPECT_NE(renderNoise({{link.strength, 0.7f}, {link.amount, 0.3f}}), unlinked);
    }
}

} // namespace
} // namespace routingtest
