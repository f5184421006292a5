/*
 * Draws a live spectrum over a cached grid of frequency and level lines. Samples enter through
 * addSamples on the feeding thread and go straight to analysis_, which makes the handover between
 * the threads; processing and drawing belong to the GUI thread. drawGrid belongs before
 * drawSpectrum in a pass, because it takes the pixels already on the surface as the grid's
 * background, and a curve drawn first would count as part of it. drawSpectrum moves the analysis
 * on by one step, then passes the shown and peak levels to drawCurve.
 */
#include "velmo/controls/analyser/FFTRenderer.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/views/View.h"

#include "canvas/VelmoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velmo {
namespace {

constexpr float kMainFrequencies[] = {25, 50, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
constexpr float kLevelLinesDb[] = {-12, -24, -36, -48, -60, -72, -84};
// Five lines cut a gap into six equal parts, so the 6 in analyserGridLines is this count plus one
// and has to change with it.
constexpr int kFineLinesPerGap = 5;
constexpr double kTitleFontSize = 24.0;
constexpr double kLabelFontSize = 8.0;
constexpr double kFillProfile = 0.7;
// Share of the fill colour's alpha left at the bottom edge: an alpha of 100 ends at 20.
constexpr double kFillFade = 0.2;

agg::rgba8 toAgg(const CColor& c)
{
    return agg::rgba8(c.red, c.green, c.blue, c.alpha);
}

// FNV-1a over the pixels under a rectangle of the surface (corners as given, clipped).
uint64_t regionHash(VelmoCanvas* canvas, const CRect& r)
{
    // 0 is also the initial cachedBackground_, so a missing canvas at the start does not count as
    // a changed background.
    if (!canvas)
        return 0;
    const agg::rendering_buffer buffer = canvas->attachedBuffer();
    // Clipping keeps the reads inside the buffer; for a rectangle wholly outside it the loops read
    // nothing and the hash keeps its start value.
    const int x1 = std::max(0, static_cast<int>(r.left));
    const int y1 = std::max(0, static_cast<int>(r.top));
    const int x2 = std::min(static_cast<int>(buffer.width()), static_cast<int>(r.right));
    const int y2 = std::min(static_cast<int>(buffer.height()), static_cast<int>(r.bottom));
    uint64_t hash = 1469598103934665603ull;
    for (int y = y1; y < y2; ++y) {
        const uint8_t* row = buffer.row_ptr(y) + x1 * 4;
        for (int i = 0; i < (x2 - x1) * 4; ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace

std::vector<AnalyserGridLine> analyserGridLines()
{
    std::vector<AnalyserGridLine> lines;
    // The first main frequency is its own predecessor, so its gap is 0 and no fine line comes
    // before 25 Hz. Between 25 and 50 the fine lines fall at 25 + s * 25 / 6: about 29.2, 33.3,
    // 37.5, 41.7 and 45.8. They are evenly spaced in Hz, so they crowd together towards the right
    // of the logarithmic axis.
    float previous = kMainFrequencies[0];
    for (const float main : kMainFrequencies) {
        const auto gap = static_cast<int>(main - previous);
        if (gap > 0)
            for (int s = 1; s <= kFineLinesPerGap; ++s)
                lines.push_back({previous + static_cast<float>(s * gap) / 6.0f, false});
        previous = main;
        lines.push_back({main, true});
    }
    return lines;
}

std::string analyserLabel(float frequency)
{
    char label[32];
    if (frequency >= 1000.0f)
        std::snprintf(label, sizeof label, "%.0f kHz", frequency / 1000.0f);
    else
        std::snprintf(label, sizeof label, "%.0f Hz", frequency);
    return label;
}

CFFTRenderer::CFFTRenderer(int minimumFrequency, int maximumFrequency)
    : analysis_(static_cast<float>(minimumFrequency), static_cast<float>(maximumFrequency))
{
}

// Here, where the cached grid's class is known.
CFFTRenderer::~CFFTRenderer() = default;

void CFFTRenderer::setPeakDisplay(bool on)
{
    peakDisplay_ = on;
    analysis_.capturePeaks();
}

void CFFTRenderer::addSamples(const float* left, const float* right, int count, CView* notify) noexcept
{
    // The engine answers true when a block was handed over, so a block still filling or dropped
    // causes no redraw.
    if (analysis_.addSamples(left, right, count) && notify)
        notify->setDirty(true);
}

bool CFFTRenderer::processPending()
{
    return analysis_.processPending();
}

// Smoothing runs even when no new block came, so the curve keeps falling between blocks. A call
// counts as one drawing's time: calling this twice in a pass would make the levels fall faster.
void CFFTRenderer::advance()
{
    processPending();
    analysis_.smooth();
    if (peakDisplay_)
        analysis_.updatePeaks();
}

void CFFTRenderer::drawSpectrum(CDrawContext* context, const CRect* rect)
{
    advance();
    drawShown(context, rect);
}

// Draws without moving the analysis on, so repeating it gives the same curve. The peaks go on top
// as a thinner, unfilled line.
void CFFTRenderer::drawShown(CDrawContext* context, const CRect* rect)
{
    if (!context || !rect)
        return;
    context->setLineWidth(1.0);
    drawCurve(context, analysis_.shownLevels(), CAnalyserEngine::kSize / 2, CAnalyserEngine::kSize, *rect, true,
              curveLine_, curveFill_);
    if (peakDisplay_) {
        context->setLineWidth(0.5);
        drawCurve(context, analysis_.peakLevels(), analysis_.peakBinCount(), CAnalyserEngine::kSize, *rect, false,
                  curveLine_, curveFill_);
    }
}

// Builds the outline from pixel centres, at most one point per column. The canvas works in surface
// coordinates, so the context's offset is added by hand to each point.
void CFFTRenderer::drawCurve(CDrawContext* context, const float* levels, int count, int /*n*/, const CRect& rect,
                             bool filled, const CColor& lineColor, const CColor& fillColor)
{
    VelmoCanvas* canvas = context ? context->getCanvas() : nullptr;
    const auto width = static_cast<int>(rect.right - rect.left);
    if (!canvas || width <= 0)
        return;
    const auto height = static_cast<float>(rect.bottom - rect.top);
    const double ox = context->getOffset().x;
    const double oy = context->getOffset().y;
    canvas->resetPath();
    canvas->moveTo(rect.left + ox, rect.bottom + oy);
    // 0 dB lies on the top edge and -90 dB on the bottom. In a rectangle from 0 to 100 without
    // offset, -45 dB gives 100 - 0.5 * 100 = 50, drawn at 50.5.
    auto rowAt = [&](int x) {
        const float v = analysis_.levelAtColumn(levels, count, x, width);
        return std::floor(rect.bottom - ((v + 90.0f) / 90.0f) * height + oy) + 0.5;
    };
    // Inner points of a level run lie on the line between its ends: leaving them out
    // keeps the outline (and every pixel) and spares the rasterizer.
    double previous = 0.0;
    double y = rowAt(0);
    for (int x = 0; x < width; ++x) {
        const double next = x + 1 < width ? rowAt(x + 1) : 0.0;
        // A column stays when its row differs from either neighbour: rows 5.5, 5.5, 5.5, 7.5 keep
        // the first, third and fourth. The end columns stay in any case, so the 0.0 used for their
        // absent neighbours decides nothing.
        if (x == 0 || x + 1 == width || y != previous || y != next)
            canvas->lineTo(std::floor(x + rect.left + ox) + 0.5, y);
        previous = y;
        y = next;
    }
    if (filled) {
        canvas->lineTo(rect.right + ox, rect.bottom + oy);
        canvas->lineTo(rect.left + ox, rect.bottom + oy);
        canvas->closePolygon();
    }
    context->setFrameColor(lineColor);
    CColor faded = fillColor;
    faded.alpha = static_cast<uint8_t>(static_cast<int>(fillColor.alpha * kFillFade));
    canvas->fillGradient(0.0, rect.top + oy, 0.0, rect.bottom + oy, toAgg(fillColor), toAgg(faded), kFillProfile);
    canvas->drawPath(filled ? 2 : 1);
    canvas->resetPath();
}

// Maps a frequency to a pixel centre, with the minimum frequency at 0.5. Frequencies above the
// maximum are held at the right-hand end, so their lines share one column. The maximum must lie
// above the minimum, since their distance is the divisor.
double CFFTRenderer::gridX(float frequency, double w) const noexcept
{
    const float lowest = frequencyScale(analysis_.minimumFrequency());
    const float span = frequencyScale(analysis_.maximumFrequency()) - lowest;
    const float f = std::min(frequency, analysis_.maximumFrequency());
    return std::floor((frequencyScale(f) - lowest) * ((w - 1.0) / span)) + 0.5;
}

void CFFTRenderer::drawGrid(CDrawContext* context, const CRect* rect, bool force)
{
    if (!context || !rect)
        return;
    // force is remembered before the size check, so a request made while the plot is empty is
    // carried out once it has a size.
    redrawGrid_ = redrawGrid_ || force;
    const double w = rect->right - rect->left;
    const double h = rect->bottom - rect->top;
    const CRect gridRect(rect->left, rect->top, rect->right, rect->bottom + kLabelStrip);
    if (static_cast<int>(w) <= 0 || static_cast<int>(h) <= 0)
        return;
    // The same area twice: gridRect in the context's coordinates for comparing and drawing,
    // surfaceRect with the offset added for reading pixels.
    CRect surfaceRect = gridRect;
    surfaceRect.offset(context->getOffset());
    if (!(gridRect == cachedRect_))
        redrawGrid_ = true;
    // The background is compared only when all of it was drawn afresh for this pass: a
    // partial redraw leaves older pixels around the clip.
    const CRect clip = context->getClipRect();
    const bool wholeGridDrawn = clip.left <= gridRect.left && clip.top <= gridRect.top &&
                                clip.right >= gridRect.right && clip.bottom >= gridRect.bottom;
    uint64_t background = cachedBackground_;
    // A pending rebuild takes the hash even in a partial pass, because the bitmap is about to copy
    // these same pixels and the stored hash must describe them. It has to be read before the grid
    // is drawn over them.
    if (wholeGridDrawn || redrawGrid_) {
        background = regionHash(context->getCanvas(), surfaceRect);
        if (background != cachedBackground_)
            redrawGrid_ = true;
    }
    if (redrawGrid_) {
        rebuildGrid(context, surfaceRect, w, h);
        cachedRect_ = gridRect;
        cachedBackground_ = background;
    }
    if (gridCache_)
        gridCache_->draw(context, gridRect, CPoint(0.0, 0.0));
}

void CFFTRenderer::rebuildGrid(CDrawContext* context, const CRect& surfaceRect, double w, double h)
{
    if (!gridCache_)
        gridCache_ = makeRetained<CBitmap>();
    gridCache_->createOffscreen(static_cast<int32_t>(w), static_cast<int32_t>(h + kLabelStrip));
    // The background becomes part of the bitmap, so later passes restore background and lines with
    // one draw.
    gridCache_->copyFrom(context, surfaceRect, CPoint(0.0, 0.0));
    CDrawContext* grid = gridCache_->getDrawContext();
    VelmoCanvas* canvas = grid ? grid->getCanvas() : nullptr;
    // Leaving here keeps redrawGrid_ set, so the next drawGrid tries again.
    if (!canvas)
        return;
    ++gridRebuilds_;
    grid->setFont(standardFont(), kTitleFontSize, CFontDesc::kRegular);
    grid->setFontColor(labelColor_);
    grid->setLineWidth(1.0);
    grid->setFrameColor(fineLine_);
    grid->drawRectangle(CRect(0.0, 0.0, w, h), kDrawStroked);
    grid->setLineWidth(1.0);
    grid->setFontColor(labelColor_);
    grid->setFont(standardFont(), kLabelFontSize, CFontDesc::kRegular);

    for (const AnalyserGridLine& line : analyserGridLines()) {
        const double x = gridX(line.frequency, w);
        canvas->lineColor(toAgg(line.main ? mainLine_ : fineLine_));
        canvas->line(x, 0.0, x, h);
        if (!line.main || (gridOptions_ & kFrequencyLabels) == 0)
            continue;
        const std::string label = analyserLabel(line.frequency);
        const auto half = static_cast<int>(grid->getStringWidth(label.c_str()) * 0.5);
        double left = x - half;
        double right = x + half;
        // A label that sticks out is pushed back inside at its full width. With x = 5.5 and half =
        // 10 it spans -4.5 to 15.5 and moves to 0 to 20.
        if (left < 0.0) {
            right -= left;
            left = 0.0;
        } else if (right > w) {
            left -= right - w;
            right = w;
        }
        grid->drawString(label.c_str(), CRect(left, h, right, h + kLabelStrip), true, kCenterText);
    }
    if (gridOptions_ & kLevelLines) {
        canvas->lineColor(toAgg(fineLine_));
        for (const float level : kLevelLinesDb) {
            // With h = 101, -12 dB gives 78 / 90 * 100, about 86.7, and so the row at 14.5.
            const double offset = ((level + 90.0) / 90.0) * (h - 1.0);
            const double y = std::floor(h - offset) + 0.5;
            canvas->line(0.0, y, w, y);
        }
    }
    redrawGrid_ = false;
}

} // namespace Velmo
