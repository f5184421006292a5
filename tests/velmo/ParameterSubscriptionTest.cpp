#include "velmo/views/Frame.h"
#include "velmo/views/ParameterSubscription.h"
#include "velmo/views/View.h"

#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterProperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Velmo::ParameterSubscription;

// Counts its calls and the thread of each; an optional action runs inside the call.
class CountingListener : public Orvek::ParameterChangeListener {
public:
    void parameterChanged(Orvek::ParameterProperty* parameter) override
    {
        ++calls;
        lastValue = parameter->value();
        if (std::this_thread::get_id() != gui)
            offThread.store(true);
        if (action)
            action();
    }

    int calls = 0;
    float lastValue = -1.0f;
    std::atomic<bool> offThread{false};
    std::thread::id gui = std::this_thread::get_id();
    std::function<void()> action;
};

// A view that listens, for the frame's end of subscriptions.
class ListeningView : public Velmo::CView, public Orvek::ParameterChangeListener {
public:
    explicit ListeningView(const Velmo::CRect& size) : CView(size) {}
    void parameterChanged(Orvek::ParameterProperty*) override { ++calls; }
    int calls = 0;
};

class ParameterSubscriptionTest : public ::testing::Test {
protected:
    ParameterSubscriptionTest()
    {
        parameter.setup({"GAIN", "Gain", "Gain", 0.0f, 1.0f, 0.5f, 0.5f, true, 0.0f, 1, 3});
        other.setup({"MIX", "Mix", "Mix", 0.0f, 1.0f, 0.5f, 0.5f, true, 0.0f, 1, 4});
        Velmo::applyParameterMarks(); // nothing left over from set-up
    }

    // Sets the parameter `times` times on a thread of its own.
    void setElsewhere(Orvek::ParameterProperty& target, int times)
    {
        std::thread([&target, times] {
            for (int i = 1; i <= times; ++i)
                target.setValue(static_cast<float>(i) / static_cast<float>(times));
        }).join();
    }

    Orvek::ParameterProperty parameter;
    Orvek::ParameterProperty other;
    CountingListener view;
};

TEST_F(ParameterSubscriptionTest, ChangesOnTheGuiThreadReachTheViewAtOnce)
{
    ParameterSubscription subscription(&parameter, &view, true);
    EXPECT_EQ(view.calls, 1) << "told once when subscribed";
    Velmo::applyParameterMarks(); // the set-up's changes, made before this was the GUI thread
    view.calls = 0;
    parameter.setValue(0.25f);
    EXPECT_EQ(view.calls, 1);
    EXPECT_FLOAT_EQ(view.lastValue, 0.25f);
    // The view that made the change is not told of it again.
    parameter.setValueFrom(&view, 0.75f);
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(Velmo::applyParameterMarks(), 0) << "nothing marked";
    EXPECT_EQ(view.calls, 1);
}

TEST_F(ParameterSubscriptionTest, ChangesOnAnotherThreadWaitForTheNextApplyAndArriveOnce)
{
    struct Host : Orvek::ParameterChangeListener {
        void parameterChanged(Orvek::ParameterProperty*) override { calls.fetch_add(1); }
        std::atomic<int> calls{0};
    } host;
    parameter.addListener(&host, false);
    ParameterSubscription subscription(&parameter, &view, false);
    setElsewhere(parameter, 50);
    EXPECT_EQ(host.calls.load(), 50) << "ordinary listeners are told on the setting thread";
    EXPECT_EQ(view.calls, 0);
    EXPECT_FALSE(view.offThread.load());
    EXPECT_TRUE(parameter.hasViewMark());

    EXPECT_EQ(Velmo::applyParameterMarks(), 1);
    EXPECT_EQ(view.calls, 1) << "fifty changes, one call";
    EXPECT_FLOAT_EQ(view.lastValue, 1.0f);
    EXPECT_EQ(Velmo::applyParameterMarks(), 0);
    EXPECT_EQ(view.calls, 1);
    EXPECT_FALSE(view.offThread.load());
    parameter.removeListener(&host);
}

TEST_F(ParameterSubscriptionTest, ASubscriptionThatWentIsNeverCalled)
{
    {
        ParameterSubscription subscription(&parameter, &view, false);
        setElsewhere(parameter, 3);
    }
    Velmo::applyParameterMarks();
    parameter.setValue(0.1f);
    EXPECT_EQ(view.calls, 0);
    EXPECT_EQ(parameter.viewListenerCount(), 0u);
    EXPECT_EQ(Velmo::subscribedParameterCount(), 0u);
}

TEST_F(ParameterSubscriptionTest, ParametersAreCountedOncePerThreadWhateverTheirSubscriptions)
{
    CountingListener second;
    ParameterSubscription a(&parameter, &view, false);
    ParameterSubscription b(&parameter, &second, false);
    ParameterSubscription c(&other, &view, false);
    EXPECT_EQ(Velmo::subscribedParameterCount(), 2u);
    a.reset();
    EXPECT_EQ(Velmo::subscribedParameterCount(), 2u);
    b.reset();
    EXPECT_EQ(Velmo::subscribedParameterCount(), 1u);

    // Another thread has a registry of its own.
    std::size_t seenThere = 99;
    std::thread([&] { seenThere = Velmo::subscribedParameterCount(); }).join();
    EXPECT_EQ(seenThere, 0u);
}

TEST_F(ParameterSubscriptionTest, MovedAndReboundSubscriptionsKeepOneHold)
{
    ParameterSubscription first(&parameter, &view, false);
    ParameterSubscription moved(std::move(first));
    EXPECT_FALSE(first);
    ASSERT_TRUE(moved);
    EXPECT_EQ(parameter.viewListenerCount(), 1u);

    std::vector<ParameterSubscription> many;
    for (int i = 0; i < 20; ++i)
        many.emplace_back(&other, &view, false); // grows and moves them
    EXPECT_EQ(other.viewListenerCount(), 20u);

    moved.bind(&other, &view, false);
    EXPECT_EQ(parameter.viewListenerCount(), 0u);
    EXPECT_EQ(other.viewListenerCount(), 21u);
    moved = std::move(many.front());
    EXPECT_EQ(other.viewListenerCount(), 20u);
    many.clear();
    EXPECT_EQ(other.viewListenerCount(), 1u);
    moved.reset();
    EXPECT_EQ(other.viewListenerCount(), 0u);
    EXPECT_EQ(Velmo::subscribedParameterCount(), 0u);
}

TEST_F(ParameterSubscriptionTest, AViewLettingAnotherGoWhileToldLeavesItUncalled)
{
    CountingListener gone;
    ParameterSubscription second(&parameter, &gone, false);
    ParameterSubscription first(&parameter, &view, false); // told first: the last one added
    view.action = [&] { second.reset(); };
    setElsewhere(parameter, 1);
    Velmo::applyParameterMarks();
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(gone.calls, 0);
    EXPECT_EQ(parameter.viewListenerCount(), 1u);
}

TEST_F(ParameterSubscriptionTest, SubscriptionsMadeWhileMarksAreDeliveredWaitForTheNextChange)
{
    CountingListener late;
    ParameterSubscription lateSubscription;
    ParameterSubscription subscription(&parameter, &view, false);
    view.action = [&] {
        if (!lateSubscription)
            lateSubscription.bind(&other, &late, false);
    };
    setElsewhere(parameter, 1);
    setElsewhere(other, 1);
    EXPECT_EQ(Velmo::applyParameterMarks(), 2);
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(late.calls, 1) << "the other parameter's mark is delivered in the same apply";
}

TEST_F(ParameterSubscriptionTest, TheFrameEndsTheSubscriptionsOfItsViewsOnly)
{
    auto* frame = new Velmo::CFrame(Velmo::CRect(0, 0, 100, 100), nullptr, nullptr);
    auto* inside = new ListeningView(Velmo::CRect(0, 0, 10, 10));
    ListeningView outside(Velmo::CRect(0, 0, 10, 10));
    ParameterSubscription insideSubscription(&parameter, inside, false);
    ParameterSubscription outsideSubscription(&parameter, &outside, false);
    ParameterSubscription plain(&parameter, &view, false);
    ASSERT_TRUE(frame->addView(inside));

    Velmo::endSubscriptionsOfFrame(frame);
    EXPECT_FALSE(insideSubscription);
    EXPECT_TRUE(outsideSubscription);
    EXPECT_TRUE(plain);
    parameter.setValue(0.9f);
    EXPECT_EQ(inside->calls, 0);
    EXPECT_EQ(outside.calls, 1);
    EXPECT_EQ(view.calls, 1);
    frame->removeAll();
    frame->release();
}

} // namespace
