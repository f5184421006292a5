#include "core/UserFolders.h"

#include "core/CString.h"
#include "core/Environment.h"
#include "core/StringHelpers.h"

#include <fstream>
#include <string_view>

namespace Core {
namespace {

constexpr std::size_t kMaxUserDirsLine = 4096;

// One entry of $XDG_CONFIG_HOME/user-dirs.dirs: NAME="$HOME/Folder" or NAME="/abs/path".
std::string userDirectory(const char* name)
{
    const std::string config = xdgFolder("XDG_CONFIG_HOME", "/.config");
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string prefix = std::string(name) + "=\"";
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() > kMaxUserDirsLine || line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const auto close = line.find('"', prefix.size());
        if (close == std::string::npos)
            return {};
        std::string value = line.substr(prefix.size(), close - prefix.size());
        constexpr std::string_view kHome = "$HOME";
        if (value.compare(0, kHome.size(), kHome) == 0) {
            const std::string home = homePath(nullptr);
            return home.empty() ? std::string() : home + value.substr(kHome.size());
        }
        return value.empty() || value.front() != '/' ? std::string() : value;
    }
    return {};
}

std::string userFolder(const char* override, const char* xdgName, const char* homeFallback)
{
    if (std::string value = environmentValue(override); !value.empty())
        return value;
    if (std::string value = userDirectory(xdgName); !value.empty())
        return value;
    return homePath(homeFallback);
}

std::string lookUpFolder(int which)
{
    switch (which) {
    case kDesktopFolder: return userFolder("ZX_DESKTOP_DIR", "XDG_DESKTOP_DIR", "/Desktop");
    case kDocumentsFolder: return userFolder("ZX_DOCUMENTS_DIR", "XDG_DOCUMENTS_DIR", "/Documents");
    case kProgramFilesFolder: {
        const std::string value = environmentValue("ZX_PROGRAM_FILES_DIR");
        return value.empty() ? std::string("/opt") : value;
    }
    case kApplicationDataFolder: {
        const std::string value = environmentValue("ZX_COMMON_DATA_DIR");
        return value.empty() ? xdgFolder("XDG_DATA_HOME", "/.local/share") : value;
    }
    default: return {};
    }
}

} // namespace

std::string specialFolder(int which)
{
    std::string folder = lookUpFolder(which);
    toForwardSlashes(folder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool getSpecialFolderPath(char* out, std::size_t outSize, int which, const char* suffix)
{
    copyBounded(out, outSize, "");
    std::string path = specialFolder(which);
    if (path.empty())
        return false;
    if (path.back() != '/')
        path += '/';
    if (suffix)
        path += suffix;
    if (!out || path.size() >= outSize)
        return false;
    copyBounded(out, outSize, path.c_str());
    return true;
}

} // namespace Core
