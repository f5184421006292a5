#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/input/Buttons.h"
#include "velmo/input/KeyRecord.h"
#include "velmo/views/BaseObject.h"

#include <atomic>
#include <cstdint>

namespace Velmo {

class CBitmap;
class CDragContainer;
class CDrawContext;
class CFrame;
class CVelmorraEditor;

// The base of everything the toolkit shows: a rectangle in its parent's coordinates that
// draws itself into a draw context, answers mouse, wheel, key and drag events and marks
// itself dirty so that its frame redraws it. A view never draws on demand: setDirty puts
// its visible part on the frame's dirty list and the frame's next drawing pass redraws it.
//
// Mouse points arrive in the coordinates of the view's parent, with the 32-bit button
// word of velmo/input/Buttons.h; handlers answer a MouseResult (the defaults here answer 0).
// Key handlers answer -1 for a key they do not use.
//
// Ownership: a new view has count 1 and belongs to whoever holds that reference; a
// container's add operations take that reference over. Views hold a reference on their
// frame while attached (not when the view is the frame itself); the parent pointer is
// not a reference. Only the GUI thread touches views, except setDirty(true), which the
// audio thread's display feed may call on a view of a frame it holds a reference on.
class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    // Copies the rectangles, the mouse-enabled, transparent, wants-focus and wants-wheel
    // flags and the background (retained); the copy is visible, enabled, clean, detached.
    CView(const CView& other);
    CView& operator=(const CView&) = delete;
    ~CView() override;

    // Draws the background bitmap, if any, into the view rectangle; then setDirty(false).
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& update);
    virtual bool checkUpdate(const CRect& update);
    virtual bool needsRedraw();
    // true: the visible part goes onto the frame's dirty list (when there is a frame).
    virtual void setDirty(bool dirty = true);
    virtual void invalidRect(CRect rect);
    virtual void setVisible(bool visible);
    virtual void setEnabled(bool enabled);

    virtual int32_t mouseDown(const CPoint& where, int32_t buttons);
    virtual int32_t mouseUp(const CPoint& where, int32_t buttons);
    virtual int32_t mouseMoved(const CPoint& where, int32_t buttons);
    virtual int32_t mouseEntered(const CPoint& where, int32_t buttons);
    virtual int32_t mouseExited(const CPoint& where, int32_t buttons);
    // All four edges of the mouse rectangle count.
    virtual bool hitTest(const CPoint& where, int32_t buttons);
    // Axis 0 negates the distance before mouseWheel sees it.
    virtual bool mouseWheelOnAxis(const CPoint& where, int32_t axis, float distance, int32_t buttons);
    virtual bool mouseWheel(const CPoint& where, float distance, int32_t buttons);
    virtual void setWantsWheel(bool wants);
    virtual bool wantsWheel();
    virtual void setMouseEnabled(bool enabled);
    virtual bool getMouseEnabled();
    virtual void setMouseRect(const CRect& rect);
    virtual CRect& mouseRect();
    virtual CRect& getMouseRect(CRect& out);

    virtual bool onDrop(CDragContainer* drag, const CPoint& where);
    virtual void onDragEnter(CDragContainer* drag, const CPoint& where);
    virtual void onDragLeave(CDragContainer* drag, const CPoint& where);
    virtual void onDragMove(CDragContainer* drag, const CPoint& where);

    virtual int32_t keyDown(const KeyRecord& key);
    virtual int32_t keyUp(const KeyRecord& key);

    // Moves the drawing, not the mouse rectangle.
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    virtual CRect& viewSize();
    virtual CRect& getViewSize(CRect& out);
    // The part of the view its parent and all ancestors leave visible, in the parent's
    // coordinates; all zeros for a view without parent and frame.
    virtual CRect& getVisibleSize(CRect& out);
    virtual void parentSizeChanged();
    virtual CPoint& frameToLocal(CPoint& point);
    virtual CPoint& localToFrame(CPoint& point);

    virtual void focusLost();
    virtual void focusGained();
    virtual bool wantsFocus();
    virtual void setWantsFocus(bool wants);

    virtual void setBackground(CBitmap* bitmap);
    virtual CBitmap* getBackground();
    virtual void setTransparent(bool transparent);
    virtual bool isTransparent();

    // false when not attached / already attached; see the container for the tree walk.
    virtual bool removed(CView* parent);
    virtual bool attached(CView* parent);
    virtual void setParentView(CView* parent);
    // Retains the new frame and releases the old one, unless it is the view itself.
    virtual void setFrame(CFrame* frame);
    virtual CVelmorraEditor* getEditor();

    // True for the class's own name and those of its bases up to "CView".
    virtual bool isKindOf(const char* name) const;
    virtual CView* clone() const;
    virtual const char* className() const;
    // The sample rate of the frame's editor's effect; 44100 when a link is missing.
    virtual float getSampleRate();
    // Moves what the view shows on by one step (an easing, a pulse). The frame calls it for
    // its visible views before each drawing pass, so draw only reads. Nothing here.
    virtual void stepAnimation();

    // The visible flag, and the view lying at least partly inside its parent, and the
    // parent visible in turn.
    bool isVisible() const;

    bool getVisibleFlag() const noexcept { return visible_; }
    bool getEnabled() const noexcept { return enabled_; }
    bool isAttached() const noexcept { return attached_; }
    bool isDirty() const noexcept { return dirty_.load(std::memory_order_relaxed); }
    CView* getParentView() const noexcept { return parent_; }
    CFrame* getFrame() const noexcept { return frame_; }

protected:
    // Stores the flag only.
    void storeDirty(bool dirty) noexcept { dirty_.store(dirty, std::memory_order_relaxed); }
    // Puts the visible part on the frame's dirty list (step 2 of setDirty).
    void markVisiblePartDirty();
    // For views drawn by their parent: the flag is stored, and a dirty view marks its
    // parent instead (itself when it has none).
    void setDirtyThroughParent(bool dirty);
    // Passes the rectangle (the parent's coordinates) to the parent, else to the frame,
    // unless this is the frame itself.
    void invalidInOwner(const CRect& rect);
    // The frame of `parent`; none without a parent.
    void setFrameOf(const CView* parent) { setFrame(parent ? parent->getFrame() : nullptr); }

    CRect size_;
    CRect mouseRect_;

private:
    std::atomic<bool> dirty_{false};
    bool mouseEnabled_ = true;
    bool transparent_ = false;
    bool wantsFocus_ = false;
    bool attached_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    bool wantsWheel_ = true;
    // Where the view lies (the frame itself for the frame), and the reference on it, which
    // the frame does not hold on itself. Declared before the background, which goes first.
    CFrame* frame_ = nullptr;
    Retained<CFrame> frameReference_;
    Retained<CBitmap> background_;
    CView* parent_ = nullptr;
};

// isKindOf of the class names one after another: "CViewContainer" → true for it only.
bool classNameIs(const char* name, const char* className) noexcept;

} // namespace Velmo
