#pragma once

#include <cstdarg>
#include <string>

namespace Core {

// printf-style formatting of the caller's own format (never outside text as a format).
void formatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string formatStringV(const char* format, va_list arguments);

} // namespace Core
