/*
 * Shows the limiter's dials with a gain reduction bar set between them. setGainReduction smooths
 * each incoming gain into one atomic value, and applyDisplayValues turns that into a bar fraction
 * and requests a repaint only when it has moved visibly. drawContents computes the fraction
 * afresh, so it paints the level of that moment. buildDials fixes the meter's place, from which
 * the bar, its scale and the "GR" label are derived.
 */
#include "editor/pages/LimiterWindow.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"

#include <algorithm>
#include <cmath>

namespace Velmo {

namespace {

constexpr double kTitleFontSize = 10.0;
constexpr CRect kFirstDial{5, 4, 107, 16};
constexpr CPoint kDialOffset{48, 0};
constexpr double kRowStep = 14.0;
// After the third dial: the meter row, then 20 more pixels.
constexpr int kDialsAboveMeter = 3;
constexpr double kMeterGap = 20.0;
// The bar leaves room for the "-24" centred under its left end and for "GR" after its
// right end, both inside the window.
constexpr double kBarWidth = 84.0;
constexpr double kBarInset = 10.0;
constexpr double kScaleFontSize = 10.0;
constexpr double kLabelHeight = 8.0;
// Keeps the follower out of denormals.
constexpr float kAntiDenormal = 1e-19f;

struct ScaleLabel {
    const char* text;
    double at; // along the bar, 0 at its left end, 1 at its right end
    double width;
};

// Each position is 1 + dB / 24, so -6 sits at 0.75. The fill uses kScaleDb, and the two must agree
// for the bar to end at the right label.
constexpr ScaleLabel kScale[] = {
    {"-6", 0.75, 20}, {"-12", 0.5, 20}, {"-18", 0.25, 20}, {"-24", 0.0, 30}, {"0", 1.0, 30},
};

// "GR" stands small beside the bar's 0 dB end, in the gap before the window's inner edge:
// above the bar it ran into the output gain's value text.
constexpr double kGrFontSize = 8.0;
constexpr double kGrInset = 1.5;
constexpr double kGrGap = 2.0;

} // namespace

CView* CLimiterWindow::CInfo::create()
{
    control = new CLimiterWindow(*this);
    return control;
}

CLimiterWindow::CLimiterWindow(const CInfo& record) : Velmo_AttachedWindow(record)
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    buildDials(record);
}

// An atomic cannot be copied, so the follower starts from the other window's current reading. The
// meter rectangle is already in the parent's coordinates and needs no second shift.
CLimiterWindow::CLimiterWindow(const CLimiterWindow& other)
    : Velmo_AttachedWindow(other), meterRect_(other.meterRect_), state_(other.displayedGain())
{
}

void CLimiterWindow::buildDials(const CInfo& record)
{
    Velmo_MiniDial::CInfo dial;
    dial.viewRect = kFirstDial;
    dial.dialOffset = kDialOffset;
    int built = 0;
    for (Orvek::ParameterProperty* parameter : record.parameters.bySlot()) {
        if (!parameter)
            continue;
        dial.parameter = parameter;
        addDial(dial);
        dial.viewRect.offset(0, kRowStep);
        // Counts dials built, not slots. With three rows at 4, 18 and 32 the meter's row starts at
        // 46 and the next dial at 46 + 20 = 66.
        if (++built == kDialsAboveMeter) {
            meterRect_ = dial.viewRect;
            meterRect_.offset(2, 0);
            dial.viewRect.offset(0, kMeterGap);
        }
    }
    // With fewer than three dials the loop never placed the meter, so it goes right below the last
    // one, or on the first row when there are none.
    if (built < kDialsAboveMeter) {
        meterRect_ = dial.viewRect;
        meterRect_.offset(2, 0);
    }
    // Window coordinates to the parent's, as the dials are.
    meterRect_.offset(record.viewRect.left, record.viewRect.top);
}

// Moves the state a fraction of the way to the new gain, with kRise when the gain recovers and
// kFall when reduction deepens. With a factor of 0.1, a state of 1 and a gain of 0.5 give 0.95.
// Not-a-number is replaced first because std::clamp would let it through, and it would then stay
// in the state for good. Load and store are separate steps, so this expects one feeding thread at
// a time.
void CLimiterWindow::setGainReduction(float gain) noexcept
{
    // Above 1 (or not a number) the limiter does not reduce.
    const float g = std::isnan(gain) ? 1.0f : std::clamp(gain, 0.0f, 1.0f);
    const float state = state_.load(std::memory_order_relaxed);
    const float c = g > state ? kRise : kFall;
    state_.store(state + c * (g - state) + kAntiDenormal, std::memory_order_relaxed);
}

void CLimiterWindow::applyDisplayValues()
{
    constexpr float kVisibleStep = 1.0f / 256.0f;
    const float fraction = reductionFraction();
    // A step of 1/256 is about a third of a pixel on the 84-pixel bar. The comparison is with the
    // fraction last marked, not the last one seen, so a slow drift still adds up to a repaint.
    if (std::fabs(fraction - markedFraction_) < kVisibleStep)
        return;
    markedFraction_ = fraction;
    if (isOpen())
        setDirty(true);
}

float CLimiterWindow::reductionFraction() const noexcept
{
    const float state = displayedGain();
    // Written as a negation so that not-a-number also counts as no reduction.
    if (!(state < 1.0f))
        return 0.0f;
    // Handled before the logarithm, which has no finite value at 0; full reduction fills the bar.
    if (state <= 0.0f)
        return 1.0f;
    // A gain of 0.5 gives about -6.02 dB, hence a fraction of 6.02 / kScaleDb; anything beyond the
    // scale stops at 1.
    const float db = 20.0f * std::log10(state);
    return std::clamp(-db / kScaleDb, 0.0f, 1.0f);
}

CRect CLimiterWindow::barRect() const noexcept
{
    const double left = meterRect_.left + kBarInset;
    return CRect(left, meterRect_.top + 2.0, left + kBarWidth, meterRect_.top + 7.0);
}

void CLimiterWindow::drawScale(CDrawContext* context, const CRect& bar)
{
    context->setFont(standardFont(), kScaleFontSize, CFontDesc::kRegular);
    context->setFontColor(kColorPanel200);
    const double top = bar.bottom + 2.0;
    for (const ScaleLabel& label : kScale) {
        // The boxes are centred on their marks, so the outer ones stick out 15 pixels past the
        // bar's ends.
        const double centre = bar.left + label.at * bar.width();
        const CRect box(centre - label.width / 2, top, centre + label.width / 2, top + kLabelHeight);
        context->drawString(label.text, box, true, kCenterText);
    }
    const double right = std::floor(size_.right) - kGrInset;
    const double middle = (bar.top + bar.bottom) / 2.0;
    context->setFont(standardFont(), kGrFontSize, CFontDesc::kRegular);
    const CRect gr(bar.right + kGrGap, middle - kLabelHeight / 2.0, right, middle + kLabelHeight / 2.0);
    context->drawString("GR", gr, true, kLeftText);
}

void CLimiterWindow::drawContents(CDrawContext* context)
{
    drawDials(context);
    const CRect bar = barRect();
    context->setLineWidth(1.0);
    context->setFrameColor(kColorPanel120);
    context->drawRectangle(bar, kDrawStroked);
    drawScale(context, bar);
    const double x = reductionFraction();
    // Without this return the stroke would leave a thin line at the 0 dB end while nothing is
    // being reduced.
    if (x <= 0.0)
        return;
    context->setFillColor(kColorPanel200);
    context->setFrameColor(kColorPanel120);
    // The fill grows leftwards from the 0 dB end: a fraction of 0.25 covers 84 * 0.25 = 21 pixels.
    // The 1.4 pixel insets keep it off the frame above and below.
    context->drawRectangle(CRect(bar.right - kBarWidth * x, bar.top + 1.4, bar.right, bar.bottom - 1.4),
                           kDrawFilledAndStroked);
}

bool CLimiterWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "CLimiterWindow") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CLimiterWindow::clone() const
{
    return new CLimiterWindow(*this);
}

const char* CLimiterWindow::className() const
{
    return "CLimiterWindow";
}

} // namespace Velmo
