#pragma once

#include "dravo/views/Velmo_Animation.h"

#include "velmo/views/View.h"

namespace Dravo {

class CUpdateNotification;

// A small pulsing box "Update / available"; a click opens the offer. It breathes (its
// outline eases in and out) at rest and lights up while the mouse is over it. Its clocks
// are read once per frame pass (stepAnimation) and it redraws on every pass while visible.
class CUpdateInfoIcon : public Velmo::CView {
public:
    static constexpr int32_t kPulseMs = 2000;
    static constexpr int32_t kBreatheMs = 500;
    static constexpr const char* kText = "Update\navailable";

    // The pulse starts now.
    CUpdateInfoIcon(const Velmo::CRect& size, CUpdateNotification* notification);
    ~CUpdateInfoIcon() override;

    void draw(Velmo::CDrawContext* context) override;
    void stepAnimation() override;
    int32_t mouseDown(const Velmo::CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const Velmo::CPoint& where, int32_t buttons) override;
    int32_t mouseExited(const Velmo::CPoint& where, int32_t buttons) override;

    // The opacity of the icon at a pulse fraction: 0.2 to 1.0, once round in a period;
    // hovered it stays in the upper half.
    static float pulseAlpha(float pulse, bool hovered) noexcept;

    bool isHovered() const noexcept { return hovered_; }
    Velmo::Velmo_Animation& pulse() noexcept { return pulse_; }
    Velmo::Velmo_Animation& breathe() noexcept { return breathe_; }

private:
    bool hovered_ = false;
    CUpdateNotification* notification_;
    Velmo::Velmo_Animation pulse_;
    Velmo::Velmo_Animation breathe_;
    float pulseShown_ = 0.0f;
    float breatheShown_ = 0.0f;
};

} // namespace Dravo
