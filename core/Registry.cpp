#include "core/Registry.h"

#include "core/CString.h"
#include "core/Directories.h"
#include "core/Environment.h"
#include "core/SettingsFile.h"
#include "core/Threads.h"

#include "ProductIdentity.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace Core {
namespace {

// "/<maker>/settings.ini" below a configuration folder.
std::string hiveFile()
{
    return std::string("/") + ProductIdentity::kMaker + "/settings.ini";
}

std::string sectionOf(const char* keyPath)
{
    std::string section(keyPath);
    while (!section.empty() && section.back() == '\\')
        section.pop_back();
    return section;
}

constexpr int kLockWaitMs = 1000;
constexpr int kLockRetryMs = 10;

// Serialises read-modify-write of the current user's hive between threads and processes.
// Waited for at most kLockWaitMs: a host must not hang because another program holds it.
class HiveLock {
public:
    explicit HiveLock(const std::string& hivePath)
    {
        const std::string lockPath = hivePath + ".lock";
        createDirectories(lockPath.c_str());
        descriptor_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
        if (descriptor_ < 0)
            return; // no lock file to be had (a read-only folder): the save decides
        for (int waited = 0; ::flock(descriptor_, LOCK_EX | LOCK_NB) != 0; waited += kLockRetryMs) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMs) {
                held_ = false;
                return;
            }
            Threads::sleepMs(kLockRetryMs);
        }
    }
    ~HiveLock()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_); // releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

    bool held() const noexcept { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = true;
};

struct Lookup {
    std::optional<std::string> value;
    bool readable = true;
};

Lookup lookUp(const std::string& hivePath, const std::string& section, const char* valueName)
{
    if (hivePath.empty())
        return {std::nullopt, false};
    SettingsFile hive;
    const auto result = hive.load(hivePath);
    if (result == SettingsFile::LoadResult::kFailed)
        return {std::nullopt, false};
    return {hive.find(section, valueName), true};
}

enum class StoreMode { kReplace, kOnlyWhenAbsent };

bool storeValue(const char* keyPath, const char* valueName, const char* value, StoreMode mode);

} // namespace

std::string currentUserSettingsPath()
{
    const std::string folder = xdgFolder("XDG_CONFIG_HOME", "/.config");
    return folder.empty() ? std::string() : folder + hiveFile();
}

std::string localMachineSettingsPath()
{
    std::string folder = environmentValue("ZX_SYSTEM_CONFIG_DIR");
    if (folder.empty())
        folder = "/etc/xdg";
    return folder + hiveFile();
}

namespace {

bool storeValue(const char* keyPath, const char* valueName, const char* value, StoreMode mode)
{
    if (!keyPath || !valueName || !value || !*value)
        return false;
    const std::string path = currentUserSettingsPath();
    if (path.empty())
        return false;
    const std::string section = sectionOf(keyPath);
    // Most writes store what is there already: those touch neither the lock nor the file.
    const Lookup current = lookUp(path, section, valueName);
    if (!current.readable)
        return false;
    // As below under the lock: a value that is there is not stored again.
    if (current.value && mode == StoreMode::kOnlyWhenAbsent)
        return false;
    if (current.value && *current.value == value)
        return true;
    HiveLock lock(path);
    if (!lock.held()) {
        std::fprintf(stderr, "settings: %s is locked by another program; \"%s\" was not saved\n", path.c_str(),
                     valueName);
        return false;
    }
    SettingsFile hive;
    if (hive.load(path) == SettingsFile::LoadResult::kFailed)
        return false;
    // Another instance may have stored the value since it was looked up.
    if (mode == StoreMode::kOnlyWhenAbsent && hive.find(section, valueName))
        return false;
    if (!hive.set(section, valueName, value))
        return true;
    return SettingsFile::saveAtomically(path, hive.serialize());
}

} // namespace

bool writeRegistryString(const char* keyPath, const char* valueName, const char* value)
{
    return storeValue(keyPath, valueName, value, StoreMode::kReplace);
}

bool readRegistryString(const char* keyPath, const char* valueName, std::string& out, const char* defaultValue)
{
    out = defaultValue ? defaultValue : "";
    if (!keyPath || !valueName)
        return false;
    const std::string section = sectionOf(keyPath);
    const Lookup user = lookUp(currentUserSettingsPath(), section, valueName);
    if (user.value) {
        out = *user.value;
        return true;
    }
    const Lookup machine = lookUp(localMachineSettingsPath(), section, valueName);
    if (machine.value) {
        out = *machine.value;
        if (user.readable && !out.empty())
            storeValue(keyPath, valueName, out.c_str(), StoreMode::kOnlyWhenAbsent);
        return true;
    }
    if (user.readable && defaultValue && *defaultValue)
        storeValue(keyPath, valueName, defaultValue, StoreMode::kOnlyWhenAbsent);
    return false;
}

bool readRegistryString(const char* keyPath, const char* valueName, char* out, std::size_t outSize,
                        const char* defaultValue)
{
    std::string value;
    const bool found = readRegistryString(keyPath, valueName, value, defaultValue);
    copyBounded(out, outSize, value.c_str());
    return found;
}

} // namespace Core
