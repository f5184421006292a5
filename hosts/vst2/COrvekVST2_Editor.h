#pragma once

#include "hosts/vst2/EditorWindow.h"
#include "hosts/vst2/sdk/AEffEditor.h"
#include "orvek/PluginEditor.h"
#include "velmo/views/VSTGUIEditorInterface.h"

#include <memory>

namespace Orvek {

// Presents the instance's editor to a VST 2.4 host: a child window of its own
// inside the host's window, and the host's size, open, close, idle, key and wheel
// requests forwarded to the toolkit editor (not owned). GUI thread only.
class COrvekVST2_Editor : public AEffEditor, public Velmo::VSTGUIEditorInterface {
public:
    COrvekVST2_Editor(AudioEffect* effect, IPluginEditor* toolkitEditor);
    // For tests and other window systems.
    COrvekVST2_Editor(AudioEffect* effect, IPluginEditor* toolkitEditor,
                      std::unique_ptr<Vst2Host::EditorWindow> window);
    // Closes an open editor first.
    ~COrvekVST2_Editor() override;

    bool getRect(ERect** rect) override;
    // Closes an editor that is open, then opens in parent; false without a parent or
    // when the child window cannot be made.
    bool open(void* parent) override;
    void close() override;
    bool isOpen() const override;
    // One GUI turn: the window's events, the toolkit editor's idle (its tick) and the
    // process-wide idle list. A window the window system lost (its parent went, or the
    // connection broke) closes the editor instead.
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool onWheel(float distance) override;
    bool setKnobMode(int32_t mode) override;

    Vst2Host::EditorWindow& window() noexcept { return *window_; }
    Vst2Host::NativeWindowId parentWindow() const noexcept { return parentWindow_; }

private:
    // The toolkit editor's rectangle, or 100 x 100 when it gives none.
    void readToolkitRect(double& left, double& top, double& right, double& bottom) const;

    IPluginEditor* toolkitEditor_;
    ERect rect_{};
    Vst2Host::NativeWindowId parentWindow_ = 0;
    std::unique_ptr<Vst2Host::EditorWindow> window_;
};

} // namespace Orvek
