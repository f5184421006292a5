#include "velmo/platform/x11/FrameX11.h"
#include "velmo/platform/x11/X11ParentWindow.h"

#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/views/Frame.h"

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

} // namespace

void installX11FrameFactory() noexcept
{
    setPlatformFrameFactory(&createX11Frame);
}

} // namespace Velmo
