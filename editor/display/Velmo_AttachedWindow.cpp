/*
 * Runs a page window that grows from a title bar into a frosted panel with dials, and shrinks
 * back. Title clicks and page-parameter changes both end in setOpen, which switches the state,
 * drops the kept pixels and marks the window dirty. From there draw drives the animation itself:
 * it steps the drawn rectangle towards its target and marks the window dirty again until the two
 * are equal. Once settled, draw pastes kept pixels where it can instead of drawing again.
 * Mouse-downs go to the dials first while the window is open, then to the title bar.
 */
#include "editor/display/Velmo_AttachedWindow.h"

#include "editor/display/MultiDisplay.h"

#include "velmo/drawing/ColorRoutines.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/views/Frame.h"
#include "velmo/views/TickCount.h"

#include "orvek/ParameterProperty.h"

#include <cmath>
#include <utility>

namespace Velmo {

namespace {

// Out of 255, so the fill covers about 35 percent and the blurred background shows through it.
constexpr uint8_t kPanelAlpha = 90;
constexpr float kCornerRadius = 3.0f;
constexpr int32_t kBlurRadius = 5;

// Edges on pixel centres: left and top rounded + 0.5, right and bottom rounded − 0.5.
CRect alignedToPixelCentres(const CRect& r) noexcept
{
    // A record rectangle from 10 to 110 becomes 10.5 to 109.5, so a stroke one pixel wide fills
    // pixels 10 and 109 exactly instead of smearing over two.
    return CRect(std::round(r.left) + 0.5, std::round(r.top) + 0.5, std::round(r.right) - 0.5,
                 std::round(r.bottom) - 0.5);
}

} // namespace

CView* Velmo_AttachedWindow::CInfo::create()
{
    control = new Velmo_AttachedWindow(*this);
    return control;
}

// Starts closed and at rest: the drawn rectangle equals the title rectangle, which is the target
// while open_ is false.
Velmo_AttachedWindow::Velmo_AttachedWindow(const CInfo& record)
    : CControl(record), pageParameter_(record.pageParameter), pageNumber_(record.pageNumber),
      titleFontSize_(record.titleFontSize), titleKind_(record.titleKind), title_(record.titleText ? record.titleText : ""),
      titleRect_(alignedToPixelCentres(record.titleRect)), origin_(record.viewRect.getTopLeft())
{
    size_ = alignedToPixelCentres(record.viewRect);
    mouseRect_ = size_;
    currentRect_ = titleRect_;
    computeArrowBox();
    if (record.visibilityParameter)
        setVisibilityParameter(record.visibilityParameter);
    pageSubscription_.bind(pageParameter_, this, false);
}

// The kept bitmaps and their valid flags are left at their defaults, so the copy draws itself in
// full first. The captured dial is not taken over either, since it points into the other window's
// dials.
Velmo_AttachedWindow::Velmo_AttachedWindow(const Velmo_AttachedWindow& other)
    : CControl(other), pageParameter_(other.pageParameter_), pageNumber_(other.pageNumber_),
      titleFontSize_(other.titleFontSize_), windowColor_(other.windowColor_), titleKind_(other.titleKind_),
      open_(other.open_), title_(other.title_), titleRect_(other.titleRect_), arrowBox_(other.arrowBox_),
      currentRect_(other.currentRect_), lastStepTime_(other.lastStepTime_), origin_(other.origin_)
{
    for (const Retained<Velmo_MiniDial>& dial : other.dials_) {
        auto copy = Retained<Velmo_MiniDial>::adopt(static_cast<Velmo_MiniDial*>(dial->clone()));
        copy->setParentView(this);
        dials_.push_back(std::move(copy));
    }
    if (other.getVisibilityParameter())
        setVisibilityParameter(other.getVisibilityParameter());
    pageSubscription_.bind(pageParameter_, this, false);
}

Velmo_AttachedWindow::~Velmo_AttachedWindow()
{
    // Listening stops first, so that no page change reaches a window that is already being taken
    // apart.
    pageSubscription_.reset();
    releaseDials();
}

void Velmo_AttachedWindow::releaseDials() noexcept
{
    // captured_ is a plain pointer into dials_ and must not outlive them. The parent link is cut
    // as well, because a dial that someone else still retains would keep pointing at this window.
    captured_ = nullptr;
    for (const Retained<Velmo_MiniDial>& dial : dials_)
        dial->setParentView(nullptr);
    dials_.clear();
}

// A dial added before the window has a frame gets one later, from attached. With the window's
// corner at (100, 50), a record at (10, 5) lands at (110, 55) in the parent's coordinates.
Velmo_MiniDial* Velmo_AttachedWindow::addDial(const Velmo_MiniDial::CInfo& record)
{
    Velmo_MiniDial::CInfo placed = record;
    placed.viewRect.offset(origin_);
    placed.control = nullptr;
    auto dial = makeRetained<Velmo_MiniDial>(placed);
    dial->setParentView(this);
    dial->setFrame(getFrame());
    dials_.push_back(dial);
    return dial.get();
}

Velmo_MiniDial* Velmo_AttachedWindow::dialAt(int index) const noexcept
{
    if (index < 0 || index >= dialCount())
        return nullptr;
    return dials_[static_cast<size_t>(index)].get();
}

void Velmo_AttachedWindow::drawDials(CDrawContext* context)
{
    for (const Retained<Velmo_MiniDial>& dial : dials_)
        dial->draw(context);
}

void Velmo_AttachedWindow::giveDialsFrame(CFrame* frame)
{
    for (const Retained<Velmo_MiniDial>& dial : dials_)
        dial->setFrame(frame);
}

bool Velmo_AttachedWindow::attached(CView* parent)
{
    const bool done = CControl::attached(parent);
    // Follows the base call, so that getFrame already gives the frame the window was attached to.
    giveDialsFrame(getFrame());
    return done;
}

bool Velmo_AttachedWindow::removed(CView* parent)
{
    // A dial ends its edit before it loses the frame that tells the host.
    if (captured_ && captured_->isPressed())
        captured_->mouseUp(CPoint(), 0);
    captured_ = nullptr;
    giveDialsFrame(nullptr);
    return CControl::removed(parent);
}

void Velmo_AttachedWindow::setWindowColor(const CColor& color)
{
    windowColor_ = color;
    computeArrowBox();
}

void Velmo_AttachedWindow::setTitleFontSize(double size)
{
    titleFontSize_ = size;
    computeArrowBox();
}

void Velmo_AttachedWindow::computeArrowBox() noexcept
{
    // The box is a square that grows with the font: size 8 gives a side of 12. With the title's
    // right edge at 109.5 it then starts at 95.5, leaving 2 free at the right.
    const double side = 4.0 + titleFontSize_;
    const double left = arrowAtLeft(titleKind_) ? titleRect_.left : titleRect_.right - 2.0 - side;
    arrowBox_ = CRect(left, titleRect_.top, left + side, titleRect_.top + side);
}

void Velmo_AttachedWindow::setOpen(bool open)
{
    computeArrowBox();
    // Must be set before the page parameter is written. The other windows of the page area close
    // on that change, while this one finds its own number there and stays open.
    open_ = open;
    backdropValid_ = false;
    renderedValid_ = false;
    // Only opening writes the parameter; closing leaves it alone, so a window closed by another
    // one's opening does not overwrite the new page number.
    if (open && pageParameter_)
        pageParameter_->setValueFrom(this, static_cast<float>(pageNumber_));
    setDirty(true);
}

void Velmo_AttachedWindow::setPageParameter(Orvek::ParameterProperty* parameter)
{
    pageParameter_ = parameter;
    pageSubscription_.bind(parameter, this, false);
}

void Velmo_AttachedWindow::drawContents(CDrawContext* /*context*/) {}

void Velmo_AttachedWindow::applyDisplayValues() {}

void Velmo_AttachedWindow::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (parameter && parameter == pageParameter_) {
        // If window 2 is open and the parameter goes to 3, window 2 closes; a change to 2 leaves
        // it as it is.
        if (parameter->intValue() != pageNumber_ && open_)
            setOpen(false);
        return;
    }
    CControl::parameterChanged(parameter);
}

void Velmo_AttachedWindow::setDirty(bool dirty)
{
    // The flag is stored even without a frame; only a redraw request needs one. Clearing the flag
    // requests nothing.
    storeDirty(dirty);
    CFrame* frame = getFrame();
    if (!dirty || !frame)
        return;
    // Its own area in whole pixels (its edges lie on pixel centres): the frame redraws
    // what lies under it there first.
    CRect area(std::floor(size_.left), std::floor(size_.top), std::floor(size_.right) + 1.0,
               std::floor(size_.bottom) + 1.0);
    CView* parent = getParentView();
    if (parent)
        area.bound(CRect(0.0, 0.0, parent->viewSize().width(), parent->viewSize().height()));
    // A display area takes the rectangle in its own coordinates, which are the ones size_ is in.
    // For another parent, or none, it is converted to frame coordinates below.
    if (auto* display = dynamic_cast<CMultiDisplay*>(parent)) {
        display->markPage(area);
        return;
    }
    frame->localRectToFrame(this, area);
    frame->addDirtyRect(area);
}

CRect Velmo_AttachedWindow::titleBand() const noexcept
{
    // Open, the title is drawn centred across the whole window: all of that band answers.
    if (!open_)
        return titleRect_;
    return CRect(size_.left, titleRect_.top, size_.right, titleRect_.bottom);
}

int32_t Velmo_AttachedWindow::titleMouseDown(const CPoint& where, int32_t buttons)
{
    if ((buttons & kLButton) && pointInsideInclusive(where, titleBand())) {
        // setOpen marks the window for the animation's first step.
        setOpen(!open_);
        // Restarts the clock, so that the time the window stood still does not count towards the
        // first step.
        lastStepTime_ = tickCount();
    }
    // Answered even when the click toggled the window, so the title bar never captures the mouse.
    return kMouseNotHandled;
}

int32_t Velmo_AttachedWindow::mouseDown(const CPoint& where, int32_t buttons)
{
    // Drops a capture left from an earlier press whose release did not arrive.
    captured_ = nullptr;
    if (open_ && buttons != 0) {
        for (const Retained<Velmo_MiniDial>& dial : dials_) {
            if (!dial->hitTest(where, buttons))
                continue;
            const int32_t answer = dial->mouseDown(where, buttons);
            // A toggle (3) or a refused click leaves nothing to follow.
            if (answer == kMouseHandled)
                captured_ = dial.get();
            return answer;
        }
    }
    return titleMouseDown(where, buttons);
}

int32_t Velmo_AttachedWindow::mouseMoved(const CPoint& where, int32_t buttons)
{
    if (captured_)
        return captured_->mouseMoved(where, buttons);
    return CControl::mouseMoved(where, buttons);
}

int32_t Velmo_AttachedWindow::mouseUp(const CPoint& where, int32_t buttons)
{
    // The capture is cleared before the dial is called, so nothing that runs inside its mouseUp
    // finds the dial still captured.
    if (Velmo_MiniDial* dial = std::exchange(captured_, nullptr))
        dial->mouseUp(where, buttons);
    return kMouseHandled;
}

bool Velmo_AttachedWindow::hitTest(const CPoint& where, int32_t /*buttons*/)
{
    // Follows the state, not the drawn size: a window still growing answers over its full area,
    // one still shrinking only on its title.
    return pointInsideInclusive(where, open_ ? size_ : titleRect_);
}

void Velmo_AttachedWindow::step() noexcept
{
    const float s = elapsedFraction(&lastStepTime_, kStepMs / 60.0f);
    // Starts from the rectangle as drawn now, which is why a reversed animation continues without
    // a jump.
    approachRect(&currentRect_, targetRect(), s);
}

void Velmo_AttachedWindow::drawArrow(CDrawContext* context)
{
    // d is the direction of the tip: 1 points up, -1 down. A top title points down while closed
    // and up while open; a bottom title does the opposite.
    double d = open_ ? 1.0 : -1.0;
    if (titleAtBottom(titleKind_))
        d = -d;
    CPoint c = arrowBox_.getCenter();
    c.y -= 1.1;
    const CPoint points[3] = {CPoint(c.x + 3.0, c.y - 4.0 * d), CPoint(c.x, c.y + 4.0 * d),
                              CPoint(c.x + 6.0, c.y + 4.0 * d)};
    context->drawPolygon(points, 3, kDrawFilledAndStroked, true);
}

void Velmo_AttachedWindow::draw(CDrawContext* context)
{
    // Marked dirty by its own parameters or display values: something new to show.
    const bool news = isDirty();
    context->setLineWidth(1.0);
    step();
    const bool animating = isAnimating();
    const bool settled = open_ && !animating;

    const CRect savedClip = context->getSurfaceClip();
    CRect clip(std::floor(currentRect_.left), std::floor(currentRect_.top), std::floor(currentRect_.right) + 1.0,
               std::floor(currentRect_.bottom) + 1.0);
    clip.bound(context->getClipRect());
    // Asked to draw where it shows nothing (a closed window's title lies outside the
    // update): an empty clip must not let a stroke through.
    if (clip.isEmpty()) {
        // Nothing is drawn, but a running animation still asks for its next frame; otherwise it
        // would stop here.
        setDirty(animating);
        return;
    }
    context->setClipRect(clip);

    // A settled page with nothing new is put back as it was drawn, not drawn again: the
    // plot under it redraws every few milliseconds.
    if (settled && !news && renderedValid_ && renderedRect_ == currentRect_) {
        context->pastePixels(rendered_, currentRect_);
        context->restoreSurfaceClip(savedClip);
        setDirty(false);
        return;
    }
    drawPanel(context, animating);

    if (!title_.empty()) {
        context->setFontColor(kColorPanel200);
        context->setFont(standardFont(), titleFontSize_, CFontDesc::kRegular);
        // Spans the width drawn now but stays at the title's height, so the text slides to the new
        // centre as the window grows.
        const CRect titleLine(currentRect_.left, titleRect_.top - 1.0, currentRect_.right, titleRect_.bottom - 1.0);
        context->drawString(title_.c_str(), titleLine, true, kCenterText);
    }
    drawArrow(context);

    // Contents are drawn during closing too; the clip set above cuts them to the shrinking
    // rectangle.
    if (open_ || animating)
        drawContents(context);
    // The copy is taken only after a complete drawing. A partial update leaves it invalid, and
    // later draws go the long way until one covers the whole window.
    renderedValid_ = settled && drawsWhole(context) && context->copyPixels(currentRect_, rendered_);
    renderedRect_ = currentRect_;

    context->restoreSurfaceClip(savedClip);
    // This is the animation's motor: true requests the next redraw, false ends the sequence.
    setDirty(animating);
}

bool Velmo_AttachedWindow::drawsWhole(CDrawContext* context) const noexcept
{
    const CRect clip = context->getClipRect();
    // For a window from 10.5 to 109.5 the clip must reach from pixel 10 to 110; an update starting
    // at 40 fails.
    return std::floor(clip.left) <= std::floor(currentRect_.left) && std::floor(clip.top) <= std::floor(currentRect_.top) &&
           std::ceil(clip.right) >= std::ceil(currentRect_.right) &&
           std::ceil(clip.bottom) >= std::ceil(currentRect_.bottom);
}

void Velmo_AttachedWindow::drawPanel(CDrawContext* context, bool animating)
{
    // True whenever the window is larger than its title bar or still moving; a closed window at
    // rest gets a plain panel without blur.
    const bool frosted = !(currentRect_ == titleRect_);
    // The arrow is drawn in these colours too.
    CColor fill = windowColor_;
    fill.alpha = kPanelAlpha;
    context->setFillColor(fill);
    context->setFrameColor(kColorPanel200);
    // The frosted panel of a settled window is blurred once and kept: the blur is most of
    // what a redraw of an open page costs.
    if (frosted && !animating && backdropValid_ && backdropRect_ == currentRect_) {
        // What shows through the panel is therefore the background as it was when the copy was
        // taken, until setOpen or a different rectangle discards it.
        context->pastePixels(backdrop_, currentRect_);
        return;
    }
    if (frosted)
        context->blurRect(currentRect_, kBlurRadius, kBlurRadius);
    context->drawRoundRect(currentRect_, kCornerRadius, kDrawFilledAndStroked);
    // Kept only when the whole panel was drawn now, not a clipped part of it.
    backdropValid_ = frosted && !animating && drawsWhole(context) && context->copyPixels(currentRect_, backdrop_);
    backdropRect_ = currentRect_;
}

bool Velmo_AttachedWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_AttachedWindow") || CControl::isKindOf(name);
}

CView* Velmo_AttachedWindow::clone() const
{
    // The caller takes over the new object, as the copy constructor does when it adopts its cloned
    // dials.
    return new Velmo_AttachedWindow(*this);
}

const char* Velmo_AttachedWindow::className() const
{
    return "Velmo_AttachedWindow";
}

} // namespace Velmo
