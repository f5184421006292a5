#pragma once

#include "dravo/views/Velmo_Animation.h"

#include "velmo/views/View.h"

namespace Dravo {

class CUpdateNotification;

// A spinning ring of sixteen coloured arcs (red outside to yellow inside) whose arcs
// grow with the download's progress. The drawn progress eases a tenth of the way towards
// the reported one on each frame pass (stepAnimation); the ring redraws itself on every
// pass while visible.
class CProgressMeter : public Velmo::CView {
public:
    static constexpr int32_t kSpinMs = 32000;
    static constexpr int kRings = 16;

    CProgressMeter(const Velmo::CRect& size, CUpdateNotification* notification);
    ~CProgressMeter() override;

    void draw(Velmo::CDrawContext* context) override;
    void stepAnimation() override;
    int32_t mouseMoved(const Velmo::CPoint& where, int32_t buttons) override;

    // A new target (0 to 1): redraws, and sets the spin going again once it has run out.
    // Kept while the meter is hidden.
    void follow(float target);

    float shownProgress() const noexcept { return shown_; }
    float targetProgress() const noexcept { return target_; }
    Velmo::Velmo_Animation& spin() noexcept { return spin_; }

private:
    CUpdateNotification* notification_;
    Velmo::Velmo_Animation spin_;
    float shown_ = 0.0f;
    float target_ = 0.0f;
    float spinShown_ = 0.0f;
};

} // namespace Dravo
