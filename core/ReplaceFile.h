#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

namespace Core {

// Who may read a file that replaceFile creates: everyone the process's umask allows, only
// its owner (for private stores), or whoever could read the file it replaces (its mode
// kept; only the owner when there is none).
enum class NewFileAccess { kUmask, kOwnerOnly, kKeepTarget };

// Writes a file by way of a temporary file in the same folder that is renamed over the
// target only when every byte was written and flushed to the disk, so readers see the
// old or the new file, never a part, and a failed save leaves the old file as it was.
// `write` gets the open temporary file and answers false on failure.
bool replaceFile(const char* path, const std::function<bool(std::FILE*)>& write,
                 NewFileAccess access = NewFileAccess::kUmask);

// Writes all `size` bytes; false on a short write.
bool writeAll(std::FILE* file, const void* bytes, std::size_t size);

} // namespace Core
