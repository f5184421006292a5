#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Core {

// The name part of a path without drive prefix, folders and last extension:
// "C:\\a\\b.fxp" -> "b", "x/y.tar.gz" -> "y.tar".
std::string fileTitleOf(const char* path);

// Bytes from the file's current position to its end (the position is restored);
// -1 when the file is null or cannot be read or sought.
int32_t fileLength(std::FILE* file);

} // namespace Core
