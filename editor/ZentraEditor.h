#pragma once

#include "ProductIdentity.h"

#include "velmo/views/VelmorraEditor.h"

#include "dravo/UpdateSession.h"
#include "editor/presets/PresetInterface.h"
#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterProperty.h"

#include <cstdint>
#include <memory>

class CZentra;

namespace Velmo {
class CMultiDisplay;
class CView;
class Velmo_AnimKnob;
class Velmo_TextEdit;
}

// The effect's editor: a fixed 534 × 488 window laid out from construction records over
// the shared images (editor/EditorImages.h): knobs with value fields, the slope
// selectors, the filter-link button, the filter-mode switch, the preset name field, the
// display area and the update notification. Every control is bound to one of the
// effect's parameters by its index in the parameter table.
//
// Threads: everything runs on the host's GUI thread. The display area reads the effect's
// display feed on its own timer; close ends that before the frame goes.
class CZentraEditor : public Velmo::CVelmorraEditor, public Orvek::ParameterChangeListener {
public:
    static constexpr int kWidth = 534;
    static constexpr int kHeight = 488;
    // "DRpp", "EGPI": four characters read as little-endian 32-bit numbers.
    static constexpr int32_t kReadoutIndex = 0x70705244;
    static constexpr int32_t kInfoPageIndex = 0x49504745;
    // The version the update check reports.
    static constexpr uint32_t kVersion = ProductIdentity::kVersionNumber;

    // A knob and the value field that goes with it (either may be null).
    struct KnobPair {
        Velmo::Velmo_AnimKnob* knob = nullptr;
        Velmo::Velmo_TextEdit* valueField = nullptr;
    };

    explicit CZentraEditor(CZentra* effect);
    ~CZentraEditor() override;

    void close() override;
    void createGui(Velmo::CFrame* frame) override;
    Velmo::CFrame* createFrame(const Velmo::CRect& size, void* systemWindow) override;

    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // The effect's parameter of that table index; none outside 0 to 48.
    Orvek::ParameterProperty* getParameter(int32_t index);
    // Kind 0 and 1: the 87-pixel knob, 2: the 54-pixel one, anything else: the dry/wet
    // knob; both controls go into the frame.
    KnobPair addKnob(double x, double y, Orvek::ParameterProperty* parameter, int32_t kind, bool detent);

    CZentra* effect() const noexcept { return effect_; }
    Orvek::ParameterProperty& readoutParameter() noexcept { return readout_; }
    Orvek::ParameterProperty& infoPageParameter() noexcept { return infoPage_; }
    CPresetInterface& presets() noexcept { return presets_; }
    Dravo::CUpdateSession& updateSession() noexcept { return updateSession_; }
    // The display area while open (none before createGui and after close).
    Velmo::CMultiDisplay* getDisplay() const noexcept { return display_; }
    Velmo::CView* getUpdateView() const noexcept { return updateView_; }

private:
    void buildKnobs();
    void buildSlopeSelectors();
    void buildDisplay(Velmo::CFrame* frame);
    void buildLinkButton();
    void buildModeSwitch();
    Velmo::Velmo_TextEdit* buildPresetNameField();
    void buildPresetBrowser(Velmo::CFrame* frame, Velmo::Velmo_TextEdit* nameField);
    void startUpdateCheck(Velmo::CFrame* frame);

    CZentra* effect_;
    Orvek::ParameterProperty readout_;
    Orvek::ParameterProperty infoPage_;
    CPresetInterface presets_;
    // Where the read-out parameter rests: no control writes it.
    char emptyReadout_[1] = {};
    Velmo::CMultiDisplay* display_ = nullptr;
    Velmo::CView* updateView_ = nullptr;
    Dravo::CUpdateSession updateSession_;
};

// The effect's editor, as the plug-in library hands the effect its factory.
std::unique_ptr<Orvek::IPluginEditor> createZentraEditor(CZentra& effect);
