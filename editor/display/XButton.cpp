/*
 * Draws a cross from two diagonal lines and, on a left click, closes the windows in its list.
 * mouseDown only sets pressed_, which also changes the line colour; mouseUp does the closing and
 * clears the flag. The list holds plain pointers that the button neither creates nor deletes, so
 * the windows must still exist when the mouse is released.
 */
#include "editor/display/XButton.h"

#include "editor/display/Velmo_AttachedWindow.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"

namespace Velmo {

namespace {

constexpr double kLineWidth = 2.0;

} // namespace

CView* CXButton::CInfo::create()
{
    control = new CXButton(*this);
    return control;
}

CXButton::CXButton(const CInfo& record) : CControl(record)
{
    for (Velmo_AttachedWindow* window : record.windows)
        addWindow(window);
    // Needs size_, which the base constructor has set by now.
    placeCorners();
    if (record.visibilityParameter)
        setVisibilityParameter(record.visibilityParameter);
}

CXButton::CXButton(const CXButton& other) : CControl(other), corners_(other.corners_)
{
    // The copy lists the same windows as the original, not copies of them, and starts unpressed.
    for (Velmo_AttachedWindow* window : other.windows_)
        addWindow(window);
    if (Orvek::ParameterProperty* visibility = other.getVisibilityParameter())
        setVisibilityParameter(visibility);
}

CXButton::~CXButton() = default;

void CXButton::addWindow(Velmo_AttachedWindow* window)
{
    // The windows are the button's siblings in the display area: they share its life.
    if (window)
        windows_.push_back(window);
}

void CXButton::placeCorners() noexcept
{
    // The order matters to draw, which joins points 0 and 1, then 2 and 3. For a 10 by 10 button
    // at the origin that gives (0, 0) to (10, 10) and (10, 0) to (0, 10).
    corners_ = {CPoint(size_.left, size_.top), CPoint(size_.right, size_.bottom), CPoint(size_.right, size_.top),
                CPoint(size_.left, size_.bottom)};
}

void CXButton::draw(CDrawContext* context)
{
    const CRect savedClip = context->getSurfaceClip();
    CRect clip = size_;
    // Keeps the lines inside both the button and the area being redrawn; the saved clip must be
    // put back before returning, or later drawing would be cut to this button.
    clip.bound(context->getClipRect());
    context->setClipRect(clip);
    context->setLineWidth(kLineWidth);
    context->setFrameColor(pressed_ ? kColorPanel200 : kColorPanel120);
    context->drawLine(corners_[0], corners_[1]);
    context->drawLine(corners_[2], corners_[3]);
    context->restoreSurfaceClip(savedClip);
    setDirty(false);
}

int32_t CXButton::mouseDown(const CPoint& /*where*/, int32_t buttons)
{
    // Other buttons are answered as handled too, but leave pressed_ as it was.
    if (buttons & kLButton)
        pressed_ = true;
    setDirty(true);
    return kMouseHandled;
}

int32_t CXButton::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    if (pressed_) {
        for (Velmo_AttachedWindow* window : windows_)
            window->setOpen(false);
    }
    pressed_ = false;
    setDirty(true);
    return kMouseHandled;
}

bool CXButton::isKindOf(const char* name) const
{
    return classNameIs(name, "CXButton") || CControl::isKindOf(name);
}

CView* CXButton::clone() const
{
    return new CXButton(*this);
}

const char* CXButton::className() const
{
    return "CXButton";
}

} // namespace Velmo
