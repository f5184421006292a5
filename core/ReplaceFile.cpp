#include "core/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Core {

namespace {

constexpr int kNameAttempts = 16;

// The exact mode, umask aside; a target that cannot be looked at leaves owner-only.
void keepModeOf(const std::string& target, int descriptor) noexcept
{
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0)
        (void)::fchmod(descriptor, status.st_mode & 07777);
}

// Opens a new file beside the target; O_EXCL never reuses a file that exists.
int createTemporary(const std::string& target, NewFileAccess access, std::string& chosen)
{
    const mode_t mode = access == NewFileAccess::kUmask ? 0666 : 0600;
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        chosen = target + "." + std::to_string(random()) + ".tmp";
        int descriptor;
        do
            descriptor = ::open(chosen.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0 && access == NewFileAccess::kKeepTarget)
            keepModeOf(target, descriptor);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

bool writeAll(std::FILE* file, const void* bytes, std::size_t size)
{
    return size == 0 || (bytes && std::fwrite(bytes, 1, size, file) == size);
}

bool replaceFile(const char* path, const std::function<bool(std::FILE*)>& write,
                 NewFileAccess access)
{
    if (!path || !*path || !write)
        return false;
    std::string temporary;
    const int descriptor = createTemporary(path, access, temporary);
    if (descriptor < 0)
        return false;
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return false;
    }
    bool written = write(file) && std::fflush(file) == 0 && ::fsync(descriptor) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Core
