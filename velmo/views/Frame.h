#pragma once

#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/platform/IFrame.h"
#include "velmo/views/DirtyRectHelper.h"
#include "velmo/views/ViewContainer.h"

#include "core/Mutex.h"

#include <atomic>
#include <memory>
#include <thread>

class VelmoCanvas;

namespace Orvek {
class ParameterProperty;
}

namespace Velmo {

class CFrame;
class CVelmorraEditor;

// Builds the platform window of a new frame. The default builds a headless window
// (velmo/platform/headless/HeadlessFrame.h); the X11 layer installs its own.
using PlatformFrameFactory = IFrame* (*)(CFrame* frame, const CRect& size, void* systemWindow);
void setPlatformFrameFactory(PlatformFrameFactory factory) noexcept;

// The root of a view tree and its bridge to the window system. It owns the platform
// window, a back buffer of 32-bit pixels (bottom row first) with the canvas that draws
// into it, and the list of dirty rectangles. Views mark rectangles dirty; a drawing pass
// (drawNow, the editor's idle) redraws them into the back buffer and invalidates the
// window, which repaints from the buffer. The frame routes mouse, wheel and key events
// (modal view, focus view, then the tree, last child first) and forwards parameter
// edits to its editor. A frame is its own frame.
//
// Threads: everything but addDirtyRect and release belongs to the thread that built the
// frame (the GUI thread). Another thread (never the audio thread, whose display feed the
// GUI thread pulls) may mark views dirty while it holds a reference: the dirty list has a
// small lock of its own that a drawing pass holds only to take the list, and a thread
// that finds it busy marks the whole frame dirty instead of waiting. When the last
// reference goes on another thread the frame is destroyed later on the GUI thread
// (collectReleasedFrames).
class CFrame : public CViewContainer {
public:
    CFrame(const CRect& size, void* systemWindow, CVelmorraEditor* editor);
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;
    ~CFrame() override;

    void release() noexcept override;

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    bool needsRedraw() override;
    void setDirty(bool dirty = true) override;
    void invalidRect(CRect rect) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    int32_t mouseExited(const CPoint& where, int32_t buttons) override;
    bool mouseWheelOnAxis(const CPoint& where, int32_t axis, float distance, int32_t buttons) override;
    int32_t keyDown(const KeyRecord& key) override;
    int32_t keyUp(const KeyRecord& key) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    CVelmorraEditor* getEditor() override;
    bool isKindOf(const char* name) const override;
    // Frames are not cloned: null.
    CView* clone() const override;
    const char* className() const override;
    bool removeView(CView* view, bool releaseIt = true) override;
    bool removeAll(bool releaseIt = true) override;
    bool advanceNextFocusView(CView* oldFocus, bool reverse = false) override;
    void invalidateAll() override;

    virtual bool frameSpare();
    // The views' animations stepped, then a drawing pass through the platform window.
    virtual void drawNow();
    virtual void frameSpare2();
    virtual unsigned getTicks();
    virtual int frameSpare3();
    virtual bool getPosition(double& x, double& y);
    virtual bool setSize(double width, double height);
    virtual bool getSize(CRect& out);
    virtual bool getWindowSize(CRect& out);
    virtual bool setModalView(CView* view);
    virtual CView* getModalView();
    virtual void beginEdit(Orvek::ParameterProperty* parameter);
    virtual void endEdit(Orvek::ParameterProperty* parameter);
    virtual void performEdit(Orvek::ParameterProperty* parameter);
    virtual CPoint getLastMousePoint();
    virtual bool getCurrentMousePosition(CPoint& out);
    virtual int32_t getCurrentMouseButtons();
    virtual void setCursor(int32_t type);
    virtual void setFocusView(CView* view);
    virtual CView* getFocusView();
    // A view leaves the tree: it stops being the focus, modal and mouse-over view.
    virtual void onViewRemoved(CView* view);
    virtual void frameSpare4();
    // The caller owns the answer's reference.
    virtual IOSOptionMenu* createPlatformOptionMenu();
    virtual IOSTextEdit* createPlatformTextEdit(ITextEditCallback* callback);
    virtual void frameSpare5();
    virtual float getTempo();
    // The hover text a control publishes; nothing in this frame.
    virtual void setValueText(const char* text);

    IFrame* getPlatformFrame() const noexcept { return platform_.get(); }
    // A new context drawing with the frame's canvas into its back buffer; the caller
    // releases it.
    CDrawContext* createDrawContext();
    // r in frame coordinates. Any thread.
    void addDirtyRect(const CRect& r);
    // Moves a rectangle in view's parent's coordinates into frame coordinates.
    void localRectToFrame(CView* view, CRect& rect);
    void pointFromWindow(CPoint& out, CPoint& in);

    VelmoCanvas* getCanvas() const noexcept { return canvas_.get(); }
    CMemoryBitmap* getBackBuffer() noexcept { return &backBuffer_; }
    // Rectangles waiting for the next pass (for tests and benchmarks).
    int dirtyRectCount();
    bool isOwnerThread() const noexcept { return std::this_thread::get_id() == ownerThread_; }

    // Destroys the frames whose last reference went on another thread; the GUI thread's
    // loops (the editor's idle, open and close) call it.
    static void collectReleasedFrames();

private:
    class DirtyListLock;
    void drawOneRect(CDrawContext* context, const CRect& rect);
    // Takes the dirty list into the drawing list; answers whether the whole frame is due.
    bool takeDirtyList();
    bool tryDeliverWheel(CView* view, const CPoint& where, float distance, int32_t buttons);

    void* systemWindow_;
    CVelmorraEditor* editor_;
    CView* modalView_ = nullptr;
    CView* focusView_ = nullptr;
    std::unique_ptr<VelmoCanvas> canvas_;
    CMemoryBitmap backBuffer_;
    CDirtyRectHelper dirtyList_;
    CDirtyRectHelper drawingList_;
    Retained<IFrame> platform_;
    CPoint lastMousePoint_{-1.0, -1.0};
    int32_t lastButtons_ = 0;
    Core::CMutex lock_;
    std::atomic_flag dirtyListBusy_ = ATOMIC_FLAG_INIT;
    std::atomic<bool> wholeFrameDirty_{true};
    bool focusChanging_ = false;
    bool destroying_ = false;
    std::thread::id ownerThread_;
    CFrame* nextReleased_ = nullptr;
};

} // namespace Velmo
