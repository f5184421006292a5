#pragma once

#include <cstddef>
#include <string>

namespace Core {

enum SpecialFolder : int {
    kDesktopFolder = 0,
    kProgramFilesFolder = 1,
    kDocumentsFolder = 2,
    kApplicationDataFolder = 3,
};

// The folder's path with forward slashes and no trailing "/"; empty when it cannot be
// found. Each may be overridden through the environment: ZX_DESKTOP_DIR,
// ZX_PROGRAM_FILES_DIR, ZX_DOCUMENTS_DIR, ZX_COMMON_DATA_DIR. Otherwise the desktop and
// documents come from the XDG user directories (then ~/Desktop, ~/Documents), program
// files is /opt and application data $XDG_DATA_HOME (or ~/.local/share).
std::string specialFolder(int which);

// out = the folder, one "/", then suffix when given. When the folder cannot be found or
// the whole text does not fit into outSize bytes, out is "" and false is answered.
bool getSpecialFolderPath(char* out, std::size_t outSize, int which, const char* suffix);

} // namespace Core
