#include "velmo/views/View.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"
#include "velmo/views/ViewContainer.h"

#include "orvek/OrvekOS.h"

#include <cstring>

namespace Velmo {

namespace {

constexpr float kDefaultSampleRate = 44100.0f;

} // namespace

bool classNameIs(const char* name, const char* className) noexcept
{
    return name && std::strcmp(name, className) == 0;
}

CView::CView(const CRect& size) : size_(size), mouseRect_(size) {}

CView::CView(const CView& other)
    : CBaseObject(other), size_(other.size_), mouseRect_(other.mouseRect_), mouseEnabled_(other.mouseEnabled_),
      transparent_(other.transparent_), wantsFocus_(other.wantsFocus_), wantsWheel_(other.wantsWheel_),
      background_(other.background_)
{
}

// Here, where the frame's and background's classes are known.
CView::~CView() = default;

void CView::draw(CDrawContext* context)
{
    if (background_) {
        if (transparent_)
            background_->drawTransparent(context, size_);
        else
            background_->draw(context, size_);
    }
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect& /*update*/)
{
    draw(context);
}

bool CView::checkUpdate(const CRect& update)
{
    return rectsOverlap(update, size_);
}

bool CView::needsRedraw()
{
    return isDirty();
}

void CView::setDirty(bool dirty)
{
    storeDirty(dirty);
    if (dirty)
        markVisiblePartDirty();
}

void CView::markVisiblePartDirty()
{
    if (!frame_)
        return;
    CRect r;
    getVisibleSize(r);
    frame_->localRectToFrame(this, r);
    frame_->addDirtyRect(r);
}

void CView::invalidRect(CRect rect)
{
    if (!attached_ || !visible_)
        return;
    invalidInOwner(rect);
}

void CView::invalidInOwner(const CRect& rect)
{
    if (parent_)
        parent_->invalidRect(rect);
    else if (frame_ && frame_ != static_cast<CView*>(this))
        frame_->invalidRect(rect);
}

void CView::setVisible(bool visible)
{
    visible_ = visible;
    setDirty(true);
}

void CView::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setDirty(true);
}

int32_t CView::mouseDown(const CPoint&, int32_t)
{
    return 0;
}

int32_t CView::mouseUp(const CPoint&, int32_t)
{
    return 0;
}

int32_t CView::mouseMoved(const CPoint&, int32_t)
{
    return 0;
}

int32_t CView::mouseEntered(const CPoint&, int32_t)
{
    return 0;
}

int32_t CView::mouseExited(const CPoint&, int32_t)
{
    return 0;
}

bool CView::hitTest(const CPoint& where, int32_t)
{
    return pointInsideInclusive(where, mouseRect_);
}

bool CView::mouseWheelOnAxis(const CPoint& where, int32_t axis, float distance, int32_t buttons)
{
    return mouseWheel(where, axis == 0 ? -distance : distance, buttons);
}

bool CView::mouseWheel(const CPoint&, float, int32_t)
{
    return false;
}

void CView::setWantsWheel(bool wants)
{
    wantsWheel_ = wants;
}

bool CView::wantsWheel()
{
    return wantsWheel_;
}

void CView::setMouseEnabled(bool enabled)
{
    mouseEnabled_ = enabled;
}

bool CView::getMouseEnabled()
{
    return mouseEnabled_;
}

void CView::setMouseRect(const CRect& rect)
{
    mouseRect_ = rect;
}

CRect& CView::mouseRect()
{
    return mouseRect_;
}

CRect& CView::getMouseRect(CRect& out)
{
    out = mouseRect_;
    return out;
}

bool CView::onDrop(CDragContainer*, const CPoint&)
{
    return false;
}

void CView::onDragEnter(CDragContainer*, const CPoint&) {}

void CView::onDragLeave(CDragContainer*, const CPoint&) {}

void CView::onDragMove(CDragContainer*, const CPoint&) {}

int32_t CView::keyDown(const KeyRecord&)
{
    return -1;
}

int32_t CView::keyUp(const KeyRecord&)
{
    return -1;
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (frame_ && invalidate)
        markVisiblePartDirty();
    size_ = rect;
    if (invalidate)
        setDirty(true);
}

CRect& CView::viewSize()
{
    return size_;
}

CRect& CView::getViewSize(CRect& out)
{
    out = size_;
    return out;
}

CRect& CView::getVisibleSize(CRect& out)
{
    if (CViewContainer* parent = asContainer(parent_))
        return parent->clipToVisible(out, size_);
    if (frame_ && frame_ != static_cast<CView*>(this))
        return frame_->clipToVisible(out, size_);
    out = CRect();
    return out;
}

void CView::parentSizeChanged() {}

CPoint& CView::frameToLocal(CPoint& point)
{
    if (CViewContainer* parent = asContainer(parent_))
        return parent->frameToLocal(point);
    return point;
}

CPoint& CView::localToFrame(CPoint& point)
{
    if (CViewContainer* parent = asContainer(parent_))
        return parent->localToFrame(point);
    return point;
}

void CView::focusLost() {}

void CView::focusGained() {}

bool CView::wantsFocus()
{
    return wantsFocus_;
}

void CView::setWantsFocus(bool wants)
{
    wantsFocus_ = wants;
}

void CView::setBackground(CBitmap* bitmap)
{
    background_ = Retained<CBitmap>::share(bitmap);
    setDirty(true);
}

CBitmap* CView::getBackground()
{
    return background_.get();
}

void CView::setTransparent(bool transparent)
{
    transparent_ = transparent;
}

bool CView::isTransparent()
{
    return transparent_;
}

void CView::stepAnimation() {}

bool CView::removed(CView* /*parent*/)
{
    if (!attached_)
        return false;
    if (frame_ && frame_ != static_cast<CView*>(this))
        frame_->onViewRemoved(this);
    parent_ = nullptr;
    setFrame(nullptr);
    attached_ = false;
    return true;
}

bool CView::attached(CView* parent)
{
    if (attached_)
        return false;
    parent_ = parent;
    setFrameOf(parent);
    attached_ = true;
    return true;
}

void CView::setParentView(CView* parent)
{
    parent_ = parent;
}

void CView::setFrame(CFrame* frame)
{
    // The frame holds no reference on itself.
    const bool self = frame == static_cast<CView*>(this);
    frame_ = frame;
    frameReference_ = self ? Retained<CFrame>() : Retained<CFrame>::share(frame);
}

CVelmorraEditor* CView::getEditor()
{
    return frame_ ? frame_->getEditor() : nullptr;
}

bool CView::isKindOf(const char* name) const
{
    return classNameIs(name, "CView");
}

CView* CView::clone() const
{
    return new CView(*this);
}

const char* CView::className() const
{
    return "CView";
}

float CView::getSampleRate()
{
    CVelmorraEditor* editor = getEditor();
    Orvek::OrvekOS* effect = editor ? editor->owner() : nullptr;
    return effect ? effect->getSampleRate() : kDefaultSampleRate;
}

bool CView::isVisible() const
{
    if (!visible_)
        return false;
    if (!parent_)
        return true;
    CRect r = size_;
    const CRect& parentSize = parent_->size_;
    r.bound(CRect(0.0, 0.0, parentSize.width(), parentSize.height()));
    if (r.isEmpty())
        return false;
    return parent_->isVisible();
}

void CView::setDirtyThroughParent(bool dirty)
{
    storeDirty(dirty);
    if (!dirty)
        return;
    if (CView* parent = getParentView())
        parent->setDirty(true);
    else
        CView::setDirty(true);
}

} // namespace Velmo
