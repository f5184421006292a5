/*
 * Reads environment variables and builds folder paths from them, with an empty string as the
 * answer for anything unknown.
 */
#include "core/Environment.h"

#include <cstdlib>

namespace Core {

std::string environmentValue(const char* name)
{
    const char* value = name ? std::getenv(name) : nullptr;
    return value ? std::string(value) : std::string();
}

std::string homePath(const char* suffix)
{
    const std::string home = environmentValue("HOME");
    if (home.empty())
        return {};
    // Joined without a separator, so the suffix brings its own "/".
    return suffix ? home + suffix : home;
}

std::string xdgFolder(const char* name, const char* homeFallback)
{
    std::string value = environmentValue(name);
    if (!value.empty() && value.front() == '/')
        return value;
    return homePath(homeFallback);
}

} // namespace Core
