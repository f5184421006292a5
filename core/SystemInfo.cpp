#include "core/SystemInfo.h"

#include <grp.h>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace Core {
namespace {

constexpr const char* kAdministratorGroups[] = {"sudo", "wheel"};
constexpr std::size_t kLookupBufferSize = 16384;

bool groupId(const char* name, gid_t& out)
{
    std::vector<char> buffer(kLookupBufferSize);
    group entry{};
    group* found = nullptr;
    if (::getgrnam_r(name, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    out = found->gr_gid;
    return true;
}

bool inGroup(gid_t wanted)
{
    if (::getegid() == wanted)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == wanted)
            return true;
    }
    return false;
}

} // namespace

bool kernelInfo(KernelInfo& out)
{
    out = KernelInfo();
    utsname names{};
    if (::uname(&names) != 0)
        return false;
    out.system = names.sysname;
    out.release = names.release;
    out.version = names.version;
    out.machine = names.machine;
    return true;
}

uint64_t installedMemoryBytes()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return 0;
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

std::string currentUserName()
{
    std::vector<char> buffer(kLookupBufferSize);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {};
    return found->pw_name;
}

bool isAdministrator()
{
    if (::geteuid() == 0)
        return true;
    for (const char* name : kAdministratorGroups) {
        gid_t id = 0;
        if (groupId(name, id) && inGroup(id))
            return true;
    }
    return false;
}

std::string executablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size() - 1)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace Core
