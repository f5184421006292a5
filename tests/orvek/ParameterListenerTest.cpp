/*
 * Checks who is told when a parameter changes, in which order and how often. Listeners are
 * registered by address and write to a shared log or a counter, which the tests compare after
 * setting values. The later tests cover a listener that sets the parameter from inside its own
 * notification, and listeners added and removed while another thread keeps changing the value.
 */
#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterProperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orvek::ParameterChangeListener;
using Orvek::ParameterProperty;

// Appends its name to a shared log on every change it is told of.
class RecordingListener : public ParameterChangeListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void parameterChanged(ParameterProperty*) override { log_.push_back(name_); }

private:
    std::string name_;
    // A reference, so the log has to outlive the listener; the fixture declares it first for that
    // reason.
    std::vector<std::string>& log_;
};

class ParameterListeners : public testing::Test {
protected:
    ParameterListeners() { parameter.setup({"GAIN", "Gain", "Gain", 0, 10, 1, 1, true, 0, 0, 0}); }

    std::vector<std::string> log;
    RecordingListener a{"A", log};
    RecordingListener b{"B", log};
    // Declared last and so destroyed first, while the listeners registered with it still exist.
    ParameterProperty parameter;
};

TEST_F(ParameterListeners, LastRegisteredIsToldFirstEveryTime)
{
    parameter.addListener(&a, false);
    parameter.addListener(&b, false);
    parameter.setValue(2.0f);
    // Setting the same value again still tells everybody; only changes of a bound check whether
    // the value moved.
    parameter.setValue(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A", "B", "A"}));
}

TEST_F(ParameterListeners, TheSourceOfAChangeIsNotTold)
{
    parameter.addListener(&a, false);
    parameter.addListener(&b, false);
    parameter.setValueFrom(&b, 3.0f);
    // The normalized setter follows the same rule: A is the source this time, so only B is added
    // to the log.
    parameter.setNormalizedFrom(&a, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ParameterListeners, AddingTwiceKeepsOneEntryAndNotifyNowTellsAtOnce)
{
    parameter.addListener(&a, false);
    // The second registration adds no entry but still tells A at once, as the flag asks. The next
    // change therefore brings the log to 2, not 3.
    parameter.addListener(&a, true);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    parameter.setValue(4.0f);
    EXPECT_EQ(log.size(), 2u);
    parameter.removeListener(&a);
    parameter.setValue(5.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ParameterListeners, SuspendedParametersTellNobodyButNotifyNowStillDoes)
{
    parameter.addListener(&a, false);
    parameter.setNotify(false);
    parameter.setValue(6.0f);
    // The immediate call goes to the new listener alone and ignores the suspension, so A stays
    // silent.
    parameter.addListener(&b, true);
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

TEST_F(ParameterListeners, BoundChangeTellsOnlyWhenTheValueMoves)
{
    parameter.addListener(&a, false);
    // The value starts at 1. A minimum of 0.5 leaves it there, while a minimum of 2 pushes it up
    // and tells A once. The maximum of 2 then finds it already in range.
    parameter.setMinimum(0.5f);
    EXPECT_TRUE(log.empty());
    parameter.setMinimum(2.0f);
    EXPECT_FLOAT_EQ(parameter.value(), 2.0f);
    EXPECT_EQ(log.size(), 1u);
    parameter.setMaximum(2.0f);
    EXPECT_EQ(log.size(), 1u);
}

// Sets its own parameter from inside the notification, as a snapping control would.
class SelfSettingListener : public ParameterChangeListener {
public:
    void parameterChanged(ParameterProperty* p) override
    {
        ++calls;
        // Calls the setter while the outer notification is still running. Without protection this
        // would call itself without end.
        p->setValue(p->value() + 1.0f);
    }
    int calls = 0;
};

TEST_F(ParameterListeners, SettingItselfFromInsideTheNotificationDoesNotRecurse)
{
    SelfSettingListener self;
    parameter.addListener(&a, false);
    // Registered after A and so told first. It raises 3 to 4, and in total A hears of only one
    // change, not one for each setter call.
    parameter.addListener(&self, false);
    parameter.setValue(3.0f);
    EXPECT_EQ(self.calls, 1);
    EXPECT_FLOAT_EQ(parameter.value(), 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

class CountingListener : public ParameterChangeListener {
public:
    void parameterChanged(ParameterProperty*) override { calls.fetch_add(1); }
    // Atomic because the notifying thread increments it while the test runs on another.
    std::atomic<int> calls{0};
};

TEST(ParameterListenerThreads, ListenersChangeWhileAnotherThreadNotifies)
{
    ParameterProperty parameter;
    parameter.setup({"GAIN", "", "", 0, 1, 0, 0, true, 0, 0, 0});
    CountingListener steady;
    parameter.addListener(&steady, false);
    constexpr int kChanges = 20000;
    std::thread audio([&] {
        for (int i = 0; i < kChanges; ++i)
            parameter.setNormalizedValue(static_cast<float>(i % 100) / 100.0f);
    });
    // Built in place by size, since a listener with an atomic member cannot be copied.
    std::vector<CountingListener> churn(16);
    for (int round = 0; round < 200; ++round) {
        for (auto& l : churn)
            parameter.addListener(&l, false);
        for (auto& l : churn)
            parameter.removeListener(&l);
    }
    // Joins before the listeners go out of scope and before the count is read. The steady listener
    // has to hear all 20000 changes although 16 others came and went 200 times. Their own counts
    // depend on timing and are not checked.
    audio.join();
    EXPECT_EQ(steady.calls.load(), kChanges);
}

} // namespace
