#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// The notifier's operating-system helpers, over the core's message boxes, user folders and
// file replacer. Texts are UTF-8.
namespace Dravo {

enum NotifierBoxKind : int {
    kBoxError = 0,    // OK; always answers true
    kBoxWarning = 1,  // OK and Cancel; true for OK
    kBoxQuestion = 2, // Yes and No; true for Yes
};

// Formats the message with the caller's own format (never outside text as a format) and
// shows a box of the kind. The owner window is accepted for the interface's sake; the
// dialog program has no owner. A box nobody can see counts as "no" for kinds 1 and 2.
bool showNotifierMessageBox(void* ownerWindow, int kind, const char* title, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

inline constexpr std::size_t kFolderPathSize = 4096;

// buffer (kFolderPathSize bytes) = the folder of the kind with forward slashes and a
// trailing "/", then subPath when given. Kinds 0 desktop, 2 documents, 3 application data;
// kind 1 and unknown kinds have no folder, so only subPath is written. A text that does
// not fit leaves the buffer empty. Answers the buffer.
char* specialFolderPath(char* buffer, int kind, const char* subPath);

// Size of the file in bytes; -1 when it cannot be looked at.
int64_t fileSize(const char* path);

// Creates every folder along path; the last component counts as a folder too. Answers
// whether the whole chain exists afterwards.
bool createFolders(const char* path);

// Writes size bytes to path through a temporary file renamed over it, mode 0644. Answers
// 0 when every byte reached the disk, -1 otherwise (the old file then stays as it was).
int writeWholeFile(const char* path, const void* data, std::size_t size);
// The same with the bytes written by write into the open temporary file; true when it
// answered true and every byte reached the disk.
bool writeFileWith(const char* path, const std::function<bool(std::FILE*)>& write);

// Modes of convertSlashes; any mode but kToForwardSlashes turns them into backslashes.
enum SlashMode : int { kToBackslashes = 1, kToForwardSlashes = 2 };

// Copies source turning "\\" into "/" (kToForwardSlashes) or "/" into "\\".
std::string convertSlashes(int mode, const char* source);

// The last path element without its extension, and the extension (without the point);
// a drive prefix ("C:") and both separators are understood.
std::string fileBaseName(const char* path);
std::string fileExtension(const char* path);

// "major.minor.patch" of a packed version: three bytes of two decimal digits each.
std::string formatVersion(uint32_t packedVersion);

// Leading decimal digits as a number (wrapping like any unsigned arithmetic); 0 when the
// text does not start with a digit.
uint64_t parseUnsigned64(const char* text) noexcept;

} // namespace Dravo
