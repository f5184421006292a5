#include "tests/plugin_e2e/E2EFixture.h"

#include <cmath>
#include <functional>
#include <set>

namespace e2e {
namespace {

constexpr int32_t kLowPassFreq = 1;
constexpr int32_t kHighPassFreq = 5;
constexpr int32_t kLinkFilters = 10;
constexpr int32_t kBypass = 42;

std::vector<unsigned char> chunkOf(AEffect* effect)
{
    void* data = nullptr;
    const auto size = static_cast<int32_t>(dispatch(effect, effGetChunk, 1, 0, &data));
    const auto* bytes = static_cast<const unsigned char*>(data);
    return size > 0 && bytes ? std::vector<unsigned char>(bytes, bytes + size) : std::vector<unsigned char>{};
}

// The largest distance of the output from the delayed input, once a ramp has settled.
double largestDryError(AEffect* effect)
{
    processRamp(effect, 4096);
    const std::vector<float> out = processRamp(effect, 4096);
    const int32_t latency = effect->initialDelay;
    double largest = 0.0;
    for (int32_t i = latency; i < 4096; ++i) {
        const float input = 0.001f * static_cast<float>((i - latency) % 500);
        largest = std::max(largest, std::fabs(static_cast<double>(out[i]) - input));
    }
    return largest;
}

// What a host does while restoring or re-configuring a session after it bypassed the
// plug-in; none of it may lift the bypass.
struct SessionStep {
    const char* name;
    std::function<void(AEffect*, std::vector<unsigned char>&)> run;
};

const SessionStep kSessionSteps[] = {
    {"state load", [](AEffect* e, std::vector<unsigned char>& state) {
         dispatch(e, effSetChunk, 1, static_cast<intptr_t>(state.size()), state.data());
     }},
    {"bank load", [](AEffect* e, std::vector<unsigned char>& state) {
         dispatch(e, effSetChunk, 0, static_cast<intptr_t>(state.size()), state.data());
     }},
    {"program change", [](AEffect* e, std::vector<unsigned char>&) { dispatch(e, effSetProgram, 0, 0); }},
    {"suspend and resume", [](AEffect* e, std::vector<unsigned char>&) {
         dispatch(e, effMainsChanged, 0, 0);
         dispatch(e, effMainsChanged, 0, 1);
     }},
    {"sample rate change", [](AEffect* e, std::vector<unsigned char>&) {
         dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
         dispatch(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
     }},
};

TEST_F(PluginTest, HostBypassHoldsThroughASessionRestore)
{
    OpenedLibrary library(kPlugin);
    for (const SessionStep& step : kSessionSteps) {
        SCOPED_TRACE(step.name);
        AEffect* effect = library.start();
        ASSERT_TRUE(effect);
        dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        dispatch(effect, effMainsChanged, 0, 1);
        effect->setParameter(effect, kLowPassFreq, 0.1f); // a low cut-off: the effect alone changes the signal
        std::vector<unsigned char> running = chunkOf(effect);
        ASSERT_FALSE(running.empty());

        ASSERT_EQ(dispatch(effect, effSetBypass, 0, 1), 1);
        EXPECT_EQ(effect->getParameter(effect, kBypass), 1.0f);
        step.run(effect, running);
        EXPECT_EQ(effect->getParameter(effect, kBypass), 1.0f);
        // The saved state carries the bypass the host hears.
        EXPECT_NE(chunkOf(effect), running);

        EXPECT_EQ(largestDryError(effect), 0.0);

        ASSERT_EQ(dispatch(effect, effSetBypass, 0, 0), 1);
        EXPECT_EQ(effect->getParameter(effect, kBypass), 0.0f);
    }
}

// The host's bypass is the host's: its automation of "Bypass" to 0, and whatever it does
// after, leave the plug-in bypassed until the host itself lifts the bypass.
TEST_F(PluginTest, OnlyTheHostLiftsItsBypass)
{
    OpenedLibrary library(kPlugin);
    std::vector<const SessionStep*> steps = {nullptr};
    for (const SessionStep& step : kSessionSteps)
        steps.push_back(&step);
    for (const SessionStep* step : steps) {
        SCOPED_TRACE(step ? step->name : "automation alone");
        AEffect* effect = library.start();
        ASSERT_TRUE(effect);
        dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        dispatch(effect, effMainsChanged, 0, 1);
        effect->setParameter(effect, kLowPassFreq, 0.1f);
        std::vector<unsigned char> running = chunkOf(effect);

        ASSERT_EQ(dispatch(effect, effSetBypass, 0, 1), 1);
        effect->setParameter(effect, kBypass, 0.0f);
        if (step)
            step->run(effect, running);
        effect->setParameter(effect, kBypass, 0.0f);
        EXPECT_EQ(largestDryError(effect), 0.0);

        ASSERT_EQ(dispatch(effect, effSetBypass, 0, 0), 1);
        effect->setParameter(effect, kLowPassFreq, 0.1f);
        EXPECT_GT(largestDryError(effect), 0.01) << "the lifted plug-in processes again";
    }
}

// With the filters linked, the host's low-pass change moves the high-pass inside the
// plug-in; the host hears of that, and not of its own change.
TEST_F(PluginTest, HostHearsTheLinkedHighPassButNotItsOwnChange)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    effect->setParameter(effect, kLowPassFreq, 0.9f);
    effect->setParameter(effect, kHighPassFreq, 0.5f);
    effect->setParameter(effect, kLinkFilters, 1.0f);
    host.automation.clear();

    effect->setParameter(effect, kLowPassFreq, 0.8f);
    const float highPass = effect->getParameter(effect, kHighPassFreq);
    EXPECT_LT(highPass, 0.5f);
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].index, kHighPassFreq);
    EXPECT_EQ(host.automation[0].value, highPass);
}

// A link amount the host moves from 0 switches its link on inside the plug-in; the host
// hears of the switch, and not of its own change.
TEST_F(PluginTest, HostHearsTheLinkItsAmountSwitchedOn)
{
    struct Link {
        const char* name;
        int32_t linkSwitch;
        int32_t amount;
    };
    for (const Link link : {Link{"ring modulator", 39, 40}, Link{"frequency modulator", 45, 46}}) {
        SCOPED_TRACE(link.name);
        OpenedLibrary library(kPlugin);
        AEffect* effect = library.start();
        ASSERT_TRUE(effect);
        effect->setParameter(effect, link.linkSwitch, 0.0f);
        host.automation.clear();

        effect->setParameter(effect, link.amount, 0.65f); // +30 %
        EXPECT_EQ(effect->getParameter(effect, link.linkSwitch), 1.0f);
        ASSERT_EQ(host.automation.size(), 1u);
        EXPECT_EQ(host.automation[0].index, link.linkSwitch);
        EXPECT_EQ(host.automation[0].value, 1.0f);

        // Switched off by the host, the link stays off while the amount moves on.
        effect->setParameter(effect, link.linkSwitch, 0.0f);
        effect->setParameter(effect, link.amount, 0.8f);
        EXPECT_EQ(effect->getParameter(effect, link.linkSwitch), 0.0f);
        host.automation.clear();
    }
}

// "RATE_FLIP" follows the sign of the host's link amount; it is not automatable, so the
// host is asked to re-read the parameters instead.
TEST_F(PluginTest, HostReReadsTheMirroredRateFlip)
{
    constexpr int32_t kRateLinkAmount = 31;
    constexpr int32_t kRateFlip = 33;
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    host.automation.clear();
    const int before = host.updateDisplay;
    effect->setParameter(effect, kRateLinkAmount, 0.25f); // -0.5: the link flips
    EXPECT_EQ(effect->getParameter(effect, kRateFlip), 1.0f);
    EXPECT_TRUE(host.automation.empty());
    EXPECT_GT(host.updateDisplay, before);
}

// The host's own changes never come back to it: its bypass (shown by "Bypass"), leaving
// the rate link (which sets the unchanged rate level again), a session restored value by
// value, a state it loads.
TEST_F(PluginTest, TheHostNeverHearsItsOwnChangesBack)
{
    constexpr int32_t kRateReduceLevel = 29;
    constexpr int32_t kRateLpLink = 30;
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(effect, effMainsChanged, 0, 1);
    const std::vector<unsigned char> defaults = chunkOf(effect);
    host.edits.clear();

    dispatch(effect, effSetBypass, 0, 1);
    dispatch(effect, effSetBypass, 0, 0);
    EXPECT_TRUE(host.edits.empty()) << "bypass";

    effect->setParameter(effect, kRateLpLink, 1.0f);
    effect->setParameter(effect, kRateLpLink, 0.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, kRateReduceLevel), 1.0f);
    EXPECT_TRUE(host.edits.empty()) << "rate link";

    // Every value but the filters' link and mode (which move others) and "Bypass".
    std::vector<float> session(kNumParameters);
    for (int32_t i = 0; i < kNumParameters; ++i)
        session[i] = i == kLinkFilters || i == 11 || i == kBypass ? 0.0f : 0.2f + 0.6f * static_cast<float>(i % 3) / 2;
    for (int32_t i = 0; i < kNumParameters; ++i)
        effect->setParameter(effect, i, session[i]);
    EXPECT_TRUE(host.edits.empty()) << "session restored value by value";
    const std::vector<unsigned char> restored = chunkOf(effect);

    const int displayUpdates = host.updateDisplay;
    std::vector<unsigned char> state = defaults;
    ASSERT_GT(dispatch(effect, effSetChunk, 1, static_cast<intptr_t>(state.size()), state.data()), 0);
    state = restored;
    ASSERT_GT(dispatch(effect, effSetChunk, 1, static_cast<intptr_t>(state.size()), state.data()), 0);
    EXPECT_TRUE(host.edits.empty()) << "state loads";
    EXPECT_EQ(host.updateDisplay, displayUpdates + 2) << "one display update per load";
}

// Hosts rebuild their graph on every I/O change: a sweep of rates tells the host exactly
// as often as the latency changes.
TEST_F(PluginTest, IoChangedOnlyWhenTheLatencyChanges)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    const float rates[] = {44100, 44100, 48000, 48000, 88200, 96000, 96000, 44100, 22050, 192000,
                           192000, 11025, 44100, 44100.5f, 44101, 48000, 8000, 8000, 176400, 44100};
    int32_t latency = effect->initialDelay;
    int changes = 0;
    std::set<int32_t> seen{latency};
    const int before = host.ioChanged;
    for (float rate : rates) {
        dispatch(effect, effSetSampleRate, 0, 0, nullptr, rate);
        changes += effect->initialDelay != latency ? 1 : 0;
        latency = effect->initialDelay;
        seen.insert(latency);
    }
    EXPECT_GT(seen.size(), 5u);
    EXPECT_EQ(host.ioChanged - before, changes);
}

} // namespace
} // namespace e2e
