#pragma once

#include "hosts/vst2/sdk/VstEditorTypes.h"

#include <cstdint>

class AudioEffect;

// A plug-in's editor as the effect's dispatcher reaches it. The effect does not own its
// editor; whoever creates it deletes it, after unregistering it from the effect.
class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) noexcept : effect_(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // Hands out the editor's size; the pointer stays valid while the editor lives.
    virtual bool getRect(ERect** rect)
    {
        if (rect)
            *rect = nullptr;
        return false;
    }
    // parent is the host's window (an X11 window id on Linux), never null here.
    virtual bool open(void* parent)
    {
        (void)parent;
        return false;
    }
    virtual void close() {}
    virtual bool isOpen() const { return false; }
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode& keyCode)
    {
        (void)keyCode;
        return false;
    }
    virtual bool onKeyUp(VstKeyCode& keyCode)
    {
        (void)keyCode;
        return false;
    }
    virtual bool onWheel(float distance)
    {
        (void)distance;
        return false;
    }
    virtual bool setKnobMode(int32_t mode)
    {
        (void)mode;
        return false;
    }

    AudioEffect* getEffect() const noexcept { return effect_; }

private:
    AudioEffect* effect_;
};
