#include "velmo/views/ViewContainer.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/views/Control.h"
#include "velmo/views/Frame.h"

#include <algorithm>
#include <cmath>

namespace Velmo {

namespace {

// Keeps a child alive while one of its handlers runs: a handler may remove its own view.
using Hold = Retained<CView>;

} // namespace

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background) : CView(size)
{
    setFrame(frame);
    setBackground(background);
    backgroundColor_ = kColorBlack;
}

CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other), backgroundColor_(other.backgroundColor_), backgroundOffset_(other.backgroundOffset_),
      spareFlag_(other.spareFlag_)
{
    for (int i = 0; i < other.viewCount(); ++i) {
        CView* copy = other.viewAt(i)->clone();
        if (!copy)
            continue;
        if (copy->isAttached() || !addView(copy))
            copy->release();
    }
}

CViewContainer::~CViewContainer()
{
    // Named: a subclass's override is gone by now.
    CViewContainer::removeAll(true);
}

int CViewContainer::handleMessage(CBaseObject* sender, const char* message)
{
    if (message == kMsgCheckIfViewContainer)
        return 1;
    int answer = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        answer = children_[i]->handleMessage(sender, message);
        if (answer == 1)
            break;
    }
    return answer;
}

void CViewContainer::drawContents(CDrawContext* context, const CRect& clip)
{
    context->setClipRect(clip);
    drawBackgroundRect(context, clip);
    for (size_t i = 0; i < children_.size(); ++i) {
        CView* child = children_[i];
        if (!childNeedsDrawing(child, clip) || !child->isVisible())
            continue;
        CRect r = child->viewSize();
        r.bound(clip);
        if (r.width() == 0.0 || r.height() == 0.0)
            continue;
        context->setClipRect(r);
        child->drawRect(context, r);
    }
}

void CViewContainer::draw(CDrawContext* context)
{
    if (!context)
        return;
    const CPoint savedOffset = context->getOffset();
    const CRect savedClip = context->getClipRect();
    // Origins are whole pixels, so children land on the pixel grid.
    const CPoint origin(std::floor(size_.left), std::floor(size_.top));
    context->setOffset(CPoint(savedOffset.x + origin.x, savedOffset.y + origin.y));
    CRect clip = savedClip;
    clip.offset(-origin.x, -origin.y);
    clip.bound(CRect(0.0, 0.0, size_.width(), size_.height()));
    drawContents(context, clip);
    context->setOffset(savedOffset);
    context->setClipRect(savedClip);
    markDrawn();
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& update)
{
    if (!context)
        return;
    const CPoint savedOffset = context->getOffset();
    const CRect savedClip = context->getClipRect();
    const CPoint origin(std::floor(size_.left), std::floor(size_.top));
    context->setOffset(CPoint(savedOffset.x + origin.x, savedOffset.y + origin.y));
    CRect clip = update;
    clip.offset(-origin.x, -origin.y);
    CRect contextClip = savedClip;
    contextClip.offset(-origin.x, -origin.y);
    clip.bound(contextClip);
    drawContents(context, clip);
    context->setOffset(savedOffset);
    context->setClipRect(savedClip);
    markDrawn();
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    const CRect whole(0.0, 0.0, size_.width(), size_.height());
    if (CBitmap* bitmap = getBackground()) {
        const CRect savedClip = context->getClipRect();
        CRect clip = rect;
        clip.bound(savedClip);
        context->setClipRect(clip);
        if (isTransparent())
            bitmap->drawTransparent(context, whole, backgroundOffset_);
        else
            bitmap->draw(context, whole, backgroundOffset_);
        context->setClipRect(savedClip);
    } else if (!isTransparent()) {
        context->setFillColor(backgroundColor_);
        context->setFrameColor(backgroundColor_);
        context->drawRectangle(rect, kDrawFilled);
    }
}

void CViewContainer::markDrawn()
{
    // A frame's flag asks for a whole redraw and is cleared when a pass takes it.
    if (static_cast<CView*>(getFrame()) != this)
        setDirty(false);
}

bool CViewContainer::needsRedraw()
{
    if (isDirty())
        return true;
    const CRect whole(0.0, 0.0, size_.width(), size_.height());
    for (CView* child : children_) {
        if (!child->needsRedraw() || !child->isVisible())
            continue;
        CRect r = child->viewSize();
        r.bound(whole);
        if (r.width() > 0.0 && r.height() > 0.0)
            return true;
    }
    return false;
}

bool CViewContainer::invalidateDirtyViews()
{
    if (!isVisible())
        return false;
    if (isDirty()) {
        invalidInOwner(size_);
        return true;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        CView* child = children_[i];
        if (!child->needsRedraw() || !child->isVisible())
            continue;
        if (CViewContainer* container = asContainer(child))
            container->invalidateDirtyViews();
        else
            child->setDirty(true);
    }
    return true;
}

void CViewContainer::invalidRect(CRect rect)
{
    if (!isVisible())
        return;
    CRect r = rect;
    r.offset(size_.left, size_.top);
    r.bound(size_);
    if (r.isEmpty())
        return;
    invalidInOwner(r);
}

void CViewContainer::invalidateAll()
{
    if (isVisible())
        invalidInOwner(size_);
}

void CViewContainer::setVisible(bool visible)
{
    setChildrenVisible(visible);
    CView::setVisible(visible);
}

void CViewContainer::setChildrenVisible(bool visible)
{
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->setVisible(visible);
}

bool CViewContainer::takesMouse(CView* child, const CPoint& local, int32_t buttons)
{
    return child && child->isVisible() && child->getMouseEnabled() && child->hitTest(local, buttons) &&
           child->getEnabled();
}

template <typename Visit>
bool CViewContainer::forEachChildTopmostFirst(Visit&& visit)
{
    // The index is checked again at each step and the child held for the call: a handler
    // may remove views, its own included.
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size())
            continue;
        Hold hold = Hold::share(children_[i]);
        if (visit(hold.get()))
            return true;
    }
    return false;
}

int32_t CViewContainer::mouseDown(const CPoint& where, int32_t buttons)
{
    const CPoint local = toLocal(where);
    int32_t answer = kMouseNotHandled;
    forEachChildTopmostFirst([&](CView* child) {
        if (!takesMouse(child, local, buttons))
            return false;
        if ((buttons & kModifierBits) && child->isKindOf("CControl")) {
            auto* control = static_cast<CControl*>(child);
            if (CControlListener* listener = control->getListener();
                listener && listener->controlModifierClicked(control, buttons) != 0) {
                answer = kMouseHandled;
                return true;
            }
        }
        const int32_t taken = child->mouseDown(local, buttons);
        if (taken == kMouseHandled && isChild(child))
            mouseDownView_ = child;
        if (taken != kMouseHandled && taken != kMouseHandledNoFollow)
            return false;
        answer = taken;
        return true;
    });
    return answer;
}

int32_t CViewContainer::mouseUp(const CPoint& where, int32_t buttons)
{
    CView* view = std::exchange(mouseDownView_, nullptr);
    if (!view)
        return kMouseNotHandled;
    Hold hold = Hold::share(view);
    view->mouseUp(toLocal(where), buttons);
    return kMouseHandled;
}

int32_t CViewContainer::mouseMoved(const CPoint& where, int32_t buttons)
{
    const CPoint local = toLocal(where);
    int32_t answer = kMouseNotHandled;
    if (CView* view = mouseDownView_) {
        Hold hold = Hold::share(view);
        answer = view->mouseMoved(local, buttons);
        if (answer == kMouseHandled) {
            updateMouseOver(local, buttons);
            return kMouseHandled;
        }
    }
    forEachChildTopmostFirst([&](CView* child) {
        if (!takesMouse(child, local, buttons) || child->mouseMoved(local, buttons) != kMouseHandled)
            return false;
        answer = kMouseHandled;
        return true;
    });
    updateMouseOver(local, buttons);
    return answer;
}

void CViewContainer::updateMouseOver(const CPoint& local, int32_t buttons)
{
    CView* view = viewAtPoint(local, false);
    if (view == mouseOverView_)
        return;
    if (CView* old = mouseOverView_) {
        Hold hold = Hold::share(old);
        old->mouseExited(local, buttons);
    }
    // The exit handler may have removed the view found under the point.
    if (view && !isChild(view))
        view = nullptr;
    mouseOverView_ = view;
    if (view) {
        Hold hold = Hold::share(view);
        view->mouseEntered(local, buttons);
    }
}

int32_t CViewContainer::mouseEntered(const CPoint& where, int32_t buttons)
{
    updateMouseOver(toLocal(where), buttons);
    return kMouseHandled;
}

int32_t CViewContainer::mouseExited(const CPoint& where, int32_t buttons)
{
    if (CView* view = std::exchange(mouseOverView_, nullptr)) {
        Hold hold = Hold::share(view);
        view->mouseExited(where, buttons);
    }
    return 0;
}

bool CViewContainer::hitTest(const CPoint& where, int32_t buttons)
{
    return CView::hitTest(where, buttons);
}

bool CViewContainer::mouseWheelOnAxis(const CPoint& where, int32_t axis, float distance, int32_t buttons)
{
    const CPoint local = toLocal(where);
    return forEachChildTopmostFirst([&](CView* child) {
        if (!takesMouse(child, local, buttons) || !child->wantsWheel() ||
            !child->mouseWheelOnAxis(local, axis, distance, buttons))
            return false;
        if (isChild(child))
            mouseDownView_ = child;
        return true;
    });
}

bool CViewContainer::mouseWheel(const CPoint& where, float distance, int32_t buttons)
{
    return mouseWheelOnAxis(where, 1, distance, buttons);
}

int32_t CViewContainer::offerKey(const KeyRecord& key, int32_t (CView::*handler)(const KeyRecord&))
{
    int32_t answer = -1;
    forEachChildTopmostFirst([&](CView* child) {
        answer = (child->*handler)(key);
        return answer != -1;
    });
    return answer;
}

int32_t CViewContainer::keyDown(const KeyRecord& key)
{
    return offerKey(key, &CView::keyDown);
}

int32_t CViewContainer::keyUp(const KeyRecord& key)
{
    return offerKey(key, &CView::keyUp);
}

void CViewContainer::onDragEnter(CDragContainer* drag, const CPoint& where)
{
    if (!getFrame())
        return;
    const CPoint local = toLocal(where);
    if (CView* old = std::exchange(dragOverView_, nullptr))
        old->onDragLeave(drag, local);
    CView* view = viewAtPoint(local, false);
    if (view == this)
        view = nullptr;
    dragOverView_ = view;
    if (view)
        view->onDragEnter(drag, local);
}

void CViewContainer::onDragMove(CDragContainer* drag, const CPoint& where)
{
    if (!getFrame())
        return;
    const CPoint local = toLocal(where);
    CView* view = viewAtPoint(local, false);
    if (view == dragOverView_) {
        if (view)
            view->onDragMove(drag, local);
        return;
    }
    if (CView* old = std::exchange(dragOverView_, nullptr))
        old->onDragLeave(drag, local);
    if (view && !isChild(view))
        view = nullptr;
    dragOverView_ = view;
    if (view)
        view->onDragEnter(drag, local);
}

void CViewContainer::onDragLeave(CDragContainer* drag, const CPoint& where)
{
    if (!getFrame())
        return;
    if (CView* old = std::exchange(dragOverView_, nullptr))
        old->onDragLeave(drag, toLocal(where));
}

bool CViewContainer::onDrop(CDragContainer* drag, const CPoint& where)
{
    if (!getFrame())
        return false;
    const CPoint local = toLocal(where);
    CView* view = viewAtPoint(local, false);
    if (view != dragOverView_) {
        if (CView* old = std::exchange(dragOverView_, nullptr))
            old->onDragLeave(drag, local);
        dragOverView_ = (view && isChild(view)) ? view : nullptr;
    }
    CView* target = std::exchange(dragOverView_, nullptr);
    if (!target)
        return false;
    Hold hold = Hold::share(target);
    const bool answer = target->onDrop(drag, local);
    target->onDragLeave(drag, local);
    return answer;
}

void CViewContainer::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, invalidate);
    parentSizeChanged();
}

void CViewContainer::parentSizeChanged()
{
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->parentSizeChanged();
}

CPoint& CViewContainer::frameToLocal(CPoint& point)
{
    point.x -= size_.left;
    point.y -= size_.top;
    if (CViewContainer* parent = asContainer(getParentView()))
        return parent->frameToLocal(point);
    return point;
}

CPoint& CViewContainer::localToFrame(CPoint& point)
{
    point.x += size_.left;
    point.y += size_.top;
    if (CViewContainer* parent = asContainer(getParentView()))
        return parent->localToFrame(point);
    return point;
}

void CViewContainer::focusLost()
{
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->focusLost();
}

void CViewContainer::focusGained()
{
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->focusGained();
}

bool CViewContainer::removed(CView* parent)
{
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->removed(this);
    return CView::removed(parent);
}

void CViewContainer::stepAnimation()
{
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (CView* child = children_[i]; child->getVisibleFlag())
            child->stepAnimation();
    }
}

bool CViewContainer::attached(CView* parent)
{
    if (isAttached())
        return false;
    setFrameOf(parent);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->attached(this);
    return CView::attached(parent);
}

bool CViewContainer::isKindOf(const char* name) const
{
    return classNameIs(name, "CViewContainer") || CView::isKindOf(name);
}

CView* CViewContainer::clone() const
{
    return new CViewContainer(*this);
}

const char* CViewContainer::className() const
{
    return "CViewContainer";
}

bool CViewContainer::addViewBefore(CView* view, CView* before)
{
    if (!view || view->isAttached())
        return false;
    auto at = std::find(children_.begin(), children_.end(), before);
    children_.insert(at, view);
    return true;
}

bool CViewContainer::addViewWithMouseRect(CView* view, const CRect& mouseRect, bool mouseEnabled)
{
    if (!addView(view))
        return false;
    view->setMouseEnabled(mouseEnabled);
    view->setMouseRect(mouseRect);
    return true;
}

bool CViewContainer::addView(CView* view)
{
    if (!view || view->isAttached())
        return false;
    children_.push_back(view);
    if (isAttached()) {
        view->attached(this);
        view->setDirty(true);
    }
    return true;
}

void CViewContainer::forgetView(CView* view) noexcept
{
    if (mouseOverView_ == view)
        mouseOverView_ = nullptr;
    if (mouseDownView_ == view)
        mouseDownView_ = nullptr;
    if (dragOverView_ == view)
        dragOverView_ = nullptr;
}

bool CViewContainer::removeView(CView* view, bool releaseIt)
{
    auto at = std::find(children_.begin(), children_.end(), view);
    if (at == children_.end() || !view)
        return false;
    forgetView(view);
    children_.erase(at);
    if (isAttached())
        view->removed(this);
    if (releaseIt)
        view->release();
    return true;
}

bool CViewContainer::removeAll(bool releaseIt)
{
    std::vector<CView*> children;
    children.swap(children_);
    mouseOverView_ = mouseDownView_ = dragOverView_ = nullptr;
    for (CView* child : children) {
        if (isAttached())
            child->removed(this);
        if (releaseIt)
            child->release();
    }
    return true;
}

bool CViewContainer::isChild(CView* view) const
{
    return view && std::find(children_.begin(), children_.end(), view) != children_.end();
}

int CViewContainer::viewCount() const
{
    return static_cast<int>(children_.size());
}

CView* CViewContainer::viewAt(int index) const
{
    if (index < 0 || index >= viewCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

CView* CViewContainer::viewAtPoint(const CPoint& point, bool deep)
{
    if (!getFrame() || !isVisible())
        return nullptr;
    for (size_t i = children_.size(); i-- > 0;) {
        CView* child = children_[i];
        if (!child->isVisible() || !child->hitTest(point, -1))
            continue;
        if (CViewContainer* container = asContainer(child); deep && container) {
            const CRect& r = container->viewSize();
            return container->viewAtPoint(CPoint(point.x - r.left, point.y - r.top), true);
        }
        return child;
    }
    return nullptr;
}

CViewContainer* CViewContainer::containerAtPoint(const CPoint& point, bool deep)
{
    if (!getFrame())
        return nullptr;
    const CPoint local = toLocal(point);
    for (size_t i = children_.size(); i-- > 0;) {
        CView* child = children_[i];
        if (!child->isVisible() || !pointInsideInclusive(local, child->mouseRect()))
            continue;
        if (CViewContainer* container = asContainer(child); deep && container)
            return container->containerAtPoint(local, deep);
        return this;
    }
    return this;
}

void CViewContainer::setBackgroundColor(CColor color)
{
    backgroundColor_ = color;
    setDirty(true);
}

CColor CViewContainer::getBackgroundColor() const
{
    return backgroundColor_;
}

void CViewContainer::setBackgroundOffset(const CPoint& offset)
{
    backgroundOffset_ = offset;
}

CPoint& CViewContainer::backgroundOffset()
{
    return backgroundOffset_;
}

void CViewContainer::setSpareFlag(bool flag)
{
    spareFlag_ = flag;
}

bool CViewContainer::advanceNextFocusView(CView* oldFocus, bool reverse)
{
    CFrame* frame = getFrame();
    if (!frame)
        return false;
    bool met = oldFocus == nullptr;
    const size_t count = children_.size();
    for (size_t step = 0; step < count && step < children_.size(); ++step) {
        CView* child = children_[reverse ? children_.size() - 1 - step : step];
        if (!met) {
            met = child == oldFocus;
            continue;
        }
        if (child->wantsFocus()) {
            frame->setFocusView(child);
            return true;
        }
        if (CViewContainer* container = asContainer(child); container && container->advanceNextFocusView(nullptr, reverse))
            return true;
    }
    return false;
}

CRect& CViewContainer::clipToVisible(CRect& out, CRect rect)
{
    out = rect;
    out.offset(size_.left, size_.top);
    out.bound(size_);
    if (static_cast<CView*>(getFrame()) != this) {
        if (CViewContainer* parent = asContainer(getParentView()))
            parent->clipToVisible(out, out);
        else if (CFrame* frame = getFrame())
            frame->clipToVisible(out, out);
    }
    out.offset(-size_.left, -size_.top);
    return out;
}

bool CViewContainer::childNeedsDrawing(CView* child, const CRect& update)
{
    return child->checkUpdate(update) && child->isVisible();
}

bool CViewContainer::hitTestSubViews(const CPoint& where, int32_t buttons)
{
    const CPoint local = toLocal(where);
    for (size_t i = children_.size(); i-- > 0;) {
        CView* child = children_[i];
        if (child->isVisible() && child->getMouseEnabled() && child->hitTest(local, buttons))
            return true;
    }
    return false;
}

void CViewContainer::bringToFront(CView* view)
{
    auto at = std::find(children_.begin(), children_.end(), view);
    if (at == children_.end())
        return;
    children_.erase(at);
    children_.push_back(view);
}

} // namespace Velmo
