#pragma once

#include "orvek/PluginEditor.h"

namespace Orvek {
class OrvekOS;
}

// The effect's second face for the maker's own sampler host: its editor embedded in the
// host's window. Each operation acts on the effect's editor and does nothing without one.
// Declared in the host's slot order (no binary-compatibility promise).
class ISamplerEffect {
public:
    // Copies the editor's zoomed rectangle into rect (four doubles: left, top, right,
    // bottom); rect stays untouched without an editor (and a null rect is ignored).
    virtual void getEditorRect(Orvek::EditorRect* rect) = 0;
    // Opens the editor inside parentWindow; a null window is ignored.
    virtual void openEditor(void* parentWindow) = 0;
    virtual void closeEditor() = 0;

protected:
    ISamplerEffect() = default;
    ISamplerEffect(const ISamplerEffect&) = default;
    ISamplerEffect& operator=(const ISamplerEffect&) = default;
    virtual ~ISamplerEffect() = default;
};

// The sampler face of an instance, or null when it has none (or the instance is null).
ISamplerEffect* getSamplerInterface(Orvek::OrvekOS* instance);
