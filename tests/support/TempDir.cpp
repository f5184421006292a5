/*
 * Creates scratch folders and points a fixed list of environment variables into one of them,
 * putting the old values back afterwards. IsolatedHome works inside its TempDir member: the folder
 * exists before the variables change, and is deleted after they are restored.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace zxtest {
namespace {

std::filesystem::path testArea()
{
    if (const char* area = std::getenv("ZX_TEST_TMP"); area && *area)
        return area;
    return std::filesystem::temp_directory_path() / "zx-tests";
}

constexpr const char* kHomeVariables[] = {
    "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
    "ZX_SYSTEM_CONFIG_DIR", "ZX_DESKTOP_DIR", "ZX_DOCUMENTS_DIR",
    "ZX_PROGRAM_FILES_DIR", "ZX_COMMON_DATA_DIR",
};

} // namespace

TempDir::TempDir()
{
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart: t123-0, then t123-1.
    static std::atomic<unsigned> counter{0};
    std::string name = "t";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    path_ = testArea() / name;
    // Process ids are reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

IsolatedHome::IsolatedHome()
{
    const auto& root = dir_.path();
    for (const char* name : kHomeVariables) {
        const char* old = std::getenv(name);
        // An unset variable is saved as nullopt, so it is unset again later and not left as an
        // empty string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        auto folder = root / name;
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
}

IsolatedHome::~IsolatedHome()
{
    for (const auto& [name, value] : saved_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

} // namespace zxtest
