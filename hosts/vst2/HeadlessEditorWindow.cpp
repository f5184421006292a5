/*
 * Plays a child window by recording its parent and size and using its own address as the handle,
 * so exists() follows create and destroy.
 */
#include "hosts/vst2/HeadlessEditorWindow.h"

namespace Vst2Host {

bool HeadlessEditorWindow::create(NativeWindowId parent, int width, int height)
{
    destroy();
    const bool fail = failNextCreate_;
    // The armed failure is spent by this call, even when the arguments alone would refuse it.
    failNextCreate_ = false;
    if (parent == 0 || fail || width < 0 || height < 0)
        return false;
    ++createCount_;
    parent_ = parent;
    width_ = width;
    height_ = height;
    // Any non-zero id unique to this object serves as a handle.
    handle_ = reinterpret_cast<NativeWindowId>(this);
    return true;
}

void HeadlessEditorWindow::setSize(int width, int height)
{
    if (!exists())
        return;
    width_ = width;
    height_ = height;
}

void HeadlessEditorWindow::destroy() noexcept
{
    handle_ = 0;
    parent_ = 0;
}

} // namespace Vst2Host
