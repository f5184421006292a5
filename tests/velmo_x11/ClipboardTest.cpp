#include "tests/velmo_x11/X11TestWindow.h"

#include "velmo/platform/x11/X11Clipboard.h"

#include <poll.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using namespace x11test;
using Velmo::X11Clipboard;

// Another program holding CLIPBOARD: a connection of its own on a thread of its own that
// answers every request with the same bytes.
class ClipboardOwner {
public:
    explicit ClipboardOwner(std::string text) : text_(std::move(text)), thread_([this] { run(); })
    {
        while (!ready_.load())
            std::this_thread::yield();
    }
    ~ClipboardOwner()
    {
        stop_.store(true);
        thread_.join();
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool owns() const noexcept { return owns_.load(); }

private:
    void run()
    {
        Display* d = XOpenDisplay(nullptr);
        if (!d) {
            ready_.store(true);
            return;
        }
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        XSetSelectionOwner(d, clipboard, w, CurrentTime);
        owns_.store(XGetSelectionOwner(d, clipboard) == w);
        ready_.store(true);
        while (!stop_.load()) {
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (event.type == SelectionRequest)
                    answerSelectionRequest(d, event.xselectionrequest, text_);
            }
            pollfd socket{ConnectionNumber(d), POLLIN, 0};
            poll(&socket, 1, 5);
        }
        XDestroyWindow(d, w);
        XCloseDisplay(d);
    }

    std::string text_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> owns_{false};
    std::thread thread_;
};

class Clipboard : public X11TestWindow {};

// Pasted text is taken whole up to the limit; more than that is refused, not cut (a cut
// could end inside a character and would put only part of what was copied in the field).
TEST_F(Clipboard, PastedTextIsTakenWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        std::size_t bytes;
        bool taken;
    };
    const Case cases[] = {
        {"a word", 5, true},
        {"exactly the limit", X11Clipboard::kMaxPasteBytes, true},
        {"one byte over the limit", X11Clipboard::kMaxPasteBytes + 1, false},
        {"twice the limit", 2 * X11Clipboard::kMaxPasteBytes, false},
    };
    for (const Case& c : cases) {
        const std::string text(c.bytes, 'a');
        ClipboardOwner owner(text);
        ASSERT_TRUE(owner.owns()) << c.name;
        X11Clipboard clipboard(connection(), window());
        const std::string pasted = clipboard.getText();
        EXPECT_EQ(pasted.size(), c.taken ? text.size() : 0u) << c.name;
        EXPECT_TRUE(!c.taken || pasted == text) << c.name;
    }
}

TEST_F(Clipboard, CopiedTextIsPastedBackWhileItIsOurs)
{
    X11Clipboard clipboard(connection(), window());
    clipboard.setText("copied");
    EXPECT_EQ(clipboard.getText(), "copied");
}

} // namespace
