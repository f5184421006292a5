#include "core/StringHelpers.h"

#include "core/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>

namespace Core {
namespace {

constexpr std::size_t kFormatBufferSize = 32000;

} // namespace

void appendFormat(std::string& text, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string formatted = formatStringV(format, arguments);
    va_end(arguments);
    if (formatted.size() > kFormatBufferSize - 1)
        formatted.resize(kFormatBufferSize - 1);
    text += formatted;
}

void toLowerCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void removeChar(std::string& text, char character)
{
    text.erase(std::remove(text.begin(), text.end(), character), text.end());
}

void appendToList(std::vector<std::string>& list, const char* text)
{
    if (text)
        list.emplace_back(text);
}

void toForwardSlashes(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

std::string_view trimSpaces(std::string_view text) noexcept
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace Core
