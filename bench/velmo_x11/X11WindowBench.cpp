// Needs an X server: run under xvfb-run.

#include "hosts/vst2/COrvekVST2_Editor.h"
#include "velmo/platform/x11/X11Connection.h"
#include "velmo/platform/x11/X11ImagePresenter.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"
#include "velmo/views/View.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 534;
constexpr int kHeight = 488;

// A mapped window on a connection of its own. When no display can be opened, connection stays null
// and window stays None, so users check connection first.
struct TopLevel {
    std::unique_ptr<Velmo::X11Connection> connection = Velmo::X11Connection::open();
    Window window = None;

    TopLevel()
    {
        if (!connection)
            return;
        Display* d = connection->display();
        window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, kWidth, kHeight, 0, 0, 0);
        XMapRaised(d, window);
        // Waits until the server has handled the creation and mapping, so neither falls into the
        // timed loop.
        XSync(d, False);
    }
    ~TopLevel()
    {
        // The destructor body runs before the members are destroyed, so the display is still open
        // here.
        if (connection)
            XDestroyWindow(connection->display(), window);
    }
};

// The whole editor's back buffer put on the screen, until the server has it.
void BM_ShowFullBackBuffer(benchmark::State& state)
{
    // Declared before the presenter, so the presenter is destroyed first, while its window and
    // connection still exist.
    TopLevel top;
    if (!top.connection) {
        state.SkipWithError("no X display");
        return;
    }
    Display* d = top.connection->display();
    Velmo::X11ImagePresenter presenter(*top.connection, top.window, DefaultVisual(d, DefaultScreen(d)),
                                       DefaultDepth(d, DefaultScreen(d)), kWidth, kHeight, state.range(0) != 0);
    // Without this check a fallback to XPutImage would be timed as the shared memory case.
    if (state.range(0) != 0 && !presenter.usesSharedMemory()) {
        state.SkipWithError("the server offers no MIT-SHM");
        return;
    }
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0x80);
    // A bottom-up view: it starts at the last row in memory, byte 487 * 2136 = 1040232, and the
    // stride of -2136 steps back one row at a time.
    const Velmo::PixelView view{pixels.data() + (kHeight - 1) * kWidth * 4, -kWidth * 4, kWidth, kHeight};
    for (auto _ : state) {
        presenter.show(view, 0, 0, kWidth, kHeight);
        XSync(d, False);
    }
    state.SetLabel(presenter.usesSharedMemory() ? "MIT-SHM" : "XPutImage");
}
// Argument 1 asks for shared memory, 0 for plain XPutImage.
BENCHMARK(BM_ShowFullBackBuffer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Draws nothing, so the idle benchmark is not charged for any painting by the view.
class StillView : public Velmo::CView {
public:
    using CView::CView;
    void draw(Velmo::CDrawContext*) override {}
    CView* clone() const override { return nullptr; }
};

class StillEditor : public Velmo::CVelmorraEditor {
public:
    StillEditor() : CVelmorraEditor(nullptr) { setBaseSize(kWidth, kHeight); }
    void createGui(Velmo::CFrame* frame) override { frame->addView(new StillView(Velmo::CRect(0, 0, kWidth, kHeight))); }
};

// effEditIdle of an open editor that has nothing to draw and no events waiting.
void BM_IdleWithNothingToDo(benchmark::State& state)
{
    TopLevel top;
    if (!top.connection) {
        state.SkipWithError("no X display");
        return;
    }
    // Must outlive the editor below, which is given its address; locals are destroyed in reverse
    // order.
    StillEditor toolkitEditor;
    Orvek::COrvekVST2_Editor editor(nullptr, &toolkitEditor);
    if (!editor.open(reinterpret_cast<void*>(static_cast<uintptr_t>(top.window)))) {
        state.SkipWithError("the editor did not open");
        return;
    }
    // Idles outside the timed loop first, so that work left over from opening the editor does not
    // count.
    for (int i = 0; i < 10; ++i)
        editor.idle();
    for (auto _ : state)
        editor.idle();
    // Closes the editor while its parent window still exists; top destroys that window on return.
    editor.close();
}
BENCHMARK(BM_IdleWithNothingToDo)->Unit(benchmark::kMicrosecond);

} // namespace
