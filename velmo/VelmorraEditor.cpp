#include "velmo/VelmorraEditor.h"

#include "orvek/IdleList.h"
#include "velmo/TickCount.h"

namespace Velmo {

CVelmorraEditor::CVelmorraEditor(Orvek::OrvekOS* owner) : owner_(owner), creationTicks_(tickCount()) {}

CVelmorraEditor::~CVelmorraEditor()
{
    // The idle list must never call an editor that is gone.
    Orvek::processIdleList().remove(this);
}

int32_t CVelmorraEditor::getRect(VelmoRect** rect)
{
    zoomedRect_ = {0.0, 0.0, width_ * zoomFactor_, height_ * zoomFactor_};
    if (rect)
        *rect = &zoomedRect_;
    return 1;
}

bool CVelmorraEditor::open(void* /*parentWindow*/)
{
    if (!open_) {
        try {
            Orvek::processIdleList().add(this);
        } catch (...) {
            // A full idle list leaves the editor without its regular idle; it still opens.
        }
    }
    open_ = true;
    return true;
}

void CVelmorraEditor::close()
{
    Orvek::processIdleList().remove(this);
    open_ = false;
}

void CVelmorraEditor::idle() {}

void CVelmorraEditor::reservedSlot4() {}

bool CVelmorraEditor::onKeyDown(const VelmoKeyCode& /*key*/)
{
    return false;
}

bool CVelmorraEditor::onKeyUp(const VelmoKeyCode& /*key*/)
{
    return false;
}

bool CVelmorraEditor::onWheel(float /*distance*/)
{
    return false;
}

void CVelmorraEditor::setSize(int32_t width, int32_t height)
{
    width_ = width;
    height_ = height;
}

bool CVelmorraEditor::isOpen()
{
    return open_;
}

} // namespace Velmo
