#include "velmo/x11/CFrameX11.h"
#include "velmo/x11/X11ParentWindow.h"

#include "velmo/Frame.h"
#include "velmo/ModalPump.h"
#include "velmo/SharedTimer.h"
#include "velmo/headless/HeadlessFrame.h"
#include "velmo/x11/X11ErrorTrap.h"

namespace Velmo {

namespace {

IFrame* createX11Frame(CFrame* frame, const CRect& size, void* systemWindow)
{
    const auto* parent = static_cast<const X11ParentWindow*>(systemWindow);
    // A frame opened without an X11 parent (a test, a tool) keeps the headless window.
    if (!parent || !parent->connection || parent->window == None)
        return createHeadlessFrame(frame, size, systemWindow);
    return new CFrameX11(frame, size, *parent);
}

// While a menu or dialog waits, the frame's own connection keeps being served, so that it
// repaints and answers the server, and timers keep running.
void pumpX11WhileModal(CFrame* frame)
{
    auto* window = frame ? dynamic_cast<CFrameX11*>(frame->getPlatformFrame()) : nullptr;
    if (window && !window->connection().isLost()) {
        X11ErrorTrap trap(window->connection());
        window->connection().dispatchPending();
    }
    pumpSharedTimer();
    if (frame)
        frame->drawNow();
}

} // namespace

void installX11FrameFactory() noexcept
{
    setPlatformFrameFactory(&createX11Frame);
    setModalPump(&pumpX11WhileModal);
}

} // namespace Velmo
