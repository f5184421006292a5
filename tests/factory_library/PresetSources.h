#pragma once

#include "tools/preset-compiler/PresetText.h"

#include <filesystem>
#include <string>
#include <vector>

namespace factorytest {

// One text preset of the factory library as it lies in the source tree.
struct PresetSource {
    std::string category;    // its folder below presets/
    std::string fileStem;    // its file name without ".txt"
    std::string description; // the comment line that follows the name, without "#"
    PresetText preset;

    // The name of its compiled program in the main resource blob.
    std::string entryName() const { return "presets/" + category + "/" + fileStem + ".fxp"; }

    // The preset's plain value of a parameter: its own setting, else the table default.
    float value(const char* identifier) const;
};

// presets/ of ZX_SOURCE_DIR, else of the tree this test was built from.
std::filesystem::path presetFolder();

// Every "<category>/<name>.txt" below the folder, sorted by entry name. False with a
// message naming the file when one cannot be read or parsed, or lies outside a category.
bool readPresetSources(const std::filesystem::path& folder, std::vector<PresetSource>& sources, std::string& error);

} // namespace factorytest
