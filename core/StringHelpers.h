#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Core {

// Appends printf-style output (the caller's own format), cut to 31,999 bytes.
void appendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Every byte through the C library's lower-case mapping ("C" locale: ASCII only).
void toLowerCase(std::string& text);
// Equal but for the case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept;
// The text with spaces and tabs trimmed at both ends.
std::string_view trimSpaces(std::string_view text) noexcept;

void removeChar(std::string& text, char character);

// Appends a copy of text; null appends nothing.
void appendToList(std::vector<std::string>& list, const char* text);

// Turns every backslash into "/".
void toForwardSlashes(std::string& path);

} // namespace Core
