#pragma once

#include <cstdint>

// Editor geometry and key records of the VST 2.4 editor requests.

// The editor's size in pixels as answered to effEditGetRect.
struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// A key as effEditKeyDown/effEditKeyUp carry it: index is the character, value the
// virtual key and opt the modifiers.
struct VstKeyCode {
    int32_t character;
    unsigned char virt; // virtual key code, 0 for a plain character
    unsigned char modifier; // VstModifierKey bits
};

enum VstModifierKey : unsigned char {
    MODIFIER_SHIFT = 1,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3,
};

enum VstKnobMode : int32_t {
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode,
};

static_assert(sizeof(ERect) == 8, "ERect layout");
static_assert(sizeof(VstKeyCode) == 8, "VstKeyCode layout");
