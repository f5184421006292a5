/*
 * Draws the filter response curves over a spectrum of the incoming samples. Curves 0 and 1 use the
 * set frequencies, 2 and 3 the envelope-modulated ones, 4 and 5 the LFO-modulated ones; even
 * numbers are low-pass, odd ones high-pass. Parameter changes and fed frequencies merely mark
 * curves as outdated, and draw recomputes the marked ones before stroking them. Two filter units
 * belonging to the plot supply the coefficients, so the effect's own filters are not touched.
 */
#include "editor/display/PlotDisplay.h"

#include "editor/display/MultiDisplay.h"

#include "velmo/drawing/DrawContext.h"

#include "dsp/Complex.h"
#include "dsp/Decibels.h"
#include "effect/FilterChannel.h"
#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Velmo {

namespace {

// The analyser's range also fixes the curves' frequency axis, because the constructor asks the
// analyser for the frequency at each point.
constexpr int kAnalyserLow = 22;
constexpr int kAnalyserHigh = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kResonanceRate = 96000.0;
constexpr int32_t kSlopes[] = {12, 24, 48, 96};

// The response of a cascade's sections at z^-1 = e^(−jw).
DSP::Complex cascadeResponse(const BiquadCascade& c, const DSP::Complex& z1, const DSP::Complex& z2) noexcept
{
    // Starting from 1 makes a cascade without sections neutral in the products computeCurve forms.
    DSP::Complex h(1.0);
    for (int32_t k = 0; k < c.count(); ++k) {
        const DSP::Complex num = DSP::Complex(c.b0()[k]) + c.b1()[k] * z1 + c.b2()[k] * z2;
        const DSP::Complex den = DSP::Complex(1.0) + c.a1()[k] * z1 + c.a2()[k] * z2;
        h = h * (num / den);
    }
    return h;
}

double toDb(double magnitude) noexcept
{
    const double db = DSP::dbFromGain(magnitude);
    // Written so that a NaN also ends at the floor: the comparison is then false. No NaN from here
    // reaches the plotted points.
    return db > CPlotDisplay::kFloorDb ? db : CPlotDisplay::kFloorDb;
}

} // namespace

CPlotDisplay::CPlotDisplay(const CRect& size, Orvek::ParameterProperty* const* parameters, int count)
    : CView(size), analyser_(kAnalyserLow, kAnalyserHigh), lowPassUnit_(std::make_unique<FilterChannel>()),
      highPassUnit_(std::make_unique<FilterChannel>())
{
    // The bottom 10 pixels stay outside the plot. For a view 442 wide the plot is 443 wide and
    // gets floor(221.5) = 221 points, 2 pixels apart as drawCurve places them.
    plotRect_ = CRect(size.left, size.top, size.right + 1.0, size.bottom - 10.0);
    pointCount_ = std::max(0, static_cast<int>(std::floor(plotRect_.width() / 2.0)));
    frequencies_.resize(static_cast<size_t>(pointCount_));
    for (int i = 0; i < pointCount_; ++i)
        frequencies_[static_cast<size_t>(i)] =
            analyser_.frequencyAtPosition(static_cast<float>(i), static_cast<float>(pointCount_));
    for (auto& c : curves_)
        c.assign(static_cast<size_t>(pointCount_), 0.0);
    points_.resize(static_cast<size_t>(pointCount_) + 10);
    // Everything starts outdated, so the first updateCurves with both frequency parameters present
    // fills all the curves.
    for (auto& d : curveDirty_)
        d.store(true);
    for (auto& s : modShown_)
        s.store(false);

    for (FilterChannel* unit : {lowPassUnit_.get(), highPassUnit_.get()}) {
        unit->setSampleRate(kSampleRate);
        unit->setFrequency(4000.0);
        unit->setSlope(96);
    }
    highPassUnit_->setComplementary(true);
    analyser_.setSampleRate(static_cast<float>(kSampleRate));
    analyser_.setPeakDisplay(false);

    // Surplus parameters are ignored, and a null table leaves the roles empty; plainOf then
    // supplies fallbacks.
    for (int i = 0; i < std::min(count, static_cast<int>(kParameterCount)); ++i)
        parameters_[i] = parameters ? parameters[i] : nullptr;
    modFrequency_[0].store(plainOf(kLowPassFrequency, 1000.0f));
    modFrequency_[1].store(plainOf(kHighPassFrequency, 1000.0f));
    modFrequency_[2].store(0.0f);
    modFrequency_[3].store(0.0f);
    // A parameter given twice is subscribed once.
    watched_ = subscribeEach(parameters_, this, true);
}

CPlotDisplay::~CPlotDisplay() = default;

float CPlotDisplay::plainOf(int role, float fallback) const noexcept
{
    Orvek::ParameterProperty* p = parameter(role);
    return p ? p->value() : fallback;
}

void CPlotDisplay::setDirty(bool dirty)
{
    storeDirty(dirty);
    if (dirty)
        CMultiDisplay::markChildDirty(this);
}

// Notes that a step is due and leaves the work to draw. Several steps between two draws advance
// the spectrum once.
void CPlotDisplay::stepAnimation()
{
    spectrumDue_ = true;
}

// Indices 1 to 4 select 12, 24, 48 and 96; anything outside is clamped, so 0 gives 12 and 7 gives
// 96.
int32_t CPlotDisplay::slopeForIndex(int index) noexcept
{
    return kSlopes[std::clamp(index, 1, 4) - 1];
}

// Starting at 0 or 1 and stepping by 2 reaches the set curve and both modulated curves of one
// filter, since all three share its slope, resonance and width.
void CPlotDisplay::markCurves(bool lowPass) noexcept
{
    for (int k = lowPass ? 0 : 1; k < kCurveCount; k += 2)
        curveDirty_[k].store(true, std::memory_order_relaxed);
}

void CPlotDisplay::parameterChanged(Orvek::ParameterProperty* p)
{
    if (!p)
        return;
    // The search goes on after a match because one parameter may fill several roles but is
    // subscribed once.
    for (int role = 0; role < kParameterCount; ++role) {
        if (parameters_[role] != p)
            continue;
        switch (role) {
        case kLowPassFrequency:
        case kLowPassSlope:
        case kLowPassResonance:
        case kLowPassWidth:
            markCurves(true);
            break;
        case kHighPassFrequency:
        case kHighPassSlope:
        case kHighPassResonance:
        case kHighPassWidth:
            markCurves(false);
            break;
        case kFilterMode:
            // The mode changes how the filters are built.
            markCurves(true);
            markCurves(false);
            break;
        case kLowPassEnvelope:
        case kHighPassEnvelope:
        case kLowPassLfo:
        case kHighPassLfo: {
            // Relies on the four strength roles being consecutive, in the order low-pass envelope,
            // high-pass envelope, low-pass LFO, high-pass LFO. The last has slot 3 and so curve 5.
            const int slot = role - kLowPassEnvelope;
            modShown_[slot].store(p->value() != 0.0f, std::memory_order_relaxed);
            // A hidden modulation draws at the set frequency: the curve changes.
            curveDirty_[2 + slot].store(true, std::memory_order_relaxed);
            break;
        }
        default:
            break;
        }
    }
    setDirty(true);
}

void CPlotDisplay::addAnalyserSamples(const float* left, const float* right, int count) noexcept
{
    analyser_.addSamples(left, right, count, nullptr);
    setDirty(true);
}

void CPlotDisplay::pushFrequency(int slot, float frequency, int curve) noexcept
{
    if (!std::isfinite(frequency))
        return;
    std::atomic<float>& stored = modFrequency_[slot];
    // The comparison is with the last accepted frequency, not the last one received, so a slow
    // drift adds up until it passes the tolerance and is drawn. A non-finite value leaves the
    // previous frequency in place.
    if (std::fabs(frequency - stored.load(std::memory_order_relaxed)) > kFrequencyTolerance) {
        stored.store(frequency, std::memory_order_relaxed);
        curveDirty_[curve].store(true, std::memory_order_relaxed);
    }
}

void CPlotDisplay::setModulatedFrequencies(float lowPass, float highPass) noexcept
{
    pushFrequency(0, lowPass, 2);
    pushFrequency(1, highPass, 3);
}

void CPlotDisplay::setModulatedFrequencies2(float lowPass, float highPass) noexcept
{
    pushFrequency(2, lowPass, 4);
    pushFrequency(3, highPass, 5);
}

// Gain in dB at one frequency of a peaking equaliser section centred on the cutoff, with width in
// octaves. The rate is fixed, so the shape does not depend on the host's.
double CPlotDisplay::resonanceDb(double cutoff, double resonance, double width, double frequency) noexcept
{
    double f0 = std::clamp(cutoff, 5.0, 48000.0);
    // Below 100 Hz the resonance fades: 0.45 of it remains at 50 Hz and none at 5 Hz.
    const double k = f0 >= 100.0 ? 1.0 : (f0 - 5.0) / 100.0;
    // This is the square root of the peak gain: resonance 0.5 at full strength gives 10^0.3 ≈ 2.0,
    // and its square is about 4, or 12 dB. Resonance 0 gives 1, which makes numerator and
    // denominator equal and the curve flat.
    const double a = std::pow(10.0, k * resonance * 24.0 / 40.0);
    // The upper limit is 0.4 of the rate, which keeps sin(w0) away from zero for the division
    // below.
    f0 = std::clamp(f0, 2.0, 38400.0);
    const double w0 = 2.0 * kPi * f0 / kResonanceRate;
    const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2.0 * width * w0 / std::sin(w0));
    const double norm = 1.0 + alpha / a;
    const double b0 = (1.0 + alpha * a) / norm;
    const double b1 = -2.0 * std::cos(w0) / norm;
    const double b2 = (1.0 - alpha * a) / norm;
    const double a2 = (1.0 - alpha / a) / norm;
    const double w = 2.0 * kPi * frequency / kResonanceRate;
    const DSP::Complex z1 = DSP::complexExp(DSP::Complex(0.0, -w));
    const DSP::Complex z2 = z1 * z1;
    // In this filter type the middle coefficient is the same above and below, hence b1 in both
    // places.
    const DSP::Complex h = (DSP::Complex(b0) + b1 * z1 + b2 * z2) / (DSP::Complex(1.0) + b1 * z1 + a2 * z2);
    return toDb(DSP::complexAbs(h));
}

void CPlotDisplay::computeCurve(bool lowPass, double frequency, double resonance, double width, int slopeIndex,
                                std::vector<double>& out)
{
    FilterChannel& unit = lowPass ? *lowPassUnit_ : *highPassUnit_;
    const bool notch = parameter(kFilterMode) && parameter(kFilterMode)->value() >= 0.5f;
    const int32_t slope = slopeForIndex(slopeIndex);
    // The three curves of a side share one unit. Slope and mode are set again only when they
    // differ, while the frequency is set for each curve.
    if (unit.slopeDb() != slope || unit.notch() != notch) {
        unit.setNotch(notch);
        unit.setSlope(slope);
    }
    unit.setFrequency(frequency);
    for (int i = 0; i < pointCount_; ++i) {
        const double f = frequencies_[static_cast<size_t>(i)];
        const double w = 2.0 * kPi * f / kSampleRate;
        const DSP::Complex z1 = DSP::complexExp(DSP::Complex(0.0, -w));
        const DSP::Complex z2 = z1 * z1;
        DSP::Complex h = cascadeResponse(unit.cascadeA(), z1, z2) * cascadeResponse(unit.cascadeB(), z1, z2);
        // The effect's high-pass is the all-pass of the same poles minus the low-pass.
        if (unit.subtracts())
            h = cascadeResponse(unit.cascadeC(), z1, z2) - h;
        // Adding decibels multiplies the magnitudes, as if the resonance section followed the
        // filter.
        out[static_cast<size_t>(i)] = toDb(DSP::complexAbs(h)) + resonanceDb(frequency, resonance, width, f);
    }
}

CPlotDisplay::CurveTarget CPlotDisplay::targetOf(int curve) const noexcept
{
    const bool lowPass = (curve & 1) == 0;
    const double set = plainOf(lowPass ? kLowPassFrequency : kHighPassFrequency, 1000.0f);
    if (curve < 2)
        return {lowPass, set};
    const int slot = curve - 2;
    // With its strength at zero a modulated curve takes the set frequency and coincides with curve
    // 0 or 1. Curve 4, for example, is low-pass with slot 2.
    if (!modShown_[slot].load(std::memory_order_relaxed))
        return {lowPass, set};
    return {lowPass, modFrequency_[slot].load(std::memory_order_relaxed)};
}

void CPlotDisplay::updateCurves()
{
    if (!parameter(kLowPassFrequency) || !parameter(kHighPassFrequency))
        return;
    for (int k = 0; k < kCurveCount; ++k) {
        // The mark is cleared before the inputs are read, so a change arriving during the
        // computation marks the curve again for the next draw.
        if (!curveDirty_[k].exchange(false, std::memory_order_relaxed))
            continue;
        const CurveTarget target = targetOf(k);
        const int side = target.lowPass ? 0 : 1;
        // Adding side works because each high-pass role directly follows its low-pass counterpart.
        // The slope value is rounded to an index: 2.6 becomes 3, which is 48 dB.
        computeCurve(target.lowPass, target.frequency, plainOf(kLowPassResonance + side, 0.0f),
                     plainOf(kLowPassWidth + side, 1.0f),
                     static_cast<int>(std::lround(plainOf(kLowPassSlope + side, 4.0f))), curves_[k]);
    }
}

void CPlotDisplay::drawCurve(CDrawContext* context, const double* a, const double* b, const CColor& color)
{
    const double h = plotRect_.height();
    for (int i = 0; i < pointCount_; ++i) {
        // Given two curves, their dB values are summed, which is the response of both filters in
        // series. A value of kTopDb lies on the upper edge and kTopDb − kRangeDb on the lower;
        // what lies beyond is cut off by the clip set in draw.
        const double db = b ? a[i] + b[i] : a[i];
        points_[static_cast<size_t>(i)] = CPoint(plotRect_.left + 2.0 * i, plotRect_.top + (kTopDb - db) / kRangeDb * h);
    }
    context->setFrameColor(color);
    context->drawPolygon(points_.data(), pointCount_, kDrawStroked, false);
}

void CPlotDisplay::draw(CDrawContext* context)
{
    storeDirty(false);
    if (!context)
        return;
    const float rate = getSampleRate();
    if (rate > 0.0f && rate != analyserRate_) {
        analyserRate_ = rate;
        analyser_.setSampleRate(rate);
    }
    analyser_.drawGrid(context, &plotRect_, false);
    // A pass may draw the plot in several rectangles: the spectrum moves on at its first.
    if (std::exchange(spectrumDue_, false))
        analyser_.advance();
    analyser_.drawShown(context, &plotRect_);
    // Without both frequency parameters the grid and spectrum still appear, but no curves.
    if (!parameter(kLowPassFrequency) || !parameter(kHighPassFrequency) || pointCount_ < 2)
        return;
    updateCurves();

    const CRect savedClip = context->getSurfaceClip();
    CRect clip = plotRect_;
    // Limiting the plot's rectangle to the context's clip keeps a partial redraw inside its area.
    // The saved clip has to be restored at the end, or later views would draw with this one.
    clip.bound(context->getClipRect());
    context->setClipRect(clip);
    context->setLineWidth(2.0);
    const bool separate = parameter(kFilterMode) && parameter(kFilterMode)->value() >= 0.5f;
    // Later strokes cover earlier ones, so the set curves go last, above the modulated ones.
    if (separate) {
        drawCurve(context, curve(0), nullptr, kColorFaint);
        drawCurve(context, curve(1), nullptr, kColorFaint);
        if (isModulationShown(0))
            drawCurve(context, curve(2), nullptr, kColorModA);
        if (isModulationShown(1))
            drawCurve(context, curve(3), nullptr, kColorModA);
        if (isModulationShown(2))
            drawCurve(context, curve(4), nullptr, kColorModB);
        if (isModulationShown(3))
            drawCurve(context, curve(5), nullptr, kColorModB);
        drawCurve(context, curve(0), nullptr, kColorCurve);
        drawCurve(context, curve(1), nullptr, kColorCurve);
    } else {
        // No visibility check is needed here: an unmodulated side contributes its set curve. If
        // just the low-pass is modulated, curve 2 moves and curve 3 equals curve 1; with neither,
        // the sum lies under the main curve.
        drawCurve(context, curve(2), curve(3), kColorModA);
        drawCurve(context, curve(4), curve(5), kColorModB);
        drawCurve(context, curve(0), curve(1), kColorCurve);
    }
    context->restoreSurfaceClip(savedClip);
}

} // namespace Velmo
