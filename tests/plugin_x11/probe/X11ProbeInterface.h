#pragma once

// What the X11 probe build of the plug-in shows and answers, shared with its tests.

#include "hosts/vst2/sdk/AEffect.h"

#include <cstdint>

namespace x11probe {

constexpr int32_t kEditorWidth = 534;
constexpr int32_t kEditorHeight = 488;

// The drag control: the effect's parameter it edits, and where it lies.
constexpr int32_t kKnobParameter = 0;
constexpr int kKnobLeft = 40;
constexpr int kKnobTop = 60;
constexpr int kKnobSize = 60;

// The value field: a double click opens its text field; typed text sets the parameter.
constexpr int32_t kFieldParameter = 2; // a percentage from 0 to 1
constexpr int kFieldLeft = 160;
constexpr int kFieldTop = 60;
constexpr int kFieldWidth = 100;
constexpr int kFieldHeight = 20;

// The option menu of three entries.
constexpr int kMenuLeft = 300;
constexpr int kMenuTop = 60;
constexpr int kMenuWidth = 100;
constexpr int kMenuHeight = 20;
constexpr int kMenuEntries = 3;

// The frame's window of an open editor (0 when closed).
using FrameWindowProc = unsigned long (*)(AEffect* effect);
// The frame's back buffer, bottom row first; null when closed.
using BackBufferProc = const uint8_t* (*)(AEffect* effect, int32_t* width, int32_t* height, int32_t* stride);
// The option menu's current entry, -1 when closed.
using MenuIndexProc = int (*)(AEffect* effect);
// Platform frames alive in the library.
using LiveFramesProc = int (*)();

} // namespace x11probe
