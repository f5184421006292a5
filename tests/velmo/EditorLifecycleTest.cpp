/*
 * Runs the editor through opening, idling and closing, and checks what it does in each state.
 * Opening fills the frame through SceneEditor::createGui, idle() does the pending redraw, and
 * close() takes the frame away, so getFrame() is null again afterwards. Several tests depend on
 * the scene's exact make-up, such as its seven top-level views and its initial focus.
 */
#include "ViewFixtures.h"

#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"
#include "velmo/views/VelmorraEditor.h"

#include <future>
#include <mutex>
#include <thread>

namespace velmotest {
namespace {

// An editor that fills its frame with about sixty views: rows of controls in nested
// containers, a modal view and a focused field, like a page of the product editor.
class SceneEditor : public CVelmorraEditor {
public:
    SceneEditor() : CVelmorraEditor(nullptr) { setBaseSize(534, 488); }

    void createGui(CFrame* frame) override
    {
        // Transparent backgrounds keep the sanitizer run short: the walk is what counts.
        frame->setTransparent(true);
        // Six boxes of nine controls fit the 534 by 488 base size: the last box spans 400 to 478
        // and the last column 464 to 514.
        for (int row = 0; row < 6; ++row) {
            auto* box = new CViewContainer(CRect(0, row * 80.0, 534, row * 80.0 + 78));
            box->setTransparent(row != 0);
            frame->addView(box);
            for (int column = 0; column < 9; ++column) {
                auto* control = new PlainControl(CRect(column * 58.0, 4, column * 58.0 + 50, 54));
                control->setWantsFocus(column == 0);
                box->addView(control);
            }
        }
        // The focus is placed before the modal view is set. The key test below relies on it
        // starting in the first row.
        frame->advanceNextFocusView(nullptr);
        frame->setModalView(new CView(CRect(200, 200, 300, 260)));
    }
};

TEST(EditorLifecycle, AThousandOpenDrawCloseCyclesLeaveNothingBehind)
{
    // Comparing with the count at the start keeps frames that were already alive from disturbing
    // the check.
    const int liveBefore = IFrame::liveCount();
    SceneEditor editor;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        ASSERT_TRUE(editor.open(nullptr));
        CFrame* frame = editor.getFrame();
        ASSERT_NE(frame, nullptr);
        // Six row boxes plus the modal view; the controls inside the boxes are not counted.
        ASSERT_EQ(frame->viewCount(), 7);
        frame->viewAt(cycle % 6)->setDirty(true);
        editor.idle();
        editor.close();
        ASSERT_EQ(editor.getFrame(), nullptr);
        ASSERT_EQ(IFrame::liveCount(), liveBefore);
    }
}

TEST(EditorLifecycle, GetRectIsZeroBeforeTheBaseSizeAndScaledAfter)
{
    CVelmorraEditor editor(nullptr);
    VelmoRect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(*rect, CRect());
    editor.setBaseSize(534, 488);
    editor.getRect(&rect);
    EXPECT_EQ(*rect, CRect(0, 0, 534, 488));
}

TEST(EditorLifecycle, IdleDoesNothingWhileAnotherThreadHoldsTheLock)
{
    SceneEditor editor;
    editor.open(nullptr);
    editor.getFrame()->setDirty(true);
    // The two promises fix the order: the holder owns the lock before idle() runs and keeps it
    // until done is set. If idle() waited for the lock, done would never be set and the test would
    // hang.
    std::promise<void> locked;
    std::promise<void> done;
    std::thread holder([&] {
        std::lock_guard guard(editor.lock());
        locked.set_value();
        done.get_future().wait();
    });
    locked.get_future().wait();
    editor.idle();
    EXPECT_TRUE(editor.getFrame()->needsRedraw());
    done.set_value();
    holder.join();
    // With the lock free the same call clears the pending redraw, so the earlier one was skipped
    // and not lost.
    editor.idle();
    EXPECT_FALSE(editor.getFrame()->needsRedraw());
    editor.close();
}

TEST(EditorLifecycle, RedrawNormalisesARectangleGivenRightToLeft)
{
    SceneEditor editor;
    editor.open(nullptr);
    auto& window = *static_cast<HeadlessFrame*>(editor.getFrame()->getPlatformFrame());
    window.clearInvalidations();
    // Left 100 exceeds right 10 and top 90 exceeds bottom 20, so both pairs have to be swapped.
    const CRect backwards(100, 90, 10, 20);
    editor.redraw(&backwards);
    ASSERT_EQ(window.invalidations().size(), 1u);
    EXPECT_EQ(window.invalidations()[0], CRect(10, 20, 100, 90));
    editor.close();
}

TEST(EditorLifecycle, KeysAndTheWheelReachTheFrameOnlyWhileOpen)
{
    SceneEditor editor;
    // There is no frame yet, so both calls must answer false.
    EXPECT_FALSE(editor.onWheel(1.0f));
    EXPECT_FALSE(editor.onKeyDown(KeyRecord{0, kKeyTab, 0}));
    editor.open(nullptr);
    // The focus is on the first row's field; tab moves it to the modal view.
    EXPECT_TRUE(editor.onKeyDown(KeyRecord{0, kKeyTab, 0}));
    editor.close();
}

TEST(EditorLifecycle, RecordsOfOtherKindsBuildNothing)
{
    struct CountingRecord : Velmo_ObjectConstructorInfoBase {
        using Velmo_ObjectConstructorInfoBase::Velmo_ObjectConstructorInfoBase;
        CView* create() override
        {
            ++creates;
            control = new PlainControl(viewRect);
            return control;
        }
        int creates = 0;
    };
    SceneEditor editor;
    editor.open(nullptr);
    // Of the kinds tried here, 110 alone leads to create(). For the others the record's control
    // pointer stays null.
    for (int kind : {102, 108, 0, 111}) {
        CountingRecord record(kind, CRect(0, 0, 10, 10));
        editor.createControl(&record, nullptr);
        EXPECT_EQ(record.control, nullptr);
        EXPECT_EQ(record.creates, 0);
    }
    CountingRecord own(110, CRect(0, 0, 10, 10));
    editor.createControl(&own, nullptr);
    EXPECT_EQ(own.creates, 1);
    EXPECT_TRUE(editor.getFrame()->isChild(own.control));
    // createControl also stores the frame in the record.
    EXPECT_EQ(own.frame, editor.getFrame());
    editor.close();
}

} // namespace
} // namespace velmotest
