/*
 * Takes the headless editor window through create, resize, pump and destroy, and checks that the
 * platform's window starts closed.
 */
#include "hosts/vst2/HeadlessEditorWindow.h"

#include <gtest/gtest.h>

namespace {

using Vst2Host::HeadlessEditorWindow;

TEST(HeadlessEditorWindow, CreatesAChildOfTheParent)
{
    HeadlessEditorWindow window;
    ASSERT_TRUE(window.create(0x4200001, 534, 488));
    EXPECT_TRUE(window.exists());
    EXPECT_EQ(window.parent(), 0x4200001u);
    EXPECT_EQ(window.width(), 534);
    window.setSize(600, 500);
    EXPECT_EQ(window.height(), 500);
    window.pump();
    EXPECT_EQ(window.pumpCount(), 1);
}

TEST(HeadlessEditorWindow, RefusesWithoutParentOrWhenScripted)
{
    HeadlessEditorWindow window;
    EXPECT_FALSE(window.create(0, 100, 100));
    // Arms one refusal only: the next create fails despite its valid parent, and the one after
    // that succeeds.
    window.failNextCreate();
    EXPECT_FALSE(window.create(7, 100, 100));
    EXPECT_FALSE(window.exists());
    EXPECT_TRUE(window.create(7, 100, 100));
}

TEST(HeadlessEditorWindow, DestroyTwiceIsHarmless)
{
    HeadlessEditorWindow window;
    ASSERT_TRUE(window.create(7, 10, 10));
    window.destroy();
    window.destroy();
    EXPECT_FALSE(window.exists());
    // The count records past creations, so it stays at 1 after the window is gone.
    EXPECT_EQ(window.createCount(), 1);
}

TEST(HeadlessEditorWindow, PlatformWindowStartsClosed)
{
    auto window = Vst2Host::createEditorWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->exists());
}

} // namespace
