#pragma once

#include <cstdint>

namespace Orvek {
class OrvekOS;
}

namespace Velmo {

// The editor's rectangle in pixels, already multiplied by its zoom factor.
struct VelmoRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// A key as the host hands it to the editor.
struct VelmoKeyCode {
    int32_t character = 0;
    uint8_t virtualKey = 0;
    uint8_t modifiers = 0;
};

// The toolkit's editor base: every instance's editor object is one, owned by the plug-in
// it was created with. This base has no frame; it keeps the rectangle, the zoom factor
// and whether it is open, and answers every other request with a harmless default.
// Virtual operations follow the maker's slot order (no binary-compatibility promise).
class CVelmorraEditor {
public:
    explicit CVelmorraEditor(Orvek::OrvekOS* owner);
    virtual ~CVelmorraEditor();
    CVelmorraEditor(const CVelmorraEditor&) = delete;
    CVelmorraEditor& operator=(const CVelmorraEditor&) = delete;

    // Points rect at the zoomed rectangle and answers 1.
    virtual int32_t getRect(VelmoRect** rect);
    virtual bool open(void* parentWindow);
    virtual void close();
    virtual void idle();
    virtual void reservedSlot4();
    virtual bool onKeyDown(const VelmoKeyCode& key);
    virtual bool onKeyUp(const VelmoKeyCode& key);
    virtual bool onWheel(float distance);
    virtual void setSize(int32_t width, int32_t height);
    virtual bool isOpen();

    Orvek::OrvekOS* owner() const noexcept { return owner_; }
    double zoomFactor() const noexcept { return zoomFactor_; }
    uint32_t creationTicks() const noexcept { return creationTicks_; }

private:
    Orvek::OrvekOS* owner_;
    double zoomFactor_ = 1.0;
    uint32_t creationTicks_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    VelmoRect zoomedRect_;
    bool open_ = false;
};

} // namespace Velmo
