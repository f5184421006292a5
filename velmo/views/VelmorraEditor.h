#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/input/KeyRecord.h"
#include "velmo/views/BaseObject.h"

#include "core/Mutex.h"
#include "orvek/PluginEditor.h"

#include <cstdint>
#include <vector>

namespace Orvek {
class OrvekOS;
class ParameterProperty;
}

namespace Velmo {

class CBitmap;
class CFrame;
class CViewContainer;
class Velmo_ObjectConstructorInfoBase;

// The editor's rectangle as the host wrapper reads it.
struct VelmoRect : CRect {
    using CRect::CRect;
};

// The key record as the host wrapper hands it over.
using VelmoKeyCode = KeyRecord;

// The toolkit's editor: what a host-side editor wrapper opens inside the host's window,
// closes and idles. It owns the frame while open, keeps the editor's size and a zoom
// factor (window size = frame size × zoom; nothing changes it from 1), joins the
// framework's idle list while open so that the frame redraws its dirty rectangles, passes
// keys and the wheel to the frame and parameter edits to the plug-in. Derived editors
// build their views in createGui. GUI thread; the lock keeps idle out while close or the
// destructor tears the frame down. Views hear of parameter changes on the GUI thread only
// (velmo/views/ParameterSubscription.h): changes from other threads reach them in the next tick,
// and close ends every subscription of the frame's views before the first view goes.
class CVelmorraEditor : public Orvek::IPluginEditor {
public:
    explicit CVelmorraEditor(Orvek::OrvekOS* plugin);
    ~CVelmorraEditor() override;
    CVelmorraEditor(const CVelmorraEditor&) = delete;
    CVelmorraEditor& operator=(const CVelmorraEditor&) = delete;

    virtual void editorSpare(int, int);
    // The base rectangle × zoom.
    virtual bool getRect(VelmoRect** out);
    // The framework's face of getRect.
    bool getEditorRect(Orvek::EditorRect& rect) override;
    // Builds the frame (createFrame), the views (createGui), draws once and joins the
    // idle list. A null window opens a headless frame.
    bool open(void* systemWindow) override;
    void close() override;
    // The GUI thread's turn: tick.
    void idle() override;
    // Draws the rectangle (normalised; the whole frame for null) into the back buffer and
    // invalidates it in the window.
    virtual void redraw(const CRect* rect);
    bool onKeyDown(const KeyRecord& key) override;
    bool onKeyUp(const KeyRecord& key) override;
    bool onWheel(float distance) override;
    virtual void onIdle();
    virtual void editorSpare2(int, int);
    // One gesture per parameter reaches the plug-in: a begin while one is open and an end
    // of none are dropped; close ends the gestures still open.
    virtual void beginEdit(Orvek::ParameterProperty* parameter);
    virtual void endEdit(Orvek::ParameterProperty* parameter);
    virtual void performEdit(Orvek::ParameterProperty* parameter);
    virtual void setBaseSize(int width, int height);
    virtual void createGui(CFrame* frame);
    virtual void setFrameBackground(CBitmap* bitmap);
    virtual CFrame* createFrame(const CRect& size, void* systemWindow);
    bool isOpen() override;

    // Kept for the host wrapper and older callers: setBaseSize.
    void setSize(int width, int height) { setBaseSize(width, height); }

    float getTempo();
    void pointFromWindow(CPoint& out, CPoint& in);
    void zoomPoint(CPoint& out, CPoint& in);
    void zoomRect(CRect& out, CRect& in);
    // Builds a control from a record (kinds 100, 101, 103 to 107: a parameter display;
    // 109 and 110: the record's own create), adds it to the container (the frame when
    // null) and stores it in the record.
    void createControl(Velmo_ObjectConstructorInfoBase* record, CViewContainer* container);

    Orvek::OrvekOS* owner() const noexcept { return plugin_; }
    CFrame* getFrame() const noexcept { return frame_.get(); }
    double zoomFactor() const noexcept { return zoom_; }
    // The editor's lock (idle only tries it).
    Core::CMutex& lock() noexcept { return lock_; }

private:
    void leaveIdleList() noexcept;
    // Ends every gesture still open (a drag the editor's close cut short).
    void endOpenGestures();
    // Under the lock: the views' subscriptions ended, the views removed, the frame released.
    void dropFrame();
    // One turn, also run once by open: parameter marks applied, the shared timer stepped,
    // frames released elsewhere collected, then a drawing pass and onIdle when the lock is
    // free.
    void tick();

    VelmoRect rect_;
    CRect baseRect_;
    Retained<CFrame> frame_;
    void* systemWindow_ = nullptr;
    Orvek::OrvekOS* plugin_;
    double zoom_ = 1.0;
    Core::CMutex lock_;
    bool open_ = false;
    // GUI thread: the parameters with a gesture begun and not yet ended.
    std::vector<Orvek::ParameterProperty*> openGestures_;
};

} // namespace Velmo
