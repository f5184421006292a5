/*
 * Keeps two dials for the rate on the same spot, one continuous and one stepped, and swaps the
 * parameter between them as the sync switch changes. followSync does that swap; the constructor
 * forces it once, and later both parameterChanged and the display timer call it. Mouse moves are
 * rescaled before the base class sees them, which gives some dials a longer drag. The waveform
 * preview is marked stale by parameterChanged and redrawn by the next drawContents, which then
 * copies the bitmap to the window.
 */
#include "editor/pages/LFOWindow.h"

#include "editor/pages/PageWindowHelpers.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"

#include "dsp/LFO.h"
#include "orvek/ParameterProperty.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Velmo {

namespace {

constexpr double kTitleFontSize = 10.0;
constexpr CRect kFirstDial{5, 16, 120, 28};
constexpr CPoint kDialOffset{55, 0};
constexpr CPoint kRightColumnOffset{25, 0};
constexpr double kRowStep = 14.0;
constexpr double kGroupGap = 5.0;
// What a mini dial drags over for its whole range; longer drags are scaled down to it.
constexpr float kDialDragLength = 200.0f;
// Far off any window: a parked dial never takes a click.
constexpr CRect kParkedMouseRect{-100000, -100000, -99999, -99999};

// Only the mouse rectangle moves, the dial keeps its place in the window. Unparking sets it back
// to the dial's full view size.
void park(Velmo_MiniDial* dial, bool parked)
{
    dial->setMouseRect(parked ? kParkedMouseRect : dial->viewSize());
}

constexpr CColor kPreviewFrame = kColorPanel60;
constexpr CColor kPreviewTop{161, 163, 193, 150};
constexpr CColor kPreviewBottom{161, 163, 193, 15};
constexpr double kCurveAmplitude = 0.9;
constexpr double kCurveWidth = 2.0;

// The right column, from the window's right edge: the shift under the preview box and,
// since the window is only 93 pixels high, the tempo under the shift.
CRect rightColumnRow(const CRect& window, double top) noexcept
{
    // These are window coordinates for a dial 75 pixels wide, the same horizontal span as the
    // preview box.
    return CRect(window.width() - 85.0, top, window.width() - 10.0, top + 12.0);
}

} // namespace

CView* CLFOWindow::CInfo::create()
{
    control = new CLFOWindow(*this);
    return control;
}

int CLFOWindow::previewWaveform(float value) noexcept
{
    // The cast cuts towards zero, so a value a little short of a whole number would land one
    // waveform too low. The nudge away from zero prevents that: 1.99 becomes 2.01 and gives 2,
    // while 2.5 becomes 2.52 and still gives 2.
    const int waveform = static_cast<int>(value + (value < 0.0f ? -0.02f : 0.02f));
    // A random waveform would draw noise: its square counterpart shows the steps.
    return waveform == DSP::CLFO::kRandomStep ? DSP::CLFO::kSquare : waveform;
}

CLFOWindow::CLFOWindow(const CInfo& record) : Velmo_AttachedWindow(record), parameters_(record.parameters)
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    // Must come before the bitmap is created, since buildDials sets previewRect_ and the bitmap
    // takes its size from it.
    buildDials(record.viewRect);
    preview_ = makeRetained<CBitmap>();
    preview_->createOffscreen(static_cast<int32_t>(previewRect_.width()), static_cast<int32_t>(previewRect_.height()));
    listen();
    // Forced, because rateSynced_ starts as false and with sync off an unforced call would return
    // before binding and parking the two rate dials.
    followSync(true);
}

// The copy gets a bitmap of its own, and previewDirty_ keeps its initial true, so the first draw
// fills it. The sync state is taken over as it is; a switch that has moved since is picked up by
// the next followSync.
CLFOWindow::CLFOWindow(const CLFOWindow& other)
    : Velmo_AttachedWindow(other), parameters_(other.parameters_),
      steppedRateDial_(counterpartDial(other, *this, other.steppedRateDial_)), rateSynced_(other.rateSynced_),
      previewRect_(other.previewRect_), preview_(makeRetained<CBitmap>())
{
    for (int slot = 0; slot < kParameterSlots; ++slot)
        dials_[static_cast<size_t>(slot)] = counterpartDial(other, *this, other.dials_[static_cast<size_t>(slot)]);
    preview_->createOffscreen(static_cast<int32_t>(previewRect_.width()), static_cast<int32_t>(previewRect_.height()));
    listen();
}

// Here, where the preview's class is known.
CLFOWindow::~CLFOWindow() = default;

void CLFOWindow::buildDials(const CRect& window)
{
    Velmo_MiniDial::CInfo dial;
    dial.viewRect = kFirstDial;
    int count = 0;
    const auto bySlot = parameters_.bySlot();
    for (int slot = 0; slot < kParameterSlots; ++slot) {
        Orvek::ParameterProperty* parameter = bySlot[static_cast<size_t>(slot)];
        if (!parameter)
            continue;
        // A fresh copy for each slot, so that steps, snapping or a right-column rectangle set for
        // one dial do not leak into the next.
        Velmo_MiniDial::CInfo row = dial;
        row.parameter = parameter;
        row.dialOffset = kDialOffset;
        if (slot == kWaveform) {
            row.stepped = 1;
            row.stepCount = static_cast<int32_t>(parameter->maximum());
        } else if (slot == kLowPassAmount || slot == kHighPassAmount) {
            row.snap = 1;
        } else if (slot == kShift || slot == kTempo) {
            row.viewRect = rightColumnRow(window, slot == kShift ? 63.0 : 77.0);
            row.dialOffset = kRightColumnOffset;
            row.stepped = slot == kTempo ? 1 : 0;
            row.stepCount = kTempoSteps;
        }
        dials_[static_cast<size_t>(slot)] = addDial(row);
        // In the parent's coordinates, unlike the dial rectangles here. The box reaches 10 pixels
        // above and below the waveform's row: 12 + 20 = 32 high and 75 wide.
        if (slot == kWaveform)
            previewRect_ = CRect(window.right - 85.0, window.top + row.viewRect.top - 10.0, window.right - 10.0,
                                 window.top + row.viewRect.bottom + 10.0);
        // The stepped twin reuses the row's rectangle and starts parked without a parameter, so
        // the two never compete for a click.
        if (slot == kRate) {
            row.stepped = 1;
            row.stepCount = kSyncedRateSteps;
            row.parameter = nullptr;
            steppedRateDial_ = addDial(row);
            park(steppedRateDial_, true);
        }
        // With no slot empty the left column's tops are 16, 30, 44, 63 and 77, so shift and tempo,
        // fixed at 63 and 77, line up with the two amounts. They also advance the rectangle, which
        // moves nothing because they are the last slots.
        dial.viewRect.offset(0, kRowStep);
        if (++count == 3)
            dial.viewRect.offset(0, kGroupGap);
    }
}

void CLFOWindow::listen()
{
    watched_ = subscribeEach(parameters_.bySlot(), this);
}

Velmo_MiniDial* CLFOWindow::slotDial(int slot) const noexcept
{
    if (slot < 0 || slot >= kParameterSlots)
        return nullptr;
    if (slot == kRate && rateSynced_)
        return steppedRateDial_;
    return dials_[static_cast<size_t>(slot)];
}

float CLFOWindow::dragLengthOf(const Velmo_MiniDial* dial) const noexcept
{
    // Has to come first: empty slots hold null in dials_, so a null dial would match one of them
    // below.
    if (!dial)
        return kDialDragLength;
    if (dial == dials_[kRate])
        return kFreeRateDrag;
    if (dial == steppedRateDial_)
        return kSyncedRateDrag;
    if (dial == dials_[kTempo])
        return kTempoDrag;
    return kDialDragLength;
}

void CLFOWindow::followSync(bool force)
{
    Orvek::ParameterProperty* sync = parameters_.sync;
    const bool synced = sync && isOn(sync);
    if (synced == rateSynced_ && !force)
        return;
    Velmo_MiniDial* free = dials_[kRate];
    // Without a rate parameter neither dial exists, and rateSynced_ stays as it was.
    if (!free || !steppedRateDial_)
        return;
    rateSynced_ = synced;
    park(free, synced);
    park(steppedRateDial_, !synced);
    // The dial going out of use lets go of the rate before the other takes it, so the parameter is
    // not on both at once.
    rebindDial(synced ? free : steppedRateDial_, nullptr, true);
    rebindDial(synced ? steppedRateDial_ : free, parameters_.rate, true);
    setDirty(true);
}

void CLFOWindow::parameterChanged(Orvek::ParameterProperty* parameter)
{
    // Null is passed on before the comparisons, because it would equal the parameter of an empty
    // slot.
    if (!parameter) {
        Velmo_AttachedWindow::parameterChanged(parameter);
        return;
    }
    if (parameter == parameters_.sync) {
        followSync(false);
        setDirty(true);
        return;
    }
    if (parameter == parameters_.waveform || parameter == parameters_.shift) {
        previewDirty_ = true;
        setDirty(true);
        return;
    }
    Velmo_AttachedWindow::parameterChanged(parameter);
}

void CLFOWindow::applyDisplayValues()
{
    followSync(false);
}

int32_t CLFOWindow::mouseDown(const CPoint& where, int32_t buttons)
{
    // Kept before the base class handles the press, since mouseMoved measures every drag from this
    // height.
    pressY_ = where.y;
    return Velmo_AttachedWindow::mouseDown(where, buttons);
}

int32_t CLFOWindow::mouseMoved(const CPoint& where, int32_t buttons)
{
    const Velmo_MiniDial* dial = capturedDial();
    if (!dial)
        return Velmo_AttachedWindow::mouseMoved(where, buttons);
    // The dial covers its range over its own drag length: a longer one is the same
    // distance scaled down.
    const double scale = kDialDragLength / dragLengthOf(dial);
    // Only the vertical distance shrinks. For the free rate the scale is 200 / 400 = 0.5, so a
    // press at 100 moved to 300 is reported as 200. Working from the press point, not from the
    // last move, keeps rounding from adding up.
    const CPoint scaled(where.x, pressY_ + (where.y - pressY_) * scale);
    return Velmo_AttachedWindow::mouseMoved(scaled, buttons);
}

void CLFOWindow::drawPreview()
{
    CDrawContext* context = preview_->getDrawContext();
    if (!context)
        return;
    // The fills are translucent, so without clearing, each redraw would build up on the previous
    // curve.
    context->clear();
    const double w = previewRect_.width();
    const double h = previewRect_.height();
    const CPoint box[4] = {CPoint(0, 0), CPoint(w, 0), CPoint(w, h), CPoint(0, h)};
    fillGradientPolygon(context, box, 4, 0.0, h, kPreviewTop, kPreviewBottom);

    Orvek::ParameterProperty* waveform = parameters_.waveform;
    Orvek::ParameterProperty* shift = parameters_.shift;
    DSP::CLFO lfo;
    // A sample rate equal to the width, at a rate of 1, makes one cycle fill the box: 75 columns
    // take 75 ticks.
    lfo.setSampleRate(w);
    lfo.setRate(1.0);
    lfo.setWaveform(previewWaveform(waveform ? waveform->value() : 0.0f));
    lfo.retrigger();
    lfo.setPhaseOffset(0.0);
    lfo.setPhaseOffset(shift ? shift->value() : 0.0);

    const int columns = static_cast<int>(w);
    std::vector<CPoint> shape(static_cast<size_t>(columns) + 2u);
    // Each tick advances the oscillator, so it is called exactly once per column, from left to
    // right. In a box 32 high a level of 1 lands at 16 - 14.4 = 1.6 and -1 at 30.4, which leaves
    // room for the line's width.
    for (int x = 0; x < columns; ++x)
        shape[static_cast<size_t>(x)] = CPoint(x, h / 2 - lfo.tick() * kCurveAmplitude * h / 2);
    // Two extra corners on the middle line close the shape, so the fill lies between the curve and
    // its zero level.
    shape[static_cast<size_t>(columns)] = CPoint(w, h / 2);
    shape[static_cast<size_t>(columns) + 1u] = CPoint(0, h / 2);
    fillGradientPolygon(context, shape.data(), columns + 2, 0.0, h, kPreviewTop, kPreviewBottom);
    context->setLineWidth(kCurveWidth);
    context->setFrameColor(kColorPanel200);
    // Passes the curve's own points only; the two closing corners serve the fill.
    context->drawPolygon(shape.data(), columns, kDrawStroked);
}

void CLFOWindow::drawContents(CDrawContext* context)
{
    drawDials(context);
    context->setLineWidth(1.0);
    context->setFrameColor(kPreviewFrame);
    context->drawRectangle(alignedToPixelCentres(previewRect_), kDrawStroked);
    // Reads and clears the flag in one step, so a repaint for any other reason just copies the
    // finished bitmap.
    if (std::exchange(previewDirty_, false))
        drawPreview();
    preview_->draw(context, previewRect_);
}

bool CLFOWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "CLFOWindow") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CLFOWindow::clone() const
{
    return new CLFOWindow(*this);
}

const char* CLFOWindow::className() const
{
    return "CLFOWindow";
}

} // namespace Velmo
