#include "velmo/platform/headless/ManualClock.h"
#include "velmo/platform/headless/SteppableTimerHost.h"
#include "velmo/views/SharedTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Velmo;

// Logs its calls; may run a hook inside the next call.
class Ticker : public CTimerObject {
public:
    explicit Ticker(std::vector<int>* log = nullptr, int id = 0) : log_(log), id_(id) {}
    void onTimer(unsigned elapsedMs) override
    {
        elapsed.push_back(elapsedMs);
        if (log_)
            log_->push_back(id_);
        if (std::function<void()> hook = std::exchange(onNextCall, nullptr))
            hook();
    }
    std::vector<unsigned> elapsed;
    std::function<void()> onNextCall;

private:
    std::vector<int>* log_;
    int id_;
};

// The process registry, stepped by hand, on a clock that advances one base period a step.
// Every test leaves the registry empty.
class SharedTimerTest : public testing::Test {
protected:
    ~SharedTimerTest() override { EXPECT_EQ(timer.entryCount(), 0); }

    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            clock.advance(static_cast<uint32_t>(host.period()));
            host.step();
        }
    }

    ManualClock clock{1000};
    CSharedTimer& timer = sharedTimer();
    CSteppableTimerHost host{timer};
};

TEST_F(SharedTimerTest, FirstRegistrationStartsATimerAtItsIntervalAndCallNowCallsWithZero)
{
    Ticker a;
    EXPECT_TRUE(timer.addTimer(&a, 30, true));
    EXPECT_TRUE(host.isRunning());
    EXPECT_EQ(host.period(), 30);
    EXPECT_EQ(timer.reloadOf(&a), 1);
    EXPECT_EQ(a.elapsed, (std::vector<unsigned>{0}));
    step();
    EXPECT_EQ(a.elapsed, (std::vector<unsigned>{0, 30}));
    timer.removeTimer(&a);
}

TEST_F(SharedTimerTest, ReloadTablesFollowTheShortestInterval)
{
    Ticker a, b, c;
    timer.addTimer(&a, 20);
    timer.addTimer(&b, 50);
    EXPECT_EQ(timer.baseInterval(), 20);
    EXPECT_EQ(timer.reloadOf(&a), 1);
    EXPECT_EQ(timer.reloadOf(&b), 2); // 50 on a 20 ms base fires every 40 ms
    step(4);
    EXPECT_EQ(a.elapsed.size(), 4u);
    EXPECT_EQ(b.elapsed, (std::vector<unsigned>{40, 40}));
    timer.addTimer(&c, 10);
    EXPECT_EQ(host.period(), 10);
    EXPECT_EQ(host.starts(), 2);
    EXPECT_EQ(timer.reloadOf(&a), 2);
    EXPECT_EQ(timer.reloadOf(&b), 5);
    EXPECT_EQ(timer.reloadOf(&c), 1);
    timer.removeTimer(&a);
    timer.removeTimer(&b);
    timer.removeTimer(&c);
}

TEST_F(SharedTimerTest, RegisteringAgainUpdatesTheEntryInPlace)
{
    Ticker a, b;
    timer.addTimer(&a, 20);
    timer.addTimer(&b, 20);
    timer.addTimer(&b, 60);
    EXPECT_EQ(timer.entryCount(), 2);
    EXPECT_EQ(timer.reloadOf(&b), 3);
    EXPECT_EQ(timer.baseInterval(), 20);
    timer.removeTimer(&a);
    timer.removeTimer(&b);
}

TEST_F(SharedTimerTest, IntervalsBelowOneMillisecondRegisterNothing)
{
    Ticker a;
    EXPECT_FALSE(timer.addTimer(&a, 0));
    EXPECT_EQ(timer.entryCount(), 0);
    EXPECT_FALSE(host.isRunning());
}

TEST_F(SharedTimerTest, RemovedObjectsAreNeverCalledAgainAndTheLastOneStopsTheTimer)
{
    std::vector<int> calls;
    Ticker a(&calls, 1), b(&calls, 2);
    timer.addTimer(&a, 20);
    timer.addTimer(&b, 20);
    timer.removeTimer(&a);
    EXPECT_EQ(timer.entryCount(), 1);
    step();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    timer.removeTimer(&b);
    EXPECT_FALSE(host.isRunning());
    EXPECT_EQ(timer.entryCount(), 0);
    Ticker c;
    timer.addTimer(&c, 50);
    EXPECT_EQ(host.period(), 50);
    timer.removeTimer(&c);
}

TEST_F(SharedTimerTest, AnObjectRemovingItselfInsideOnTimerEndsItsCalls)
{
    std::vector<int> calls;
    Ticker a(&calls, 1), b(&calls, 2);
    timer.addTimer(&a, 20);
    timer.addTimer(&b, 20);
    a.onNextCall = [&] { timer.removeTimer(&a); };
    step(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    b.onNextCall = [&] { timer.removeTimer(&b); };
    step();
    EXPECT_FALSE(host.isRunning());
    EXPECT_EQ(timer.entryCount(), 0);
    step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(SharedTimerTest, AnObjectDestroyedInsideItsOwnCallIsSafe)
{
    auto* doomed = new Ticker;
    Ticker other;
    timer.addTimer(doomed, 20);
    timer.addTimer(&other, 20);
    doomed->onNextCall = [doomed] { delete doomed; };
    step(2);
    EXPECT_EQ(other.elapsed.size(), 2u);
    EXPECT_EQ(timer.entryCount(), 1);
    timer.removeTimer(&other);
}

TEST_F(SharedTimerTest, AnEntryAddedDuringACallIsVisitedInTheSameTick)
{
    Ticker a, late;
    timer.addTimer(&a, 20);
    a.onNextCall = [&] { timer.addTimer(&late, 20); };
    step();
    EXPECT_EQ(late.elapsed.size(), 1u);
    timer.removeTimer(&a);
    timer.removeTimer(&late);
}

TEST_F(SharedTimerTest, ElapsedTimeSurvivesTheTickCountWrapping)
{
    clock.set(0xFFFFFFF0u);
    Ticker a;
    timer.addTimer(&a, 25);
    step();
    EXPECT_EQ(clock.now(), 9u);
    EXPECT_EQ(a.elapsed, (std::vector<unsigned>{25}));
    timer.removeTimer(&a);
}

TEST_F(SharedTimerTest, ADestroyedObjectUnregistersItself)
{
    {
        Ticker a;
        addTimer(&a, 20);
        EXPECT_TRUE(host.isRunning());
    }
    EXPECT_EQ(timer.entryCount(), 0);
    EXPECT_FALSE(host.isRunning());
}

} // namespace
