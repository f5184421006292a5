/*
 * Shows a page of dials beside two scrolling level curves, with a local zoom parameter that sets
 * the scrolling speed. Levels arrive through addEnvelopeValues and go into history_; when a column
 * completes, an open window is marked dirty. Drawing then takes the newest snapshot, turns it into
 * two polygons and fills them. The zoom parameter belongs to the window itself, so its dial must
 * be bound after setUpZoom and released before the window's members are destroyed.
 */
#include "editor/pages/EnvelopeWindow.h"

#include "editor/pages/PageWindowHelpers.h"

#include "velmo/drawing/DrawContext.h"

#include "orvek/ParameterDescriptor.h"
#include "orvek/ParameterText.h"

#include <utility>
#include <algorithm>

namespace Velmo {

namespace {

constexpr double kTitleFontSize = 10.0;

// Where the n-th built dial goes (window coordinates): two groups of three rows, then the
// measure point and boost dials in the second column.
constexpr CPoint kDialRows[CEnvelopeWindow::kParameterSlots] = {
    {5, 16}, {5, 30}, {5, 44}, {5, 63}, {5, 77}, {5, 91}, {100, 103}, {100, 117},
};
constexpr double kDialWidth = 93.0;
constexpr double kDialHeight = 12.0;
constexpr CPoint kDialOffset{35, 0};
// "LP Strength", "HP Strength" and "ENV_BOOST" snap to their centre.
constexpr bool kSnaps[CEnvelopeWindow::kParameterSlots] = {false, false, true, false, false, true, false, true};

// The zoom dial ends at the window's right edge (202 pixels wide).
constexpr CRect kZoomDialRect{120, 55, 201, 67};
constexpr CRect kZoomKnob{0, 0, 9, 9};
constexpr CPoint kZoomKnobOffset{30, 1};
constexpr double kZoomLabelSize = 8.0;

const ParameterDescriptor kZoomShape{"PPZOOM", "Zoom", "Zoom", 1.0f, 15.0f, 10.0f, 10.0f,
                                     false, 0.0f, Orvek::kUnitInteger, -1};

constexpr CColor kCurveTop{161, 163, 193, 150};
constexpr CColor kCurveBottom{161, 163, 193, 15};

// Curve rectangles relative to the window's right edge and top.
CRect curveRect(const CRect& window, double top, double bottom) noexcept
{
    return alignedToPixelCentres(CRect(window.right - 90.0, window.top + top, window.right - 10.0,
                                       window.top + bottom));
}

void buildShape(std::vector<CPoint>& points, const CRect& rect, const float* history, int32_t count)
{
    const double height = rect.height();
    // One point for each value, plus two that close the polygon along the bottom edge.
    points.resize(static_cast<size_t>(count) + 2u);
    // Levels above 1 are cut to the full height. With a height of 32, a level of 0.5 lies 16
    // pixels above the bottom, and 1.7 is drawn like 1.0.
    for (int32_t i = 0; i < count; ++i)
        points[static_cast<size_t>(i)] = CPoint(rect.left + i, rect.bottom - std::min(history[i], 1.0f) * height);
    points[static_cast<size_t>(count)] = CPoint(rect.right, rect.bottom);
    points[static_cast<size_t>(count) + 1u] = CPoint(rect.left, rect.bottom);
}

} // namespace

CView* CEnvelopeWindow::CInfo::create()
{
    control = new CEnvelopeWindow(*this);
    return control;
}

CEnvelopeWindow::CEnvelopeWindow(const CInfo& record)
    : Velmo_AttachedWindow(record), lowPassRect_(curveRect(record.viewRect, 20.0, 52.0)),
      highPassRect_(curveRect(record.viewRect, 67.0, 99.0)), history_(static_cast<int32_t>(kCurveWidth))
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    buildDials(record);
    // Must come before addDial below: the dial reads the parameter's value as soon as it is bound.
    setUpZoom();
    Velmo_MiniDial::CInfo zoom;
    zoom.viewRect = kZoomDialRect;
    zoom.style = Velmo_MiniDial::kStyleLabel | Velmo_MiniDial::kStyleLabelLeft;
    zoom.dialRect = kZoomKnob;
    zoom.dialOffset = kZoomKnobOffset;
    zoom.labelFontSize = kZoomLabelSize;
    zoom.parameter = &zoom_;
    zoomDial_ = addDial(zoom);
    // Gives both polygons their points before the first draw; the history is still all zeros, so
    // they lie flat on the bottom edge.
    rebuildShapes();
}

// The history is not copied, only its length, so the copy starts with flat curves.
CEnvelopeWindow::CEnvelopeWindow(const CEnvelopeWindow& other)
    : Velmo_AttachedWindow(other), lowPassRect_(other.lowPassRect_), highPassRect_(other.highPassRect_),
      zoomDial_(counterpartDial(other, *this, other.zoomDial_)),
      history_(other.history_.length())
{
    setUpZoom();
    zoom_.setValue(const_cast<Orvek::ParameterProperty&>(other.zoom_).value());
    // The copied dial still refers to the other window's zoom parameter; without this, turning it
    // would change the other window, and the pointer would dangle once that window is gone.
    if (zoomDial_)
        zoomDial_->setParameter(&zoom_);
    rebuildShapes();
}

// The dial is held by the base class, which is destroyed after this class's members, so it
// outlives zoom_ and has to let go of it here.
CEnvelopeWindow::~CEnvelopeWindow()
{
    // The dials go first: the zoom dial listens to the zoom parameter.
    if (zoomDial_)
        zoomDial_->setParameter(nullptr);
}

void CEnvelopeWindow::buildDials(const CInfo& record)
{
    Velmo_MiniDial::CInfo dial;
    dial.dialOffset = kDialOffset;
    int built = 0;
    const auto bySlot = record.parameters.bySlot();
    for (int slot = 0; slot < kParameterSlots; ++slot) {
        if (!bySlot[slot])
            continue;
        // The position goes by the number of dials built, while the snap setting goes by slot. If
        // slot 0 is empty, slot 1 takes the first row at 5, 16 and the rows below move up.
        const CPoint at = kDialRows[built++];
        dial.viewRect = CRect(at.x, at.y, at.x + kDialWidth, at.y + kDialHeight);
        dial.parameter = bySlot[slot];
        dial.snap = kSnaps[slot] ? 1 : 0;
        addDial(dial);
    }
}

void CEnvelopeWindow::setUpZoom()
{
    // Set up before the bind, whose immediate call reads the value. Until that call the history
    // uses its own initial 5 passes per column.
    zoom_.setup(kZoomShape);
    // Told at once, so the history scrolls at the speed the dial shows.
    zoomSubscription_.bind(&zoom_, this, true);
}

void CEnvelopeWindow::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (parameter == &zoom_) {
        // A larger zoom value scrolls more slowly: at 10, ten calls of addEnvelopeValues make one
        // column. The zoom is local to the window, so the base class is not told.
        history_.setPassesPerColumn(zoom_.intValue());
        return;
    }
    Velmo_AttachedWindow::parameterChanged(parameter);
}

void CEnvelopeWindow::addEnvelopeValues(float lowPass, float highPass) noexcept
{
    // The curves move only when a pass completes a column.
    if (history_.add(lowPass, highPass))
        markHistoryMoved();
}

void CEnvelopeWindow::resetHistory() noexcept
{
    history_.reset();
    markHistoryMoved();
}

void CEnvelopeWindow::markHistoryMoved() noexcept
{
    // An open page shows it; a closed one draws the history when it opens.
    if (isOpen() && !isDirty())
        setDirty(true);
}

void CEnvelopeWindow::rebuildShapes()
{
    buildShape(lowPassPoints_, lowPassRect_, history_.lowPass(), history_.length());
    buildShape(highPassPoints_, highPassRect_, history_.highPass(), history_.length());
}

void CEnvelopeWindow::drawContents(CDrawContext* context)
{
    drawDials(context);
    context->setLineWidth(1.0);
    context->setFrameColor(kColorPanel60);
    context->drawRectangle(lowPassRect_, kDrawStroked);
    context->drawRectangle(highPassRect_, kDrawStroked);
    // The snapshot is taken here, on the drawing side, and the points are kept as members, so a
    // redraw with no new column reuses the last polygons.
    if (history_.takeLatest())
        rebuildShapes();
    for (const auto* shape : {&lowPassPoints_, &highPassPoints_}) {
        // The loop holds only the points, so the matching rectangle is found by address; its top
        // and bottom set the ends of the gradient, which therefore spans the full height whatever
        // the levels are.
        const CRect& rect = shape == &lowPassPoints_ ? lowPassRect_ : highPassRect_;
        fillGradientPolygon(context, shape->data(), static_cast<int32_t>(shape->size()), rect.top, rect.bottom,
                            kCurveTop, kCurveBottom);
    }
}

bool CEnvelopeWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "CEnvelopeWindow") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CEnvelopeWindow::clone() const
{
    return new CEnvelopeWindow(*this);
}

const char* CEnvelopeWindow::className() const
{
    return "CEnvelopeWindow";
}

} // namespace Velmo
