#pragma once

#include "editor/display/Velmo_AttachedWindow.h"

#include "editor/pages/LinkedDialPair.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Velmo {

// The "Ring Mod." page: mini dials for the ring modulator's frequency, mix and link
// amount, and a "RootFreq" dial. While the link amount is not 0 the effect derives the
// frequency from the low-pass filter: the frequency dial then shows that derived value,
// read-only, on a display parameter shaped like "RingModFreq", the "RootFreq" dial edits
// the set frequency, and a link mark stands next to the frequency dial.
//
// setRootFrequency is the display feed's entry (the display area's timer): it only stores the value.
// applyDisplayValues (the display area's timer, GUI thread) puts it into the display
// parameter, so that parameter's listeners never run on the audio thread. A link amount
// changed on another thread is likewise followed there.
class CRingModWin : public Velmo_AttachedWindow {
public:
    // The root-frequency dial takes the frequency parameter too.
    struct Parameters {
        Orvek::ParameterProperty* frequency = nullptr;  // "RingModFreq"
        Orvek::ParameterProperty* mix = nullptr;        // "RingModeStrength"
        Orvek::ParameterProperty* linkAmount = nullptr; // "RinkModLinkFreqPerc."

        std::array<Orvek::ParameterProperty*, 3> bySlot() const noexcept { return {frequency, mix, linkAmount}; }
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        Parameters parameters;
    };

    static constexpr CColor kWindowColor{50, 50, 75, 255};
    static constexpr float kInitialFrequency = 200.0f;

    explicit CRingModWin(const CInfo& record);
    CRingModWin(const CRingModWin& other);
    ~CRingModWin() override;

    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;
    void applyDisplayValues() override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // Display feed: the ring modulator frequency after the link.
    void setRootFrequency(float frequency) noexcept;

    bool isLinked() const noexcept { return frequency_.isLinked(); }
    float lastFedFrequency() const noexcept { return frequency_.fed(); }
    Orvek::ParameterProperty& displayParameter() noexcept { return frequency_.shadow(); }
    Velmo_MiniDial* frequencyDial() const noexcept { return frequency_.mainDial(); }
    Velmo_MiniDial* rootDial() const noexcept { return frequency_.rootDial(); }

private:
    void buildDials(Velmo_MiniDial** frequencyDial, Velmo_MiniDial** rootDial);
    void listen();

    Parameters parameters_;
    std::vector<ParameterSubscription> watched_;
    CRect markRect_;
    CLinkedDialPair frequency_;
};

} // namespace Velmo
