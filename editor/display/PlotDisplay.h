#pragma once

#include "velmo/controls/analyser/FFTRenderer.h"

#include "velmo/drawing/Color.h"
#include "velmo/views/ParameterSubscription.h"
#include "velmo/views/View.h"

#include "orvek/ParameterChangeListener.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class FilterChannel;

namespace Orvek {
class ParameterProperty;
}

namespace Velmo {

// The frequency response of the effect's low-pass and high-pass filters with their
// resonance peaks, over the spectrum analyser: two curves (filter mode on) or one
// combined curve, and fainter curves at the cut-offs the envelope follower and the LFO
// move the filters to. Responses are computed with the effect's own filter unit at
// 44.1 kHz and recomputed only when a parameter or a pushed frequency changes them.
//
// Threads: addAnalyserSamples and setModulatedFrequencies(2) run when the display area
// reads the effect's feed and only store atomics and dirty marks; parameterChanged may run on
// any thread and does the same; drawing (where curves are computed) is the GUI thread's.
class CPlotDisplay : public CView, public Orvek::ParameterChangeListener {
public:
    // Roles of the parameter block, in the order the display area passes them.
    enum Role : int {
        kLowPassFrequency,
        kHighPassFrequency,
        kLowPassSlope,
        kHighPassSlope,
        kLowPassResonance,
        kHighPassResonance,
        kLowPassWidth,
        kHighPassWidth,
        kFilterMode,
        kLowPassEnvelope,
        kHighPassEnvelope,
        kLowPassLfo,
        kHighPassLfo,
        kSpare,
        kParameterCount
    };
    static constexpr int kCurveCount = 6;
    static constexpr double kTopDb = 20.0;
    static constexpr double kRangeDb = 59.0;
    static constexpr double kFloorDb = -200.0;
    static constexpr double kSampleRate = 44100.0;
    // Pushed cut-offs closer than this to the stored ones cause no work.
    static constexpr float kFrequencyTolerance = 0.5f;

    static constexpr CColor kColorModA{97, 152, 25, 80};
    static constexpr CColor kColorModB{162, 91, 25, 80};
    static constexpr CColor kColorFaint{162, 152, 43, 30};

    // `parameters` holds up to kParameterCount pointers (null entries allowed).
    CPlotDisplay(const CRect& size, Orvek::ParameterProperty* const* parameters, int count);
    ~CPlotDisplay() override;
    CPlotDisplay(const CPlotDisplay&) = delete;
    CPlotDisplay& operator=(const CPlotDisplay&) = delete;

    void draw(CDrawContext* context) override;
    // Forwards to the parent: the plot is redrawn with its container.
    void setDirty(bool dirty = true) override;
    void stepAnimation() override;

    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // The display area's feed reading.
    void addAnalyserSamples(const float* left, const float* right, int count) noexcept;
    void setModulatedFrequencies(float lowPass, float highPass) noexcept;
    void setModulatedFrequencies2(float lowPass, float highPass) noexcept;
    // The effect's reset, as the feed passes it on.
    void resetAnalyser() noexcept { analyser_.reset(); }

    const CRect& plotRect() const noexcept { return plotRect_; }
    int pointCount() const noexcept { return pointCount_; }
    double pointFrequency(int i) const noexcept { return frequencies_[static_cast<size_t>(i)]; }
    // Recomputes dirty curves (GUI thread); curve k's response in dB per point.
    void updateCurves();
    const double* curve(int k) const noexcept { return curves_[k].data(); }
    float modulatedFrequency(int k) const noexcept { return modFrequency_[k & 3].load(std::memory_order_relaxed); }
    bool isModulationShown(int k) const noexcept { return modShown_[k & 3].load(std::memory_order_relaxed); }
    CFFTRenderer& analyser() noexcept { return analyser_; }

    // 12, 24, 48 or 96 dB per octave for a slope index, clamped to 1..4.
    static int32_t slopeForIndex(int index) noexcept;
    // The resonance peak's response in dB at `frequency`.
    static double resonanceDb(double cutoff, double resonance, double width, double frequency) noexcept;

private:
    struct CurveTarget {
        bool lowPass;
        double frequency;
    };

    Orvek::ParameterProperty* parameter(int role) const noexcept { return parameters_[role]; }
    float plainOf(int role, float fallback) const noexcept;
    void markCurves(bool lowPass) noexcept;
    void pushFrequency(int slot, float frequency, int curve) noexcept;
    CurveTarget targetOf(int curve) const noexcept;
    void computeCurve(bool lowPass, double frequency, double resonance, double width, int slopeIndex,
                      std::vector<double>& out);
    void drawCurve(CDrawContext* context, const double* a, const double* b, const CColor& color);

    CFFTRenderer analyser_;
    std::unique_ptr<FilterChannel> lowPassUnit_;
    std::unique_ptr<FilterChannel> highPassUnit_;
    Orvek::ParameterProperty* parameters_[kParameterCount] = {};
    std::vector<ParameterSubscription> watched_;
    CRect plotRect_;
    int pointCount_;
    std::vector<double> frequencies_;
    std::vector<double> curves_[kCurveCount];
    std::vector<CPoint> points_;
    std::atomic<bool> curveDirty_[kCurveCount];
    // lpModFreq, hpModFreq (envelope), lpModFreq2, hpModFreq2 (LFO).
    std::atomic<float> modFrequency_[4];
    // Shown switches of the envelope- and LFO-moved curves: LP env, HP env, LP LFO, HP LFO.
    std::atomic<bool> modShown_[4];
    float analyserRate_ = 0.0f;
    // Set by each frame pass; the pass's first drawing of the plot moves the spectrum on.
    bool spectrumDue_ = true;
};

} // namespace Velmo
