#pragma once

#include "editor/display/Velmo_AttachedWindow.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Velmo {

// The "Limiter" page: mini dials for the limiter's release, bypass and output gain and
// the effect's global limiter switch, and the gain reduction as a horizontal bar on a
// 0 to −24 dB scale that shows more reduction at once and recovers by 1 % of the
// difference per feed pass. A gain at or above 1 is no reduction.
//
// setGainReduction is the display feed's entry (the display area's timer); the follower's state is a
// single atomic the drawing reads.
class CLimiterWindow : public Velmo_AttachedWindow {
public:
    static constexpr int kParameterSlots = 4;

    struct Parameters {
        Orvek::ParameterProperty* release = nullptr;       // "LimitRelease"
        Orvek::ParameterProperty* bypass = nullptr;        // "LimiterBypass"
        Orvek::ParameterProperty* outputGain = nullptr;    // "LimiterOutGain"
        Orvek::ParameterProperty* globalLimiter = nullptr; // "GLOBAL.LIMITER"

        // Record order: the order of the dials.
        std::array<Orvek::ParameterProperty*, kParameterSlots> bySlot() const noexcept
        {
            return {release, bypass, outputGain, globalLimiter};
        }
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        Parameters parameters;
    };

    static constexpr CColor kWindowColor{63, 63, 60, 255};
    static constexpr float kRise = 0.01f;
    static constexpr float kFall = 1.0f;
    static constexpr float kScaleDb = 24.0f;

    explicit CLimiterWindow(const CInfo& record);
    CLimiterWindow(const CLimiterWindow& other);

    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;

    // Display feed: the limiter's current linear gain.
    void setGainReduction(float gain) noexcept;
    // An open page shows a bar that moved.
    void applyDisplayValues() override;
    // The follower's state: a linear gain, 1.0 meaning no reduction.
    float displayedGain() const noexcept { return state_.load(std::memory_order_relaxed); }
    // The part of the bar the reduction fills, 0 .. 1.
    float reductionFraction() const noexcept;
    const CRect& meterRect() const noexcept { return meterRect_; }
    // The reduction bar of 100 × 5 pixels inside the meter rectangle.
    CRect barRect() const noexcept;

private:
    void buildDials(const CInfo& record);
    void drawScale(CDrawContext* context, const CRect& bar);

    CRect meterRect_;
    std::atomic<float> state_{1.0f};
    float markedFraction_ = 0.0f;
};

} // namespace Velmo
