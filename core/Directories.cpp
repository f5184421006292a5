#include "core/Directories.h"

#include "core/StringHelpers.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace Core {
namespace {

constexpr mode_t kFolderMode = 0755;

bool isFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

bool createDirectories(const char* path)
{
    if (!path)
        return false;
    std::string text(path);
    toForwardSlashes(text);
    std::string deepest;
    for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1)) {
        if (slash == 0 || text[slash - 1] == '/')
            continue; // the root, or a doubled separator
        deepest = text.substr(0, slash);
        if (::mkdir(deepest.c_str(), kFolderMode) != 0 && errno != EEXIST)
            continue; // a later level will fail too; the answer tells
    }
    return deepest.empty() || isFolder(deepest);
}

} // namespace Core
