#pragma once

#include "editor/display/Velmo_AttachedWindow.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Velmo {

class CBitmap;

// The "LFO" page: mini dials for the LFO's rate, waveform, sync switch, two modulation
// amounts, phase shift and tempo, and a preview box that draws one cycle of the selected
// waveform at the current shift. With sync on the rate dial is a 23-step note-value dial
// dragged over 600 pixels; with sync off a continuous one over 400 pixels.
//
// The preview is drawn into an offscreen bitmap only when the waveform or the shift
// changed. A sync change made on another thread is followed by the display's timer.
class CLFOWindow : public Velmo_AttachedWindow {
public:
    static constexpr int kParameterSlots = 7;

    // The dials in record order.
    enum Slot : int { kRate, kWaveform, kSync, kLowPassAmount, kHighPassAmount, kShift, kTempo };

    struct Parameters {
        Orvek::ParameterProperty* rate = nullptr;           // "LFO Rate"
        Orvek::ParameterProperty* waveform = nullptr;       // "LFO Shape"
        Orvek::ParameterProperty* sync = nullptr;           // "LFO Sync"
        Orvek::ParameterProperty* lowPassAmount = nullptr;  // "LP StrengthLFO"
        Orvek::ParameterProperty* highPassAmount = nullptr; // "HP StrengthLFO"
        Orvek::ParameterProperty* shift = nullptr;          // "LFO Shift"
        Orvek::ParameterProperty* tempo = nullptr;          // "LFO BPM"

        std::array<Orvek::ParameterProperty*, kParameterSlots> bySlot() const noexcept
        {
            return {rate, waveform, sync, lowPassAmount, highPassAmount, shift, tempo};
        }
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        Parameters parameters;
    };

    static constexpr CColor kWindowColor{63, 50, 60, 255};
    static constexpr int32_t kSyncedRateSteps = 23;
    static constexpr int32_t kTempoSteps = 171;
    static constexpr float kFreeRateDrag = 400.0f;
    static constexpr float kSyncedRateDrag = 600.0f;
    static constexpr float kTempoDrag = 400.0f;

    explicit CLFOWindow(const CInfo& record);
    CLFOWindow(const CLFOWindow& other);
    ~CLFOWindow() override;

    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;
    void applyDisplayValues() override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // The dial that edits a slot's parameter now, none when the slot is empty.
    Velmo_MiniDial* slotDial(int slot) const noexcept;
    bool isRateSynced() const noexcept { return rateSynced_; }
    // How many pixels of drag the dial takes for its whole range.
    float dragLengthOf(const Velmo_MiniDial* dial) const noexcept;
    const CRect& previewRect() const noexcept { return previewRect_; }
    bool isPreviewDirty() const noexcept { return previewDirty_; }
    // The waveform the preview draws for a waveform parameter value.
    static int previewWaveform(float value) noexcept;

private:
    void buildDials(const CRect& window);
    void listen();
    // Puts the rate on the dial that matches the sync switch (always with force).
    void followSync(bool force);
    void drawPreview();

    Parameters parameters_;
    std::vector<ParameterSubscription> watched_;
    std::array<Velmo_MiniDial*, kParameterSlots> dials_{};
    // The rate has a continuous and a stepped dial; the one not in use is parked out of
    // reach with no parameter (the dial offers no way to change its steps later).
    Velmo_MiniDial* steppedRateDial_ = nullptr;
    bool rateSynced_ = false;
    CRect previewRect_;
    Retained<CBitmap> preview_;
    bool previewDirty_ = true;
    // The press point of the captured dial, for the drag-length scaling.
    double pressY_ = 0.0;
};

} // namespace Velmo
