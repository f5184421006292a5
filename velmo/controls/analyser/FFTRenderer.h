#pragma once

#include "velmo/controls/analyser/AnalyserEngine.h"
#include "velmo/controls/analyser/DataStreamCallback.h"
#include "velmo/views/BaseObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmo {

class CBitmap;
class CView;

// The spectrum behind the response plot: the reader of the display feed adds the samples
// of every processed block (addSamples), the plot draws a cached grid of frequency and
// level lines with frequency labels (drawGrid) and the smoothed spectrum over it
// (drawSpectrum), on a logarithmic axis from the minimum to the maximum frequency and from
// −90 dB (bottom) to 0 dB (top).
class CFFTRenderer : public CDataStreamCallback {
public:
    // Grid option bits.
    static constexpr int32_t kLevelLines = 2;
    static constexpr int32_t kFrequencyLabels = 8;
    static constexpr double kLabelStrip = 12.0;

    CFFTRenderer(int minimumFrequency, int maximumFrequency);
    ~CFFTRenderer() override;
    CFFTRenderer(const CFFTRenderer&) = delete;
    CFFTRenderer& operator=(const CFFTRenderer&) = delete;

    void drawCurve(CDrawContext* context, const float* levels, int count, int n, const CRect& rect, bool filled,
                   const CColor& lineColor, const CColor& fillColor) override;
    bool processPending() override;

    void setSampleRate(float sampleRate) noexcept { analysis_.setSampleRate(sampleRate); }
    void setPeakDisplay(bool on);
    // The feeding thread; never waits. `notify` (may be null) is marked dirty when a block is
    // handed over.
    void addSamples(const float* left, const float* right, int count, CView* notify) noexcept;
    // The grid for the plot rectangle and the label strip below it; rebuilt on the first
    // call, on force, and whenever the plot's size or the background under it changed.
    void drawGrid(CDrawContext* context, const CRect* rect, bool force);
    void drawSpectrum(CDrawContext* context, const CRect* rect);
    float frequencyAtPosition(float x, float width) const noexcept { return analysis_.frequencyAtPosition(x, width); }
    void capturePeaks() noexcept { analysis_.capturePeaks(); }
    void reset() noexcept { analysis_.reset(); }

    CAnalyserEngine& analysis() noexcept { return analysis_; }
    int32_t gridRebuilds() const noexcept { return gridRebuilds_; }

private:
    void rebuildGrid(CDrawContext* context, const CRect& gridRect, double w, double h);
    double gridX(float frequency, double w) const noexcept;

    CAnalyserEngine analysis_;
    int32_t gridOptions_ = kLevelLines | kFrequencyLabels;
    CColor curveLine_ = kColorPanel200;
    CColor curveFill_ = kColorPanel60;
    CColor fineLine_ = kColorPanel20;
    CColor mainLine_ = kColorPanel60;
    CColor labelColor_ = kColorPanel200;
    bool peakDisplay_ = true;
    Retained<CBitmap> gridCache_;
    bool redrawGrid_ = true;
    CRect cachedRect_;
    uint64_t cachedBackground_ = 0;
    int32_t gridRebuilds_ = 0;
};

// The grid's vertical lines, left to right: five fine lines in each gap between the main
// frequencies 25, 50, 125 … 16000 Hz, then the main line itself.
struct AnalyserGridLine {
    float frequency;
    bool main;
};
std::vector<AnalyserGridLine> analyserGridLines();
// "1 kHz" from 1000 Hz up, "500 Hz" below.
std::string analyserLabel(float frequency);

} // namespace Velmo
