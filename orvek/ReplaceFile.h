#pragma once

#include <cstdio>
#include <functional>

namespace Orvek {

// Writes a file by way of a temporary file in the same folder that is renamed over the
// target only when every byte was written and flushed, so a failed save leaves the old
// file as it was. `write` gets the open temporary file and answers false on failure.
bool replaceFile(const char* path, const std::function<bool(std::FILE*)>& write);

// Writes all `size` bytes; false on a short write.
bool writeAll(std::FILE* file, const void* bytes, std::size_t size);

} // namespace Orvek
