#include "core/StringFormat.h"

#include <cstdio>

namespace Core {

std::string formatStringV(const char* format, va_list arguments)
{
    if (!format)
        return {};
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

void formatString(std::string& out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    out = formatStringV(format, arguments);
    va_end(arguments);
}

} // namespace Core
