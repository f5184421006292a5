#pragma once

#include "velmo/platform/FileDialogCommand.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orvek {
class CFileFormat;
}
namespace Velmo {
class CFrame;
}

// The preset files of the preset list: their format, the type the file dialogs offer, the
// questions the file operations ask and the checks that keep every name inside the preset
// folder. The operations themselves are CPresetInterface's (PresetInterface.h).

inline constexpr const char* kPresetExtension = ".fxp";

// The program file format carrying the effect's state, with the plug-in's identifier.
Orvek::CFileFormat& presetFileFormat() noexcept;
// "Zentra Preset", extension "fxp".
Velmo::CFileType presetFileType();

// Kinds of showPresetMessage: an error with OK (always true), a warning with OK and
// Cancel (OK is true), a question with Yes and No (Yes is true). Escape takes the safe
// choice (Cancel, No).
enum PresetMessageKind : int32_t { kPresetError = 0, kPresetWarning = 1, kPresetQuestion = 2 };
using PresetAnswered = std::function<void(bool yes)>;
// Shown as the frame's modal sheet and answered later (a test's message-box script
// answers at once; without a frame the text goes to standard error and the safe choice is
// taken at once).
void showPresetMessage(Velmo::CFrame* frame, int32_t kind, const char* caption, const std::string& text,
                       PresetAnswered answered = nullptr);

// Whether the text can be one preset or category name inside the folder: not empty, at
// most 255 bytes, no "/" or "\\", no control character, and no leading "." (so neither
// "." nor ".." and nothing that the folder scan would hide).
bool isValidPresetName(const std::string& name);
// Whether the name ends with ".fxp" in any case.
bool hasPresetExtension(const std::string& name);
// The file name of the path without its ".fxp" (any case).
std::string presetTitleOf(const std::string& path);
// Whether a factory entry's path below "presets/" stays below the folder: relative, and
// every part a valid name.
bool isSafeFactoryEntry(const std::string& relativePath);

// Tells the user that the name cannot be used; control characters are shown as "?".
void refusePresetName(Velmo::CFrame* frame, const char* name);
