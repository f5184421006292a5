#pragma once

#include "editor/display/Velmo_AttachedWindow.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Velmo {

// The "Distortion" page: a column of up to six mini dials for the distortion and rate-
// reduction parameters. While the rate's link to the low-pass frequency is on, the rate's
// dial does not take the mouse and a mark stands beside it. A missing parameter gets no
// dial and takes no room.
class CDistWindow : public Velmo_AttachedWindow {
public:
    static constexpr int kParameterSlots = 6;

    // The dials from the top, in record order.
    enum Slot : int { kLevel, kLevelPrePost, kRate, kRatePrePost, kRateLowPassLink, kRateLinkAmount };

    struct Parameters {
        Orvek::ParameterProperty* level = nullptr;           // "DISTLEVEL"
        Orvek::ParameterProperty* levelPrePost = nullptr;    // "DISTPREPOST"
        Orvek::ParameterProperty* rate = nullptr;            // "RATEREDUCE_LEVEL"
        Orvek::ParameterProperty* ratePrePost = nullptr;     // "RATE_PREPOST"
        Orvek::ParameterProperty* rateLowPassLink = nullptr; // "RATE_LPLINK"
        Orvek::ParameterProperty* rateLinkAmount = nullptr;  // "RATE_LINK_AMOUNT"

        std::array<Orvek::ParameterProperty*, kParameterSlots> bySlot() const noexcept
        {
            return {level, levelPrePost, rate, ratePrePost, rateLowPassLink, rateLinkAmount};
        }
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        Parameters parameters;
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
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    bool isDialLocked() const noexcept { return dialLocked_; }
    // The dial of a slot, none when the slot is empty.
    Velmo_MiniDial* slotDial(int slot) const noexcept;

private:
    void buildDials();
    void listen();

    Parameters parameters_;
    std::vector<ParameterSubscription> watched_;
    std::array<Velmo_MiniDial*, kParameterSlots> dials_{};
    CRect markRect_;
    bool dialLocked_ = false;
};

} // namespace Velmo
