/*
 * Turns pairs of linear amplitudes into two segmented bars with a held peak. Each pass runs
 * through a follower, is converted to dB, updates the peak hold and is published for drawing,
 * which maps level and peak to segment numbers on one shared scale. Redraw requests go through the
 * containing display, which decides what part of the bar needs marking.
 */
#include "editor/display/LineVUBar.h"

#include "editor/display/MultiDisplay.h"

#include "velmo/drawing/ColorRoutines.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/views/TickCount.h"

#include "dsp/Decibels.h"

#include <algorithm>
#include <cmath>

namespace Velmo {

namespace {

constexpr float kDenormalGuard = 1e-19f;
constexpr float kFloorDb = -100.0f;
constexpr float kFallDbPerStep = 2.0f;
constexpr CColor kSegmentRed{200, 50, 50, 200};

} // namespace

// A width of 20 gives trunc(10 − 1.1) = 8, so the bars span 0 to 8 and 11 to 19, with a gap
// between them.
CLineVUBar::CLineVUBar(const CRect& size, CView* parent) : CView(size)
{
    const double half = std::trunc(size.width() * 0.5 - 1.1);
    bars_[0].rect = CRect(size.left, size.top, size.left + half, size.bottom);
    bars_[1].rect = CRect(size.right - 1.0 - half, size.top, size.right - 1.0, size.bottom);
    setParentView(parent);
    setFrameOf(parent);
}

void CLineVUBar::setDirty(bool dirty)
{
    storeDirty(dirty);
    if (dirty)
        CMultiDisplay::markChildDirty(this);
}

int CLineVUBar::segmentCount(double height) noexcept
{
    return std::max(0, static_cast<int>(std::floor(height * 0.5)));
}

// With 63 segments one covers 55 / 63 ≈ 0.87 dB: 0 dB gives floor(63 − 8.02) − 1 = 53 and +7 dB
// gives 62, the top one. Levels below the scale, kNoLevel included, clamp to −1 and light nothing.
int CLineVUBar::topSegment(float db, int segments) noexcept
{
    if (segments <= 0)
        return -1;
    const double perSegment = (kTopDb - kBottomDb) / segments;
    const double index = std::floor(segments - (kTopDb - db) / perSegment) - 1.0;
    return static_cast<int>(std::clamp(index, -1.0, static_cast<double>(segments)));
}

void CLineVUBar::follow(Bar& bar, uint32_t now) noexcept
{
    const float level = static_cast<float>(DSP::dbFromGain(bar.follower));
    if (level >= bar.heldPeak) {
        bar.heldPeak = level;
        bar.holdStart = now;
        bar.falling = false;
    } else if (bar.falling || now - bar.holdStart > kHoldMs) {
        // When the hold runs out, holdStart changes meaning and becomes the time base of the fall.
        // Restarting it here keeps the hold time itself from counting as falling time.
        if (!bar.falling) {
            bar.holdStart = now;
            bar.falling = true;
        }
        const float steps = elapsedFrames(&bar.holdStart);
        if (bar.heldPeak > kFloorDb)
            bar.heldPeak = std::max(kFloorDb, bar.heldPeak - kFallDbPerStep * steps);
    }
    bar.level.store(level, std::memory_order_relaxed);
    bar.peak.store(bar.heldPeak, std::memory_order_relaxed);
}

void CLineVUBar::setLevels(float left, float right) noexcept
{
    const uint32_t now = tickCount();
    const float inputs[2] = {left, right};
    for (int i = 0; i < 2; ++i) {
        Bar& bar = bars_[i];
        const float in = std::isfinite(inputs[i]) ? std::fabs(inputs[i]) : 0.0f;
        // With the initial factors a rise is taken over at once, while a fall covers 1% of the
        // distance per pass: from 1.0 with silent input to 0.99. The guard makes silence settle
        // near 1e-17 instead of decaying into denormals.
        bar.follower += (in > bar.follower ? rise_ : fall_) * (in - bar.follower) + kDenormalGuard;
        follow(bar, now);
    }
    setDirty(true);
}

void CLineVUBar::reset() noexcept
{
    for (Bar& bar : bars_) {
        bar.follower = 0.0f;
        bar.heldPeak = kNoPeak;
        bar.falling = false;
        bar.level.store(kNoLevel, std::memory_order_relaxed);
        bar.peak.store(kNoPeak, std::memory_order_relaxed);
    }
    setDirty(true);
}

void CLineVUBar::drawBar(CDrawContext* context, const Bar& bar)
{
    const CRect& r = bar.rect;
    const int n = segmentCount(r.height());
    const int lit = topSegment(bar.level.load(std::memory_order_relaxed), n);
    const int held = topSegment(bar.peak.load(std::memory_order_relaxed), n);
    const int zero = topSegment(0.0f, n);
    const bool over = lit > zero || held > zero;
    const double x1 = std::floor(r.left) + 0.5;
    const double x2 = std::floor(r.right) + 0.5;
    double y = std::floor(r.top) + 0.5;
    context->setLineWidth(0.75);
    // Rows run from the top down while the index counts down, so segment 0 is the lowest. An unlit
    // 0 dB segment keeps its own colour as a scale mark.
    for (int i = n - 1; i >= 0; --i, y += 2.0) {
        if (i > lit && i != held)
            context->setFrameColor(i == zero ? kColorPanel120 : kColorPanel60);
        else
            context->setFrameColor(i > zero && over ? kSegmentRed : kColorPanel200);
        context->drawLine(CPoint(x1, y), CPoint(x2, y));
    }
}

void CLineVUBar::draw(CDrawContext* context)
{
    if (context) {
        drawBar(context, bars_[0]);
        drawBar(context, bars_[1]);
    }
    storeDirty(false);
}

} // namespace Velmo
