#pragma once

#include "tools/preset-compiler/PresetText.h"

#include <string>
#include <vector>

// Turns a preset into the effect's state chunk: every parameter at its default, then the
// preset's settings, written by the same code the effect saves with, the global limiter
// entry "TRUE". Refuses identifiers the effect does not have, values outside their
// parameter's range and settings that contradict each other (a rate-link flip against
// its amount, a ring or frequency modulator link amount while its link switch is off),
// with a message naming the line.
bool compilePreset(const PresetText& preset, std::vector<unsigned char>& chunk, std::string& error);

// The chunk of the Init preset: every parameter at its default.
bool compileInitPreset(std::vector<unsigned char>& chunk, std::string& error);

// Writes an .fxp program file carrying the chunk; false with a message on failure.
bool writeProgramFile(const std::string& path, const std::vector<unsigned char>& chunk, std::string& error);
