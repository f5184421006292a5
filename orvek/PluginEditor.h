#pragma once

#include <cstdint>

namespace Orvek {

// An editor's rectangle in pixels (right and bottom excluded), as hosts read it.
struct EditorRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// A key as a host wrapper hands it to an editor.
struct EditorKey {
    int32_t character = 0;
    uint8_t virtualKey = 0;
    uint8_t modifier = 0;
};

// What the framework and the host wrappers know of a plug-in's editor: the GUI toolkit's
// editor implements it, so that neither needs the toolkit. GUI thread only.
class IPluginEditor {
public:
    virtual ~IPluginEditor() = default;

    // Opens inside the host's window; a null window opens without one (headless).
    virtual bool open(void* systemWindow) = 0;
    virtual void close() = 0;
    virtual bool isOpen() = 0;
    // The host's regular call while the editor is open.
    virtual void idle() = 0;
    // Answers false (rect untouched) when the editor has no rectangle.
    virtual bool getEditorRect(EditorRect& rect) = 0;
    virtual bool onKeyDown(const EditorKey& key) = 0;
    virtual bool onKeyUp(const EditorKey& key) = 0;
    virtual bool onWheel(float distance) = 0;

protected:
    IPluginEditor() = default;
    IPluginEditor(const IPluginEditor&) = default;
    IPluginEditor& operator=(const IPluginEditor&) = default;
};

} // namespace Orvek
