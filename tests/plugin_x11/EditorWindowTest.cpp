/*
 * Checks the editor as a window inside a host: its size and nesting, the pixels it shows, the
 * automation a knob drag reports, the keys it passes on, and what remains once it or its parent is
 * gone. The tests look from two sides, through X requests on the host's own connection and through
 * the probe's exports for the frame window, back buffer and live frame count. As the editor draws
 * from another connection, some checks repeat until its requests have landed.
 */
#include "tests/plugin_x11/X11HostFixture.h"

#include <dirent.h>

#include <cstring>

namespace {

using namespace x11test;

// The count includes the entries "." and ".." and the descriptor opendir itself uses, so three
// open files give 6. The surplus is the same on each call, so only comparing two counts tells
// anything.
int openFileCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

class EditorWindow : public X11HostFixture {};

// Expects two nested windows of the same size: one wrapper in the host's parent and, as the
// wrapper's single child, the frame the probe reports.
TEST_F(EditorWindow, OpensAChildOfTheEditorsSize)
{
    ERect* rect = nullptr;
    ASSERT_TRUE(plugin().dispatch(effEditGetRect, 0, 0, &rect));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, x11probe::kEditorWidth);
    EXPECT_EQ(rect->bottom - rect->top, x11probe::kEditorHeight);

    ASSERT_TRUE(openEditor());
    const std::vector<Window> inParent = children(parent());
    ASSERT_EQ(inParent.size(), 1u);
    const XWindowAttributes wrapper = attributes(inParent[0]);
    EXPECT_EQ(wrapper.width, x11probe::kEditorWidth);
    EXPECT_EQ(wrapper.height, x11probe::kEditorHeight);
    EXPECT_EQ(wrapper.map_state, IsViewable);

    const Window frame = frameWindow();
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(children(inParent[0]), std::vector<Window>{frame});
    const XWindowAttributes frameAttributes = attributes(frame);
    EXPECT_EQ(frameAttributes.width, x11probe::kEditorWidth);
    EXPECT_EQ(frameAttributes.height, x11probe::kEditorHeight);
    EXPECT_EQ(frameAttributes.map_state, IsViewable);
}

TEST_F(EditorWindow, FirstIdleShowsTheBackBuffer)
{
    ASSERT_TRUE(openEditor());
    idle();
    const Window frame = frameWindow();
    ASSERT_NE(frame, 0u);
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    const uint8_t* pixels =
        probe<x11probe::BackBufferProc>("zxX11ProbeBackBuffer")(plugin().effect(), &width, &height, &stride);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, x11probe::kEditorWidth);
    ASSERT_EQ(height, x11probe::kEditorHeight);

    // Another connection's requests may still be on their way: look again until they land.
    int mismatches = 0;
    const bool equal = eventually([&] {
        XImage* image = XGetImage(display(), frame, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return false;
        // Reset on each attempt, so the failure message counts the last look alone.
        mismatches = 0;
        for (int y = 0; y < height; ++y) {
            // The buffer's rows run bottom to top: with a height of 400, screen row 0 is compared
            // with buffer row 399.
            const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - y) * stride;
            for (int x = 0; x < width; ++x) {
                const unsigned long shown = XGetPixel(image, x, y);
                const uint8_t* bgra = row + x * 4;
                // Bytes are stored blue, green, red and a fourth that is left out: 0x10, 0x20,
                // 0x30 become 0x302010. The mask below drops the same top byte from the shown
                // pixel.
                const unsigned long expected = (static_cast<unsigned long>(bgra[2]) << 16)
                                               | (static_cast<unsigned long>(bgra[1]) << 8) | bgra[0];
                mismatches += (shown & 0xffffff) != expected;
            }
        }
        XDestroyImage(image);
        return mismatches == 0;
    });
    EXPECT_TRUE(equal) << mismatches << " pixels differ";
}

TEST_F(EditorWindow, DraggingTheKnobAutomatesBetweenBeginAndEnd)
{
    ASSERT_TRUE(openEditor());
    idle();
    int x = 0;
    int y = 0;
    screenOrigin(frameWindow(), x, y);
    const int centreX = x + x11probe::kKnobLeft + x11probe::kKnobSize / 2;
    const int centreY = y + x11probe::kKnobTop + x11probe::kKnobSize / 2;
    const float before = plugin().getParameter(x11probe::kKnobParameter);
    movePointer(centreX, centreY);
    button(1, true);
    // Five steps of 8 pixels drag 40 pixels upwards. At 200 pixels for the full range that adds
    // 0.2, so 0.5 becomes 0.7; a start above 0.8 ends at 1.
    for (int step = 1; step <= 5; ++step)
        movePointer(centreX, centreY - step * 8);
    button(1, false);
    idle();

    ZentraHost::HostContext& host = plugin().host();
    // One gesture makes one begin and one end, however many motions lie between them.
    EXPECT_EQ(host.beginEditCount(), 1);
    EXPECT_EQ(host.endEditCount(), 1);
    ASSERT_FALSE(host.automation().empty());
    EXPECT_EQ(host.automation().back().index, x11probe::kKnobParameter);
    EXPECT_NEAR(host.automation().back().value, std::min(1.0f, before + 40.0f / 200.0f), 1e-3f);
    EXPECT_GT(plugin().getParameter(x11probe::kKnobParameter), before);
}

TEST_F(EditorWindow, KeysTheEditorDoesNotTakeReachTheHostOnce)
{
    ASSERT_TRUE(openEditor());
    idle();
    int x = 0;
    int y = 0;
    screenOrigin(frameWindow(), x, y);
    // A click gives the editor the keyboard focus.
    movePointer(x + 300, y + 300);
    button(1, true);
    button(1, false);
    key(XK_a, true);
    key(XK_a, false);
    idle(3);
    // Fetches the keys the editor's connection has sent to the parent into this connection's
    // queue. The loop removes each event it reads, so none is counted twice.
    XSync(display(), False);
    int presses = 0;
    int releases = 0;
    XEvent event;
    while (XCheckWindowEvent(display(), parent(), KeyPressMask | KeyReleaseMask, &event)) {
        // True for events sent by a client and false for the server's own: the key came through
        // the editor rather than straight to the parent.
        EXPECT_TRUE(event.xkey.send_event);
        EXPECT_EQ(XLookupKeysym(&event.xkey, 0), static_cast<KeySym>(XK_a));
        (event.type == KeyPress ? presses : releases)++;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(EditorWindow, AVanishedParentClosesTheEditor)
{
    ASSERT_TRUE(openEditor());
    idle();
    ASSERT_NE(frameWindow(), 0u);
    destroyParent();
    // The editor learns of the loss through its own connection, so idling has to go on until the
    // probe reports no frame.
    EXPECT_TRUE(eventually([&] { return frameWindow() == 0; }));
    EXPECT_EQ(liveFrames(), 0);
    // A host may still close the editor after its window has gone; this and the idle after it must
    // do no harm.
    plugin().dispatch(effEditClose);
    idle();
}

TEST_F(EditorWindow, HundredOpenCloseCyclesLeaveNothingBehind)
{
    // The first cycle may open files that stay for the process (fonts, locale).
    ASSERT_TRUE(openEditor());
    idle();
    plugin().dispatch(effEditClose);
    // Taken after the first close, so files kept for the whole process are in the baseline and the
    // 100 further cycles must add none.
    const int files = openFileCount();
    for (int cycle = 0; cycle < 100; ++cycle) {
        ASSERT_TRUE(openEditor()) << cycle;
        idle();
        plugin().dispatch(effEditClose);
    }
    XSync(display(), False);
    EXPECT_TRUE(children(parent()).empty());
    EXPECT_EQ(openFileCount(), files);
    EXPECT_EQ(liveFrames(), 0);
}

} // namespace
