/*
 * Drives the VST 2 editor wrapper with a counting toolkit editor and a headless window, so that
 * opening, closing, idling and input can be checked without a display. The fixture's tests call
 * the wrapper directly, then read the outcome from the window and from the counters the toolkit
 * editor keeps. One test works on the process-wide idle list instead, and the last two reach the
 * editor through the adapter's opcodes.
 */
#include "tests/hosts_adapter/AdapterFixture.h"

#include "hosts/vst2/COrvekVST2_Editor.h"
#include "hosts/vst2/HeadlessEditorWindow.h"
#include "orvek/IdleList.h"

#include <chrono>
#include <thread>

namespace adaptertest {
namespace {

class EditorWrapperTest : public ::testing::Test {
protected:
    EditorWrapperTest()
    {
        // The raw pointer is taken before ownership moves to the wrapper, so `window` must not be
        // used once `wrapper` has been reset.
        auto headless = std::make_unique<Vst2Host::HeadlessEditorWindow>();
        window = headless.get();
        wrapper = std::make_unique<Orvek::COrvekVST2_Editor>(nullptr, &toolkit, std::move(headless));
    }

    void* parent = reinterpret_cast<void*>(0x4242);
    // Declaration order matters: `toolkit` refers to `counts`, and `wrapper`, declared last, is
    // destroyed first, while the editor it may still have to close is alive.
    CountingEditor::Counts counts;
    CountingEditor toolkit{nullptr, counts};
    Vst2Host::HeadlessEditorWindow* window = nullptr;
    std::unique_ptr<Orvek::COrvekVST2_Editor> wrapper;
};

TEST_F(EditorWrapperTest, OpensAChildWindowOfTheToolkitSize)
{
    ASSERT_TRUE(wrapper->open(parent));
    EXPECT_EQ(window->parent(), 0x4242u);
    EXPECT_EQ(window->width(), 300);
    EXPECT_EQ(window->height(), 200);
    EXPECT_EQ(counts.opens, 1);
    EXPECT_TRUE(toolkit.isOpen());
    ERect* rect = nullptr;
    ASSERT_TRUE(wrapper->getRect(&rect));
    EXPECT_EQ(rect->right, 300);
    EXPECT_EQ(rect->bottom, 200);
}

TEST_F(EditorWrapperTest, OpenWithoutParentOrWindowAnswersZero)
{
    EXPECT_FALSE(wrapper->open(nullptr));
    // This time the parent is valid, so it is the window creation that fails. The toolkit editor
    // must then stay unopened, and the later close has nothing to count.
    window->failNextCreate();
    EXPECT_FALSE(wrapper->open(parent));
    EXPECT_EQ(window->createCount(), 0);
    EXPECT_EQ(counts.opens, 0);
    wrapper->close();
    EXPECT_EQ(counts.closes, 0);
}

TEST_F(EditorWrapperTest, OpenWhileOpenClosesFirst)
{
    ASSERT_TRUE(wrapper->open(parent));
    // The second open is not refused: it ends the first session and starts another on the new
    // parent, hence one close and two opens.
    ASSERT_TRUE(wrapper->open(reinterpret_cast<void*>(0x4343)));
    EXPECT_EQ(counts.closes, 1);
    EXPECT_EQ(counts.opens, 2);
    EXPECT_EQ(window->parent(), 0x4343u);
}

TEST_F(EditorWrapperTest, CloseTwiceClosesOnce)
{
    ASSERT_TRUE(wrapper->open(parent));
    wrapper->close();
    wrapper->close();
    EXPECT_EQ(counts.closes, 1);
    EXPECT_FALSE(window->exists());
}

TEST_F(EditorWrapperTest, DestructionClosesAnOpenEditor)
{
    ASSERT_TRUE(wrapper->open(parent));
    wrapper.reset();
    EXPECT_EQ(counts.closes, 1);
    // The wrapper was given only a pointer to the toolkit editor, so the editor outlives it and
    // can still be asked.
    EXPECT_FALSE(toolkit.isOpen());
}

TEST_F(EditorWrapperTest, IdlePumpsTheWindowAndIdlesTheEditor)
{
    ASSERT_TRUE(wrapper->open(parent));
    wrapper->idle();
    EXPECT_EQ(window->pumpCount(), 1);
    EXPECT_GE(counts.idles, 1);
}

TEST_F(EditorWrapperTest, AHostIdleIsTheEditorsOneTurnAlsoWhenTheIdleListIsDue)
{
    ASSERT_TRUE(wrapper->open(parent));
    // Sleeping past the interval makes the list due, so a tick during the same host idle could
    // give the editor a second turn. Exactly one is expected.
    std::this_thread::sleep_for(Orvek::IdleList::kInterval + std::chrono::milliseconds(5));
    wrapper->idle();
    EXPECT_EQ(counts.idles, 1);
}

TEST_F(EditorWrapperTest, KeysAndWheelReachTheToolkitEditor)
{
    VstKeyCode key{'a', 0, MODIFIER_SHIFT};
    EXPECT_FALSE(wrapper->onKeyDown(key));
    EXPECT_TRUE(wrapper->onWheel(-1.5f));
    EXPECT_EQ(counts.lastWheel, -1.5f);
    EXPECT_FALSE(wrapper->setKnobMode(kLinearMode));
}

TEST(ToolkitEditorIdleTest, OpenEditorJoinsTheProcessIdleListAndLeavesIt)
{
    CountingEditor::Counts counts;
    Orvek::IdleList& list = Orvek::processIdleList();
    // Editors of earlier tests leave removed nodes until a tick unlinks them.
    const auto later = Orvek::IdleList::Clock::now() + std::chrono::hours(1);
    list.tick(later);
    // Taken after the tick, so that leftover nodes do not distort the comparisons below.
    const std::size_t before = list.size();
    {
        CountingEditor editor(nullptr, counts);
        editor.open(nullptr);
        // Opening again must not add a second node: the size grows by one, not two.
        editor.open(nullptr);
        EXPECT_EQ(list.size(), before + 1);
        EXPECT_TRUE(list.isTimerRunning());
    }
    // The destroyed editor's node is only marked; idling from now on never reaches it.
    list.tick(later + std::chrono::hours(1));
    EXPECT_EQ(counts.idles, 0);
    // That tick was dated an hour after the first, so it was due again and unlinked the marked
    // node.
    EXPECT_EQ(list.size(), before);
}

TEST_F(AdapterTest, AdapterWrapsTheInstanceEditorAndClosesItOnClose)
{
    StandInLibrary::withEditor = true;
    makeAdapter();
    EXPECT_TRUE(record->flags & effFlagsHasEditor);
    // The headless window has to be in place before the first effEditOpen.
    ASSERT_TRUE(adapter->useEditorWindow(std::make_unique<Vst2Host::HeadlessEditorWindow>()));
    ERect* rect = nullptr;
    EXPECT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 300);
    // Without a parent the open answers 0, so the next one is the only real open and closing the
    // adapter yields exactly one close.
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, nullptr), 0);
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(0x77)), 1);
    dispatch(effEditIdle);
    closeAdapter();
    EXPECT_EQ(StandInLibrary::editorCounts.closes, 1);
    EXPECT_FALSE(StandInLibrary::editorCounts.destroyedWhileOpen);
}

TEST_F(AdapterTest, InstanceWithoutEditorHasNone)
{
    makeAdapter();
    EXPECT_FALSE(record->flags & effFlagsHasEditor);
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(0x77)), 0);
}

} // namespace
} // namespace adaptertest
