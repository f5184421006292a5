#pragma once

#include "editor/AttachedWindow.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Velmo {

// The "Distortion" page: a column of up to six mini dials for the distortion and rate-
// reduction parameters. While the fifth parameter (the rate's link to the low-pass
// frequency) is on, the third dial (the rate) does not take the mouse and a mark stands
// beside it. A missing parameter gets no dial and takes no room.
class CDistWindow : public Velmo_AttachedWindow {
public:
    static constexpr int kParameterSlots = 6;

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        // "DISTLEVEL", "DISTPREPOST", "RATEREDUCE_LEVEL", "RATE_PREPOST", "RATE_LPLINK",
        // "RATE_LINK_AMOUNT".
        std::array<Orvek::ParameterProperty*, kParameterSlots> parameters{};
    };

    static constexpr CColor kWindowColor{50, 50, 75, 255};

    explicit CDistWindow(const CInfo& record);
    CDistWindow(const CDistWindow& other);
    ~CDistWindow() override;

    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;
    // Any thread: only the flag and a dirty mark.
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    bool isDialLocked() const noexcept { return dialLocked_.load(std::memory_order_relaxed); }
    // The dial of a slot, none when the slot is empty.
    Velmo_MiniDial* slotDial(int slot) const noexcept;

private:
    static constexpr int kLockedSlot = 2;
    static constexpr int kLockingSlot = 4;

    void buildDials();
    void listen();

    std::array<Orvek::ParameterProperty*, kParameterSlots> parameters_{};
    std::vector<ParameterSubscription> watched_;
    std::array<Velmo_MiniDial*, kParameterSlots> dials_{};
    CRect markRect_;
    std::atomic<bool> dialLocked_{false};
};

} // namespace Velmo
