#pragma once

#include "velmo/views/View.h"

#include <atomic>
#include <cstdint>

namespace Velmo {

// A level meter of the display area: two vertical bars side by side, each a stack of
// short horizontal segments lit from the bottom up to the level on a scale of −48 to
// +7 dB, with one segment marking the held peak and the segments above 0 dB red.
//
// Threads: setLevels (once per feed pass) and reset run when the display area's timer
// reads the effect's feed; they keep the followers and peak holds to themselves and
// publish the level and the peak of each bar as atomics that draw reads.
class CLineVUBar : public CView {
public:
    static constexpr float kTopDb = 7.0f;
    static constexpr float kBottomDb = -48.0f;
    static constexpr float kNoLevel = -1111.0f;
    static constexpr float kNoPeak = -11111.0f;
    static constexpr uint32_t kHoldMs = 1000;

    CLineVUBar(const CRect& size, CView* parent);

    void draw(CDrawContext* context) override;
    // Forwards to the parent: the bar is redrawn with its container.
    void setDirty(bool dirty = true) override;

    // Linear amplitudes of the two bars.
    void setLevels(float left, float right) noexcept;
    // No level, no peak, followers at rest.
    void reset() noexcept;

    float level(int bar) const noexcept { return bars_[bar & 1].level.load(std::memory_order_relaxed); }
    float peak(int bar) const noexcept { return bars_[bar & 1].peak.load(std::memory_order_relaxed); }
    const CRect& barRect(int bar) const noexcept { return bars_[bar & 1].rect; }

    // Segments of a bar `height` pixels high: one every 2 pixels.
    static int segmentCount(double height) noexcept;
    // The topmost segment a level in dB lights (segment i is lit when i is at most this),
    // −1 for none: floor(N − (7 − dB) / dbPerSegment) − 1.
    static int topSegment(float db, int segments) noexcept;

private:
    struct Bar {
        CRect rect;
        std::atomic<float> level{kNoLevel};
        std::atomic<float> peak{kNoPeak};
        // Audio thread only.
        float follower = 0.0f;
        float heldPeak = kNoPeak;
        uint32_t holdStart = 0;
        bool falling = false;
    };

    // The follower's level in dB and the peak hold, published for draw.
    static void follow(Bar& bar, uint32_t now) noexcept;
    static void drawBar(CDrawContext* context, const Bar& bar);

    float rise_ = 1.0f;
    float fall_ = 0.01f;
    Bar bars_[2];
};

} // namespace Velmo
