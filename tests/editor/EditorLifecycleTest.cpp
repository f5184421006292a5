/*
 * Checks what lasts beyond one opening of the editor: images shared by all live effects, views
 * built anew on each open, and meter levels passed from the audio side to the GUI side. The
 * threaded tests call processBlock on a thread of their own while the test's thread plays the GUI;
 * that thread uses the test's effect and locals, so it is joined before they go.
 */
#include "tests/editor/EditorFixture.h"

#include "editor/display/LineVUBar.h"
#include "editor/display/MultiDisplay.h"
#include "editor/EditorImages.h"
#include "velmo/drawing/Bitmap.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using namespace editortest;

class EditorLifecycle : public EditorTest {};

TEST_F(EditorLifecycle, ImagesLoadOnceWhileEditorsLiveAndAgainAfterTheLastWent)
{
    // The fixture's effect counts already, although its editor has not been opened: images live
    // with the effect, not with the window.
    ASSERT_EQ(EditorImages::liveCount(), 1);
    const int32_t loads = EditorImages::loadCount();
    for (int32_t i = 0; i < EditorImages::kImageCount; ++i)
        EXPECT_NE(EditorImages::get(static_cast<EditorImages::Image>(i)), nullptr) << i;

    auto second = std::make_unique<CZentra>(&host, createZentraEditor);
    EXPECT_EQ(EditorImages::liveCount(), 2);
    EXPECT_EQ(EditorImages::loadCount(), loads);
    second.reset();
    EXPECT_NE(EditorImages::get(EditorImages::kBackground), nullptr);

    open();
    effect.reset();
    // The editor came from the effect just destroyed, so the pointer is cleared until a new effect
    // gives one.
    editor = nullptr;
    EXPECT_EQ(EditorImages::liveCount(), 0);
    EXPECT_EQ(EditorImages::get(EditorImages::kBackground), nullptr);

    effect = std::make_unique<CZentra>(&host, createZentraEditor);
    editor = dynamic_cast<CZentraEditor*>(effect->Orvek::OrvekOS::editor());
    // One load covers the whole set, so the counter goes up by one and not by kImageCount.
    EXPECT_EQ(EditorImages::loadCount(), loads + 1);
    ASSERT_NE(EditorImages::get(EditorImages::kDial87), nullptr);
    EXPECT_EQ(EditorImages::get(EditorImages::kDial87)->getWidth(), 87);
}

TEST_F(EditorLifecycle, ReopeningBuildsTheViewsAgain)
{
    open();
    const int views = frame()->viewCount();
    editor->close();
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(editor->getDisplay(), nullptr);
    open();
    EXPECT_EQ(frame()->viewCount(), views);
    EXPECT_NE(editor->getDisplay(), nullptr);
}

TEST_F(EditorLifecycle, InfoPageHidesAndShowsTheDisplayArea)
{
    open();
    Velmo::CView* display = editor->getDisplay();
    ASSERT_NE(display, nullptr);
    // 0 hides the display and 1 shows it; the view itself stays, and its flag is what changes.
    editor->infoPageParameter().setValue(0.0f);
    EXPECT_FALSE(display->getVisibleFlag());
    editor->infoPageParameter().setValue(1.0f);
    EXPECT_TRUE(display->getVisibleFlag());
}

TEST_F(EditorLifecycle, BypassedBothMetersShowTheSameBypassPeaks)
{
    open();
    effect->setBypass(true);
    Stereo block(88, 0.5f);
    for (int i = 0; i < 200; ++i) {
        // Refilled before each call, so that every block goes in at 0.5 whatever processing left
        // in it.
        block = Stereo(88, 0.5f);
        processBlock(*effect, block, 88);
    }
    settle(1);
    Velmo::CLineVUBar* input = editor->getDisplay()->leftBar();
    Velmo::CLineVUBar* output = editor->getDisplay()->rightBar();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    for (int bar = 0; bar < 2; ++bar) {
        // A steady 0.5 is 20 * log10(0.5), about -6.02 dB.
        EXPECT_NEAR(input->level(bar), -6.02f, 0.1f) << bar;
        EXPECT_FLOAT_EQ(output->level(bar), input->level(bar)) << bar;
    }
}

// The audio thread never meets the editor: while the GUI thread holds the editor's lock
// it processes on, and what it published meanwhile is all shown once the GUI side reads.
// A feed that waited would miss the deadline here (the hold then ends so the test can).
TEST_F(EditorLifecycle, TheFeedNeverWaitsForTheEditor)
{
    open();
    std::unique_lock hold(editor->lock());
    std::atomic<bool> done{false};
    std::thread audio([&] {
        Stereo block(88, 0.5f);
        for (int i = 0; i < 200; ++i) {
            block = Stereo(88, 0.5f);
            processBlock(*effect, block, 88);
        }
        done.store(true);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Noted before the unlock: afterwards a feed that had waited would finish too, and the test
    // could not tell.
    const bool finishedWhileHeld = done.load();
    // Released before the join, or a waiting feed would keep both threads waiting for each other.
    hold.unlock();
    audio.join();
    EXPECT_TRUE(finishedWhileHeld);

    settle(1);
    Velmo::CLineVUBar* input = editor->getDisplay()->leftBar();
    ASSERT_NE(input, nullptr);
    EXPECT_NEAR(input->level(0), -6.02f, 0.1f);
}

// An audio thread runs the effect with its feed while the GUI thread opens, draws and
// closes the editor again and again (the sanitizer builds look for races and misuse).
TEST_F(EditorLifecycle, FeedRunsWhileTheEditorOpensAndClosesRepeatedly)
{
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        Stereo block(88, 0.5f);
        while (!stop.load()) {
            processBlock(*effect, block, 88);
            blocks.fetch_add(1);
        }
    });
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(editor->open(nullptr));
        clock.advance(20);
        editor->idle();
        editor->close();
    }
    // The thread loops until told to stop, so this has to come before the join.
    stop.store(true);
    audio.join();
    // Shows that the audio thread did run, as the rounds would otherwise prove nothing.
    EXPECT_GT(blocks.load(), 0);
}

} // namespace
