#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/views/View.h"

#include <vector>

namespace Velmo {

// A view holding an ordered list of children placed in its own coordinates (origin at the
// top-left corner of its view rectangle). Drawing goes first child to last; events go
// last child to first. Points and rectangles handed in from outside are in the parent's
// coordinates, as for any view.
//
// Ownership: the list holds one reference to each child, the one its creator handed over
// (add does not retain). Children are released when they are removed with the release
// flag, by removeAll with the flag, and by the destructor. Removing a child clears every
// pointer the container keeps to it (mouse-over, mouse-down, drag-over).
class CViewContainer : public CView {
public:
    // Messages are compared by pointer: send this very array.
    static constexpr char kMsgCheckIfViewContainer[] = "kMsgCheckIfViewContainer";

    CViewContainer(const CRect& size, CFrame* frame = nullptr, CBitmap* background = nullptr);
    // Copies the view part, colour, offset and spare flag, and a clone of every child.
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    int handleMessage(CBaseObject* sender, const char* message) override;
    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    bool needsRedraw() override;
    void invalidRect(CRect rect) override;
    void setVisible(bool visible) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    int32_t mouseEntered(const CPoint& where, int32_t buttons) override;
    int32_t mouseExited(const CPoint& where, int32_t buttons) override;
    bool hitTest(const CPoint& where, int32_t buttons) override;
    bool mouseWheelOnAxis(const CPoint& where, int32_t axis, float distance, int32_t buttons) override;
    bool mouseWheel(const CPoint& where, float distance, int32_t buttons) override;
    bool onDrop(CDragContainer* drag, const CPoint& where) override;
    void onDragEnter(CDragContainer* drag, const CPoint& where) override;
    void onDragLeave(CDragContainer* drag, const CPoint& where) override;
    void onDragMove(CDragContainer* drag, const CPoint& where) override;
    int32_t keyDown(const KeyRecord& key) override;
    int32_t keyUp(const KeyRecord& key) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    void parentSizeChanged() override;
    CPoint& frameToLocal(CPoint& point) override;
    CPoint& localToFrame(CPoint& point) override;
    void focusLost() override;
    void focusGained() override;
    bool removed(CView* parent) override;
    bool attached(CView* parent) override;
    // Steps the visible children, and theirs.
    void stepAnimation() override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    // Inserts before `before` (at the end when it is not a child); neither attaches nor
    // marks dirty.
    virtual bool addViewBefore(CView* view, CView* before);
    virtual bool addViewWithMouseRect(CView* view, const CRect& mouseRect, bool mouseEnabled = true);
    // false for null or an attached view; attaches and marks the view dirty when the
    // container is attached.
    virtual bool addView(CView* view);
    virtual bool removeView(CView* view, bool releaseIt = true);
    virtual bool removeAll(bool releaseIt = true);
    virtual bool isChild(CView* view) const;
    virtual int viewCount() const;
    virtual CView* viewAt(int index) const;
    // point in the container's own coordinates.
    virtual CView* viewAtPoint(const CPoint& point, bool deep);
    // point in the parent's coordinates; the container itself when no child container
    // lies under the point.
    virtual CViewContainer* containerAtPoint(const CPoint& point, bool deep);
    virtual void setBackgroundColor(CColor color);
    virtual CColor getBackgroundColor() const;
    virtual void setBackgroundOffset(const CPoint& offset);
    virtual CPoint& backgroundOffset();
    // rect in the container's coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
    virtual void setSpareFlag(bool flag);
    virtual bool advanceNextFocusView(CView* oldFocus, bool reverse = false);
    virtual void invalidateAll();
    virtual bool invalidateDirtyViews();
    virtual void setChildrenVisible(bool visible);
    // rect in the container's coordinates; answers the part the container and all its
    // ancestors leave visible, in the same coordinates.
    virtual CRect& clipToVisible(CRect& out, CRect rect);
    virtual bool childNeedsDrawing(CView* child, const CRect& update);
    // Hidden children take no clicks.
    virtual bool hitTestSubViews(const CPoint& where, int32_t buttons);

    // Moves a child to the end of the list: drawn last, asked first.
    void bringToFront(CView* view);

    CView* getMouseOverView() const noexcept { return mouseOverView_; }
    CView* getMouseDownView() const noexcept { return mouseDownView_; }
    CView* getDragOverView() const noexcept { return dragOverView_; }

protected:
    // Clears the container's own pointers to a view that leaves it.
    void forgetView(CView* view) noexcept;
    void setMouseDownView(CView* view) noexcept { mouseDownView_ = view; }
    void setMouseOverView(CView* view) noexcept { mouseOverView_ = view; }
    // The hover step of mouseMoved and mouseEntered; local in the container's coordinates.
    void updateMouseOver(const CPoint& local, int32_t buttons);
    // A child that may take mouse events: visible, mouse enabled, hit, enabled.
    bool takesMouse(CView* child, const CPoint& local, int32_t buttons);
    // Hands the children to visit(CView*), topmost first, until it answers true; answers
    // whether one did.
    template <typename Visit>
    bool forEachChildTopmostFirst(Visit&& visit);
    CPoint toLocal(const CPoint& where) const noexcept { return CPoint(where.x - size_.left, where.y - size_.top); }
    // Draws background and children inside clip (container coordinates); the context's
    // offset already points at the container's origin.
    void drawContents(CDrawContext* context, const CRect& clip);
    void markDrawn();

    std::vector<CView*> children_;

private:
    // Offers a key to the children, last first, until one answers other than -1.
    int32_t offerKey(const KeyRecord& key, int32_t (CView::*handler)(const KeyRecord&));
    CView* mouseOverView_ = nullptr;
    CColor backgroundColor_ = kColorBlack;
    CPoint backgroundOffset_;
    bool spareFlag_ = false;
    CView* dragOverView_ = nullptr;
    CView* mouseDownView_ = nullptr;
};

// The view as a container, or null when it is none.
inline CViewContainer* asContainer(CView* view) noexcept
{
    return view && view->isKindOf("CViewContainer") ? static_cast<CViewContainer*>(view) : nullptr;
}

} // namespace Velmo
