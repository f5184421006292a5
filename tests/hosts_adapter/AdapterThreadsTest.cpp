#include "tests/hosts_adapter/AdapterFixture.h"

#include "hosts/vst2/sdk/VstSpeakerArrangement.h"

#include <atomic>
#include <thread>

namespace adaptertest {
namespace {

// Two threads whose scopes overlap as first-in, first-out: A enters, B enters, A leaves,
// B leaves. `inside` runs on the second thread while the first is still in its scope.
class Overlap {
public:
    void startSecond(std::function<void()> inside)
    {
        second_ = std::thread([this, inside] {
            inside();
        });
        while (!secondInside.load())
            std::this_thread::yield();
    }
    // Called by the second thread from inside its scope.
    void holdSecond()
    {
        secondInside.store(true);
        while (!firstLeft.load())
            std::this_thread::yield();
    }
    void finish()
    {
        firstLeft.store(true);
        if (second_.joinable())
            second_.join();
    }

    std::atomic<bool> secondInside{false};
    std::atomic<bool> firstLeft{false};

private:
    std::thread second_;
};

// Calls `action` once, from inside the first notification of the parameter it watches.
class OnceListener : public Orvek::ParameterChangeListener {
public:
    explicit OnceListener(std::function<void()> action) : action_(std::move(action)) {}
    void parameterChanged(Orvek::ParameterProperty*) override
    {
        if (!fired_.exchange(true))
            action_();
    }

private:
    std::function<void()> action_;
    std::atomic<bool> fired_{false};
};

TEST_F(AdapterTest, OverlappingHostChangesOnTwoThreadsLeaveNoThreadMarked)
{
    makeAdapter();
    Overlap overlap;
    // The second host change holds its thread inside its scope until the first has left.
    OnceListener onMix([&] { overlap.holdSecond(); });
    OnceListener onGain([&] {
        overlap.startSecond([&] { record->setParameter(record, StandInEffect::kMix, 0.25f); });
    });
    effect->parameter(StandInEffect::kGain).addListener(&onGain, false);
    effect->parameter(StandInEffect::kMix).addListener(&onMix, false);
    record->setParameter(record, StandInEffect::kGain, 0.3f);
    overlap.finish();
    effect->parameter(StandInEffect::kGain).removeListener(&onGain);
    effect->parameter(StandInEffect::kMix).removeListener(&onMix);
    ASSERT_TRUE(host.automation.empty());

    // Both host changes are over: an editor change on this thread is the editor's own.
    effect->parameter(StandInEffect::kGain).setNormalizedValue(0.9f);
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].index, StandInEffect::kGain);
}

TEST_F(AdapterTest, OverlappingReportsOnTwoThreadsLeaveNoEchoMark)
{
    makeAdapter();
    Overlap overlap;
    host.onAutomate = [&](AEffect*, int32_t index, float) {
        if (index == StandInEffect::kGain) {
            overlap.startSecond([&] { effect->parameter(StandInEffect::kMix).setNormalizedValue(0.75f); });
        } else if (index == StandInEffect::kMix) {
            overlap.holdSecond();
        }
    };
    effect->parameter(StandInEffect::kGain).setNormalizedValue(0.8f);
    overlap.finish();
    host.onAutomate = nullptr;
    ASSERT_EQ(host.automation.size(), 2u);

    // No report is in flight any more, so a host change of either parameter is applied.
    record->setParameter(record, StandInEffect::kGain, 0.2f);
    record->setParameter(record, StandInEffect::kMix, 0.4f);
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kGain).normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kMix).normalizedValue(), 0.4f);
}

// A speaker arrangement wider than the announced pins changes nothing about the buffers
// the host passes: the announced inputs are read and the announced outputs written.
TEST_F(AdapterTest, WideSpeakerArrangementTouchesOnlyTheAnnouncedBuffers)
{
    makeAdapter();
    VstSpeakerArrangement wide{};
    wide.numChannels = 8;
    ASSERT_EQ(dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&wide), &wide), 1);
    ASSERT_EQ(record->numInputs, 2);
    ASSERT_EQ(record->numOutputs, 2);

    constexpr int32_t kFrames = 32;
    std::vector<float> left(kFrames, 0.5f), right(kFrames, -0.5f);
    std::vector<std::vector<float>> outs(8, std::vector<float>(kFrames, 7.0f));
    float* inputs[] = {left.data(), right.data()};
    float* outputs[8];
    for (int i = 0; i < 8; ++i)
        outputs[i] = outs[static_cast<std::size_t>(i)].data();
    record->processReplacing(record, inputs, outputs, kFrames);

    EXPECT_FLOAT_EQ(outs[0][kFrames - 1], 0.25f);
    EXPECT_FLOAT_EQ(outs[1][kFrames - 1], -0.25f);
    for (std::size_t i = 2; i < 8; ++i)
        EXPECT_EQ(outs[i], std::vector<float>(kFrames, 7.0f)) << "output " << i;
}

} // namespace
} // namespace adaptertest
