/*
 * Parses preset text line by line into a name and a list of settings. parsePresetText strips the
 * comment and outer blanks from each line, takes the first remaining line as the name and hands
 * the others to parseSetting. The first error ends the parse. Line numbers are stored with the
 * settings so that later checks can still point into the text.
 */
#include "tools/preset-compiler/PresetText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Stripping '\r' makes files with CRLF line ends read the same. The result is a view into the
// caller's text, not a copy.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string_view withoutComment(std::string_view line)
{
    return trimmed(line.substr(0, line.find('#')));
}

bool parseNumber(std::string_view text, float& value)
{
    // strtod needs a terminated string, which a view does not promise.
    const std::string digits(text);
    if (digits.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    const double parsed = std::strtod(digits.c_str(), &end);
    // The end test refuses leftovers, as in "1.5x".
    if (errno != 0 || end != digits.c_str() + digits.size() || !std::isfinite(parsed))
        return false;
    // 1e39 fits a double but not a float, hence the second finite test.
    value = static_cast<float>(parsed);
    return std::isfinite(value);
}

std::string lineError(int line, const std::string& message)
{
    return "line " + std::to_string(line) + ": " + message;
}

bool parseSetting(std::string_view text, int line, PresetSetting& setting, std::string& error)
{
    // Splits at the first '=', so "A = 1 = 2" has the value "1 = 2" and is refused as a number.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = lineError(line, "expected \"IDENTIFIER = value\"");
        return false;
    }
    setting.identifier = std::string(trimmed(text.substr(0, equals)));
    setting.line = line;
    if (setting.identifier.empty()) {
        error = lineError(line, "missing parameter identifier");
        return false;
    }
    const std::string_view value = trimmed(text.substr(equals + 1));
    if (!parseNumber(value, setting.value)) {
        std::string message = "\"";
        message.append(value);
        message += "\" is not a number";
        error = lineError(line, message);
        return false;
    }
    return true;
}

} // namespace

bool parsePresetText(std::string_view text, PresetText& preset, std::string& error)
{
    preset = PresetText{};
    bool named = false;
    int line = 0;
    while (!text.empty()) {
        // Counted before blank lines are skipped, so messages match the line numbers an editor
        // shows.
        ++line;
        const auto newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        // A last line without a newline leaves the text empty, which ends the loop.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        const std::string_view content = withoutComment(raw);
        if (content.empty())
            continue;
        if (!named) {
            if (content.size() > kMaxPresetNameLength) {
                error = lineError(line, "preset name longer than " + std::to_string(kMaxPresetNameLength)
                                            + " characters");
                return false;
            }
            preset.name = std::string(content);
            named = true;
            continue;
        }
        PresetSetting setting;
        if (!parseSetting(content, line, setting, error))
            return false;
        // The comparison is exact, so identifiers that differ only in case count as different.
        for (const PresetSetting& earlier : preset.settings) {
            if (earlier.identifier == setting.identifier) {
                error = lineError(line, "\"" + setting.identifier + "\" is already set on line "
                                            + std::to_string(earlier.line));
                return false;
            }
        }
        preset.settings.push_back(std::move(setting));
    }
    if (!named) {
        error = "no preset name";
        return false;
    }
    return true;
}
