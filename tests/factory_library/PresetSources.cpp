/*
 * Collects the text presets below a folder into a list with a stable order. readPresetSources
 * walks the tree and passes matching files to readSource, which derives category and stem from the
 * path, picks out the description and has the text parsed. The first file that fails ends the walk
 * with a message. PresetSource::value then answers from the parsed settings and falls back on the
 * effect's parameter table.
 */
#include "tests/factory_library/PresetSources.h"

#include "effect/ParameterTable.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace factorytest {

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view text)
{
    // The carriage return is stripped too, so files with Windows line ends read the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The line after the name line, when it is a comment; empty otherwise.
std::string descriptionOf(std::string_view text)
{
    bool named = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.empty())
            continue;
        // The first non-blank line after the name decides, comment or not. In "# note", "Warm", a
        // blank line and "# For pads", the first comment comes before the name and is passed over,
        // and the result is "For pads".
        if (named)
            return line.front() == '#' ? std::string(trimmed(line.substr(1))) : std::string();
        if (line.front() != '#')
            named = true;
    }
    return {};
}

bool readSource(const fs::path& folder, const fs::path& file, PresetSource& source, std::string& error)
{
    const fs::path relative = fs::relative(file, folder);
    // "Bass/Deep.txt" has two parts and passes; "Deep.txt" has one and "Bass/Old/Deep.txt" three,
    // so both are refused.
    if (std::distance(relative.begin(), relative.end()) != 2) {
        error = relative.string() + ": a preset lies directly in a category folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = relative.string() + ": cannot read the file";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    source.category = relative.parent_path().string();
    source.fileStem = relative.stem().string();
    source.description = descriptionOf(text);
    if (!parsePresetText(text, source.preset, error)) {
        error = relative.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace

// The first matching setting wins. An identifier found neither in the preset nor in the table
// reads as 0, so a misspelt name gives no error.
float PresetSource::value(const char* identifier) const
{
    for (const PresetSetting& setting : preset.settings) {
        if (setting.identifier == identifier)
            return setting.value;
    }
    for (int32_t row = 0; row < ZentraParameter::kParameterCount; ++row) {
        if (std::string_view(kParameterTable[row].identifier) == identifier)
            return kParameterTable[row].defaultValue;
    }
    return 0.0f;
}

fs::path presetFolder()
{
    const char* root = std::getenv("ZX_SOURCE_DIR");
    // An empty variable counts as unset.
    return fs::path(root && *root ? root : ZX_SOURCE_ROOT) / "presets";
}

bool readPresetSources(const fs::path& folder, std::vector<PresetSource>& sources, std::string& error)
{
    sources.clear();
    std::error_code failure;
    // With the error code overloads a failed step ends the loop instead of throwing, so the
    // failure has to be checked after it.
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
        if (!it->is_regular_file() || it->path().extension() != ".txt")
            continue;
        PresetSource source;
        if (!readSource(folder, it->path(), source, error))
            return false;
        sources.push_back(std::move(source));
    }
    if (failure) {
        error = folder.string() + ": " + failure.message();
        return false;
    }
    // Directory iteration comes in no specified order; sorting makes runs comparable.
    std::sort(sources.begin(), sources.end(),
              [](const PresetSource& a, const PresetSource& b) { return a.entryName() < b.entryName(); });
    return true;
}

} // namespace factorytest
