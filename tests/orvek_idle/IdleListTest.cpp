/*
 * Drives the idle list with made-up times and checks which registered editors get an idle call,
 * how many stay listed and when the timer runs. The fixture steps its own clock one interval at a
 * time, and the editors count their calls. Hooks run inside an idle call cover a list that is
 * changed or ticked again from within; one test ticks from two threads.
 */
#include "orvek/IdleList.h"

#include "velmo/views/VelmorraEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace {

using Orvek::IdleList;
using namespace std::chrono_literals;

// An editor that counts its idle calls and may run a one-shot hook inside the next one.
class CountingEditor : public Velmo::CVelmorraEditor {
public:
    explicit CountingEditor(bool opened = true) : CVelmorraEditor(nullptr)
    {
        if (opened)
            open(nullptr);
    }

    // The hook is taken out before it runs, so a nested tick that idles this editor again cannot
    // start it twice.
    void idle() override
    {
        ++idleCalls;
        if (std::function<void()> hook = std::exchange(onNextIdle, nullptr))
            hook();
    }

    int idleCalls = 0;
    std::function<void()> onNextIdle;
};

// Ticks at explicit times, far from the moment the timer was started, so that every
// assertion is about the list's rule and not about the clock.
class IdleListTest : public ::testing::Test {
protected:
    void tickNext()
    {
        now_ += IdleList::kInterval;
        list.tick(now_);
    }

    IdleList list;
    IdleList::Clock::time_point now_ = IdleList::Clock::now() + 1h;
};

TEST_F(IdleListTest, RemovedEditorIsUnlinkedAndOnlyTheOtherIdles)
{
    CountingEditor first;
    CountingEditor second;
    list.add(&first);
    list.add(&second);
    list.remove(&first);
    tickNext();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(first.idleCalls, 0);
    EXPECT_EQ(second.idleCalls, 1);
}

TEST_F(IdleListTest, RegisteredButClosedEditorGetsNoIdle)
{
    CountingEditor closed(false);
    list.add(&closed);
    tickNext();
    EXPECT_EQ(closed.idleCalls, 0);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(IdleListTest, TicksWithinOnePeriodDoNothing)
{
    CountingEditor editor;
    list.add(&editor);
    tickNext();
    // One millisecond short is refused, and the refusal does not restart the period: the tick 1 ms
    // later counts.
    list.tick(now_ + IdleList::kInterval - 1ms);
    EXPECT_EQ(editor.idleCalls, 1);
    list.tick(now_ + IdleList::kInterval);
    EXPECT_EQ(editor.idleCalls, 2);
}

TEST_F(IdleListTest, AnEditorIdledByItsHostJustBeforeIsNotIdledAgain)
{
    CountingEditor hosted;
    CountingEditor other;
    list.add(&hosted);
    list.add(&other);
    now_ += IdleList::kInterval;
    // The second argument is skipped for this tick only; the next tick idles it as usual.
    list.tick(now_, &hosted);
    EXPECT_EQ(hosted.idleCalls, 0);
    EXPECT_EQ(other.idleCalls, 1);
    tickNext();
    EXPECT_EQ(hosted.idleCalls, 1);
}

TEST_F(IdleListTest, TimerStopsOnTheSecondTickAfterTheLastRemoveAndRestartsOnAdd)
{
    CountingEditor editor;
    EXPECT_FALSE(list.isTimerRunning());
    list.add(&editor);
    EXPECT_TRUE(list.isTimerRunning());
    list.remove(&editor);
    // This tick drops the removed editor but leaves the timer on; the next one finds the list
    // empty and stops it.
    tickNext();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.isTimerRunning());
    tickNext();
    EXPECT_FALSE(list.isTimerRunning());
    list.add(&editor);
    EXPECT_TRUE(list.isTimerRunning());
    tickNext();
    EXPECT_EQ(editor.idleCalls, 1);
}

TEST_F(IdleListTest, StoppedListIgnoresTicks)
{
    CountingEditor editor;
    list.add(&editor);
    list.remove(&editor);
    tickNext();
    tickNext();
    ASSERT_FALSE(list.isTimerRunning());
    tickNext();
    EXPECT_EQ(editor.idleCalls, 0);
}

// The outer tick idles modal, whose nested tick idles other once; the outer tick then goes on to
// idle other again, hence 2. The removed modal stays linked until a later outermost tick, because
// unlinking it would pull the entry from under the outer loop.
TEST_F(IdleListTest, NestedTickNeverUnlinksUnderTheOuterOne)
{
    CountingEditor modal;
    CountingEditor other;
    list.add(&modal);
    list.add(&other);
    modal.onNextIdle = [&] {
        list.remove(&modal);
        tickNext(); // a modal loop inside the idle call keeps ticking
        EXPECT_EQ(list.size(), 2u);
    };
    tickNext();
    EXPECT_EQ(modal.idleCalls, 1);
    EXPECT_EQ(other.idleCalls, 2);
    EXPECT_EQ(list.size(), 2u);
    tickNext();
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(IdleListTest, EditorAddedDuringIdleIsKept)
{
    CountingEditor first;
    CountingEditor late;
    list.add(&first);
    first.onNextIdle = [&] {
        list.add(&late);
    };
    tickNext();
    EXPECT_EQ(list.size(), 2u);
    tickNext();
    // Two calls after two ticks: late was already reached by the tick that added it.
    EXPECT_EQ(late.idleCalls, 2);
}

TEST_F(IdleListTest, TickIsSkippedWhileAnotherThreadHoldsTheList)
{
    CountingEditor blocking;
    CountingEditor second;
    list.add(&blocking);
    list.add(&second);
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    blocking.onNextIdle = [&] {
        entered.set_value();
        released.wait();
    };
    const auto firstTick = now_ + IdleList::kInterval;
    std::thread gui([&] { list.tick(firstTick); });
    entered.get_future().wait();
    // Ten intervals ahead, so time is no reason to skip. This call must return without waiting,
    // since the other thread is released only after it.
    list.tick(firstTick + 10 * IdleList::kInterval);
    EXPECT_EQ(second.idleCalls, 0);
    release.set_value();
    gui.join();
    EXPECT_EQ(blocking.idleCalls, 1);
    EXPECT_EQ(second.idleCalls, 1);
}

TEST(ProcessIdleList, IsOneObject)
{
    EXPECT_EQ(&Orvek::processIdleList(), &Orvek::processIdleList());
}

} // namespace
