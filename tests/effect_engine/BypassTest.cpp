/*
 * Checks that bypass crossfades from the processed signal to the input delayed by the reported
 * latency, and that a bypass set by the host lasts until the host lifts it. Two effects with equal
 * settings get the same input: one is bypassed, the other keeps processing and supplies the signal
 * the fade starts from. SetUp settles both before a test asks for bypass, and runAfter carries
 * them on in step from that frame. The tests of the host's hold instead render the signal afresh
 * through one effect and compare it with the delayed input.
 */
#include "tests/effect_engine/EngineFixture.h"

namespace enginetest {
namespace {

using namespace ZentraParameter;

// kSettle and kAfter are whole multiples of this block, so the loops end exactly at frame 25520.
// processBlock does not check lengths; a partial last block would run past the vectors.
constexpr int32_t kBlock = 88;
constexpr std::size_t kSettle = 88 * 250;
constexpr std::size_t kAfter = 88 * 40;

class Bypass : public EngineTest {
protected:
    void SetUp() override
    {
        input = sine(kSettle + kAfter, 440.0, 44100.0, 0.5f);
        // Both effects need the same settings, or `wet` would not be what the bypassed one fades
        // out from. The 800 Hz low-pass makes the processed sine differ from the delayed input.
        // Despite its name, kLimiterBypass at 1 keeps the limiter on.
        for (auto* effect : {&bypassed, &reference}) {
            *effect = makeEffect();
            set(**effect, kLowPassFreq, 800.0f);
            set(**effect, kLimiterBypass, 1.0f);
        }
        output = Stereo(input.frames());
        wet = Stereo(input.frames());
        for (std::size_t offset = 0; offset < kSettle; offset += kBlock) {
            processBlock(*bypassed, input, output, offset, kBlock);
            processBlock(*reference, input, wet, offset, kBlock);
        }
    }

    // Runs the rest of the signal; `midway` is called before the block at that offset.
    template <typename Midway>
    void runAfter(std::size_t midwayOffset, Midway midway)
    {
        // `midwayOffset` must be kSettle plus a whole number of blocks, or `midway` is not called.
        // Tests without a midway step pass 0, which lies before the first offset.
        for (std::size_t offset = kSettle; offset < input.frames(); offset += kBlock) {
            if (offset == midwayOffset)
                midway();
            processBlock(*bypassed, input, output, offset, kBlock);
            processBlock(*reference, input, wet, offset, kBlock);
        }
    }

    float delayedInput(std::size_t i) const
    {
        // Frames earlier than the latency have no input yet and count as silence. Without the test
        // the unsigned subtraction would wrap.
        const auto latency = static_cast<std::size_t>(bypassed->getLatency());
        return i >= latency ? input.left[i - latency] : 0.0f;
    }

    // 15 ms at 44100 Hz are 661.5 frames, rounded up to 662: frame 661 still holds a trace of the
    // effect, frame 662 must be purely the delayed input.
    static std::size_t rampFrames() { return static_cast<std::size_t>(std::ceil(0.015 * 44100.0)); }

    Stereo input, output, wet;
    std::unique_ptr<CZentra> bypassed;
    std::unique_ptr<CZentra> reference;
};

TEST_F(Bypass, CrossfadesOver15msThenPassesTheDelayedInput)
{
    bypassed->setBypass(true);
    runAfter(0, [] {});
    const double step = 1.0 / (0.015 * 44100.0);
    for (std::size_t k = 0; k < rampFrames(); ++k) {
        const std::size_t i = kSettle + k;
        // The effect's share falls linearly from 1 at k = 0 through about 0.5 at k = 330 to under
        // 0.001 at k = 661.
        const double share = std::max(0.0, 1.0 - double(k) * step);
        const double expected = delayedInput(i) + (wet.left[i] - delayedInput(i)) * share;
        ASSERT_NEAR(output.left[i], expected, 1e-4) << "ramp frame " << k;
    }
    // Compared exactly, unlike the ramp: after it nothing of the effect may be mixed in.
    for (std::size_t i = kSettle + rampFrames(); i < input.frames(); ++i)
        ASSERT_EQ(output.left[i], delayedInput(i)) << "frame " << i;
}

TEST_F(Bypass, SecondRequestDoesNotRestartTheRamp)
{
    bypassed->setBypass(true);
    // The second request comes 440 frames into the 662-frame ramp. A restarted ramp would last
    // until frame 1102 and fail the exact comparison that starts at 662.
    runAfter(kSettle + 5 * kBlock, [this] { bypassed->setBypass(true); });
    for (std::size_t i = kSettle + rampFrames(); i < input.frames(); ++i)
        ASSERT_EQ(output.left[i], delayedInput(i)) << "frame " << i;
}

TEST_F(Bypass, FollowsTheBypassParameter)
{
    set(*bypassed, kBypass, 1.0f);
    EXPECT_TRUE(bypassed->isBypassed());
    runAfter(0, [] {});
    for (std::size_t i = kSettle + rampFrames(); i < input.frames(); ++i)
        ASSERT_EQ(output.left[i], delayedInput(i)) << "frame " << i;
}

TEST_F(Bypass, SwitchingBackFadesTheEffectIn)
{
    bypassed->setBypass(true);
    // 1760 frames are well past the first ramp, and 1760 more follow the switch, so the frame read
    // at start + 762 lies inside the signal.
    runAfter(kSettle + 20 * kBlock, [this] { bypassed->setBypass(false); });
    const std::size_t start = kSettle + 20 * kBlock;
    // Fully bypassed just before; then the effect grows from nothing, without a jump.
    EXPECT_EQ(output.left[start - 1], delayedInput(start - 1));
    EXPECT_NEAR(output.left[start], delayedInput(start), 0.01);
    EXPECT_NE(output.left[start + rampFrames() + 100], delayedInput(start + rampFrames() + 100));
}

// The host's bypass holds through whatever a host does while restoring or re-configuring
// a session, and "Bypass" shows it all along.
struct HostAction {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the effect and
    // the state as arguments.
    void (*run)(CZentra& effect, const std::vector<unsigned char>& unbypassedState);
};

const HostAction kHostActions[] = {
    {"state load", [](CZentra& e, const std::vector<unsigned char>& state) {
         e.setPresetChunk(state.data(), static_cast<int32_t>(state.size()));
     }},
    {"Init program", [](CZentra& e, const std::vector<unsigned char>&) { e.runInitProgram(); }},
    {"reset", [](CZentra& e, const std::vector<unsigned char>&) { e.reset(); }},
    {"sample rate", [](CZentra& e, const std::vector<unsigned char>&) {
         // Ends at 44100 Hz again because the ramp length and the sine are worked out for that
         // rate.
         e.setSampleRate(48000.0f);
         e.setSampleRate(44100.0f);
     }},
};

TEST_F(Bypass, HostBypassHoldsThroughLoadsResetsAndRateChanges)
{
    void* data = nullptr;
    const int32_t size = bypassed->getPresetChunk(&data);
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Copied while the effect is not bypassed, so loading these bytes later tries to switch
    // "Bypass" off.
    const std::vector<unsigned char> unbypassedState(bytes, bytes + size);
    Orvek::ParameterProperty* bypassParameter = bypassed->findParameterByIndex(kBypass);
    for (const HostAction& action : kHostActions) {
        SCOPED_TRACE(action.name);
        bypassed->setBypass(true);
        EXPECT_EQ(bypassParameter->value(), 1.0f);
        action.run(*bypassed, unbypassedState);
        EXPECT_TRUE(bypassed->isBypassed());
        EXPECT_EQ(bypassParameter->value(), 1.0f);
        // Past the ramp, a bypassed effect gives exactly the delayed input.
        Stereo out = render(*bypassed, input, kBlock);
        const auto latency = static_cast<std::size_t>(bypassed->getLatency());
        // The first `latency` frames still come from what the delay held before this render, so
        // the comparison starts after them as well as after the ramp.
        for (std::size_t i = rampFrames() + latency; i < kSettle; ++i)
            ASSERT_EQ(out.left[i], input.left[i - latency]) << "frame " << i;
    }
}

TEST_F(Bypass, SavedStateCarriesTheHostBypassAndTheHostLiftsIt)
{
    bypassed->setBypass(true);
    void* data = nullptr;
    const int32_t size = bypassed->getPresetChunk(&data);
    // The reference has not been bypassed in this test, so its bypass can come only from the
    // loaded state.
    reference->setPresetChunk(data, size);
    EXPECT_TRUE(reference->isBypassed());
    EXPECT_EQ(reference->findParameterByIndex(kBypass)->value(), 1.0f);

    bypassed->setBypass(false);
    EXPECT_FALSE(bypassed->isBypassed());
    EXPECT_EQ(bypassed->findParameterByIndex(kBypass)->value(), 0.0f);
    // Lifted, the next load's "Bypass" is taken as it stands.
    bypassed->setPresetChunk(data, size);
    EXPECT_TRUE(bypassed->isBypassed());
}

// The host's hold is the host's: "Bypass" switched off by automation, and whatever the
// host does after it, leave the effect bypassed; only the host lifts the hold.
TEST_F(Bypass, OnlyTheHostLiftsItsHold)
{
    void* data = nullptr;
    const int32_t size = bypassed->getPresetChunk(&data);
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::vector<unsigned char> unbypassedState(bytes, bytes + size);
    // The action is empty because the loop below already sets the parameter to 0 before each
    // action; this entry checks that step alone.
    const HostAction automationOff = {"automation of Bypass to 0", [](CZentra&, const std::vector<unsigned char>&) {}};
    std::vector<const HostAction*> afterwards = {&automationOff};
    for (const HostAction& action : kHostActions)
        afterwards.push_back(&action);
    for (const HostAction* action : afterwards) {
        SCOPED_TRACE(action->name);
        // The hold comes first and the parameter goes to 0 after it, so only the hold can keep the
        // effect bypassed.
        bypassed->setBypass(true);
        set(*bypassed, kBypass, 0.0f);
        action->run(*bypassed, unbypassedState);
        EXPECT_TRUE(bypassed->isBypassed());
        const auto latency = static_cast<std::size_t>(bypassed->getLatency());
        Stereo out = render(*bypassed, input, kBlock);
        for (std::size_t i = rampFrames() + latency; i < kSettle; ++i)
            ASSERT_EQ(out.left[i], input.left[i - latency]) << "frame " << i;

        bypassed->setBypass(false);
        EXPECT_FALSE(bypassed->isBypassed());
        set(*bypassed, kBypass, 0.0f);
        set(*bypassed, kLowPassFreq, 800.0f);
        // The low-pass was set again after the lift because an action may have replaced the
        // settings. With it at 800 Hz the output must differ from the delayed 0.5 sine by more
        // than 0.1 somewhere.
        out = render(*bypassed, input, kBlock);
        double largestDifference = 0.0;
        for (std::size_t i = rampFrames() + latency; i < kSettle; ++i)
            largestDifference = std::max(largestDifference, std::fabs(double(out.left[i]) - input.left[i - latency]));
        EXPECT_GT(largestDifference, 0.1) << "the lifted effect processes again";
    }
}

} // namespace
} // namespace enginetest
