#pragma once

#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/pages/LinkedDialPair.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Velmo {

// The "Freq Mod." page: mini dials for the frequency modulator's frequency, mix and their
// two link amounts, and the "FreqRoot" and "Mix Root" dials. While a link amount is not 0
// its value's dial shows the value the effect derives, read-only, on a shadow parameter,
// the root dial edits the set value and a mark stands beside the value's dial
// (editor/pages/LinkedDialPair.h).
//
// setLinkedValues is the display feed's entry (the display area's timer): it only stores the values;
// applyDisplayValues (the display area's timer, GUI thread) puts them into the shadows.
class CFreqModWindow : public Velmo_AttachedWindow {
public:
    // The frequency, mix, their link amounts, then the two root dials.
    static constexpr int kDialSlots = 6;

    // The root dials take the frequency and the mix parameter too.
    struct Parameters {
        Orvek::ParameterProperty* frequency = nullptr;     // "FreqModFreq"
        Orvek::ParameterProperty* mix = nullptr;           // "FreqModeStrength"
        Orvek::ParameterProperty* frequencyLink = nullptr; // "FreqModLinkFreqPerc."
        Orvek::ParameterProperty* mixLink = nullptr;       // "FreqModLinkMixPercent"

        // The parameter of each dial slot.
        std::array<Orvek::ParameterProperty*, kDialSlots> bySlot() const noexcept
        {
            return {frequency, mix, frequencyLink, mixLink, frequency, mix};
        }
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        Parameters parameters;
    };

    static constexpr CColor kWindowColor{50, 50, 75, 255};

    explicit CFreqModWindow(const CInfo& record);
    CFreqModWindow(const CFreqModWindow& other);
    ~CFreqModWindow() override;

    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;
    void applyDisplayValues() override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // Display feed: the modulator's frequency and mix after the links.
    void setLinkedValues(float frequency, float mix) noexcept;

    const CLinkedDialPair& frequency() const noexcept { return frequency_; }
    const CLinkedDialPair& mix() const noexcept { return mix_; }
    CLinkedDialPair& frequency() noexcept { return frequency_; }
    CLinkedDialPair& mix() noexcept { return mix_; }

private:
    struct BuiltDials {
        std::array<Velmo_MiniDial*, kDialSlots> bySlot{};
    };

    BuiltDials buildDials();
    void listen();

    Parameters parameters_;
    std::vector<ParameterSubscription> watched_;
    CRect frequencyMark_;
    CRect mixMark_;
    CLinkedDialPair frequency_;
    CLinkedDialPair mix_;
};

} // namespace Velmo
