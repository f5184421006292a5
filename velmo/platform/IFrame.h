#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/input/KeyRecord.h"
#include "velmo/views/BaseObject.h"

#include <cstdint>

namespace Velmo {

class IOSOptionMenu;
class IOSTextEdit;
class ITextEditCallback;

// The frame's window: what the toolkit asks of the window system. One implementation
// talks to X11 (velmo/platform/x11/), one keeps everything in memory for tests (velmo/platform/headless/).
// Built by the frame's constructor through the platform-frame factory (velmo/views/Frame.h)
// and released by the frame's destructor; every call comes on the GUI thread.
//
// The window procedure of an implementation turns window-system events into the frame's
// mouseDown/mouseUp/mouseMoved/mouseExited/mouseWheel/keyDown/keyUp (points through the
// editor's pointFromWindow), captures the mouse while a mouse-down answered 1, passes
// keys the frame did not take (an answer of 0 or less) to the host, and repaints from the
// frame's back buffer (CFrame::getBackBuffer, bottom row first) where it was invalidated.
class IFrame : public CBaseObject {
public:
    IFrame() noexcept;
    ~IFrame() override;
    IFrame(const IFrame&) = delete;
    IFrame& operator=(const IFrame&) = delete;

    // The window's top-left corner on the screen.
    virtual bool getScreenPosition(CPoint& out) = 0;
    // Changes the window's size only (left and top are not used).
    virtual bool setSize(const CRect& rect) = 0;
    virtual bool getSize(CRect& out) = 0;
    // The pointer in frame coordinates; false when there is no window.
    virtual bool getCurrentMousePosition(CPoint& out) = 0;
    virtual bool getCurrentMouseButtons(int32_t& buttons) = 0;
    // Cursor types of velmo/input/Buttons.h; unknown types give the arrow.
    virtual bool setMouseCursor(int32_t type) = 0;
    // Frame coordinates: the window repaints the rectangle from the back buffer.
    virtual bool invalidRect(const CRect& rect) = 0;
    // The caller owns the reference of the answer (null when the platform has none).
    virtual IOSTextEdit* createTextEdit(ITextEditCallback* callback) = 0;
    virtual IOSOptionMenu* createOptionMenu() = 0;
    virtual void* getPlatformWindow() = 0;
    // Draws the frame at once: a new draw context, the frame's draw, release.
    virtual void drawFrame() = 0;
    // Pointer capture between a handled mouse-down and the release.
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
    // A key no view took goes to the host's top window.
    virtual void passKeyToHost(const KeyRecord& key, bool keyDown) = 0;

    // Platform windows alive in the process.
    static int liveCount() noexcept;
};

} // namespace Velmo
