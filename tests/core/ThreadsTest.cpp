/*
 * Exercises the event and the thread functions against real threads. Three small routines play the
 * parts of a thread that polls its stop flag, one that ignores it and one that ends at once. The
 * context passed to each is a local of the test, so the thread has to be finished before that
 * local goes out of scope.
 */
#include "core/ThreadEvent.h"
#include "core/Threads.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace Core::Threads;

TEST(ThreadEvent, WaitAfterSetReturnsAtOnce)
{
    ThreadEvent event;
    event.set();
    event.wait();
    EXPECT_TRUE(event.isSet()); // a manual event stays set
    EXPECT_TRUE(event.waitFor(0));
}

TEST(ThreadEvent, AutoClearClearsAfterAWait)
{
    ThreadEvent event;
    event.setAutoClear(true);
    event.set();
    event.wait();
    EXPECT_FALSE(event.isSet());
    EXPECT_FALSE(event.waitFor(0));
}

TEST(ThreadEvent, WaitForTimesOutWhenNotSet)
{
    ThreadEvent event;
    EXPECT_FALSE(event.waitFor(10));
}

TEST(ThreadEvent, WakesAWaiterOnAnotherThread)
{
    ThreadEvent event;
    std::atomic<bool> woke{false};
    // Whether the waiter or set() comes first does not matter, because the event stays set.
    std::thread waiter([&] {
        event.wait();
        woke = true;
    });
    event.set();
    waiter.join();
    EXPECT_TRUE(woke);
}

void runUntilStopped(void* context, StopFlag& stop)
{
    auto* loops = static_cast<std::atomic<int>*>(context);
    // sleepFor returns true once a stop is requested, which ends the loop.
    while (!stop.sleepFor(1))
        ++*loops;
}

void ignoreStop(void* context, StopFlag&)
{
    static_cast<ThreadEvent*>(context)->wait();
}

void finishAtOnce(void* context, StopFlag&)
{
    static_cast<std::atomic<bool>*>(context)->store(true);
}

TEST(Threads, KillStopsACooperativeThread)
{
    std::atomic<int> loops{0};
    ThreadHandle handle = createThread(runUntilStopped, &loops, -1);
    ASSERT_NE(handle, nullptr);
    // Success clears the handle; a timeout, as in the next test, leaves it usable.
    EXPECT_TRUE(killThread(handle, 5000));
    EXPECT_EQ(handle, nullptr);
}

TEST(Threads, WaitTimesOutWhileTheThreadRuns)
{
    ThreadEvent release;
    ThreadHandle handle = createThread(ignoreStop, &release, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(waitForThread(handle.get(), 10));
    EXPECT_FALSE(killThread(handle, 10)); // it does not look at its stop flag
    EXPECT_NE(handle, nullptr);
    // Without this the thread would still be waiting on an event about to be destroyed.
    release.set();
    EXPECT_TRUE(waitForThread(handle.get(), 5000));
    EXPECT_TRUE(handle->finished());
}

TEST(Threads, CloseLetsAFinishedThreadGo)
{
    std::atomic<bool> ran{false};
    ThreadHandle handle = createThread(finishAtOnce, &ran, 0);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(waitForThread(handle.get(), 5000));
    closeThreadHandle(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(ran);
}

TEST(Threads, NoRoutineNoThread)
{
    EXPECT_EQ(createThread(nullptr, nullptr, 0), nullptr);
    // No thread counts as already finished.
    EXPECT_TRUE(waitForThread(nullptr, 0));
}

} // namespace
