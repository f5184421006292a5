#include "dravo/DownloadDestination.h"

#include "core/FileHandle.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Dravo {
namespace {

constexpr int kMaxNumberedNames = 999;

bool isPlainFileName(std::string_view name) noexcept
{
    if (name.empty() || name.size() > kMaxFileNameBytes || name.front() == '.')
        return false;
    if (name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos)
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::string numberedName(const std::string& name, int number)
{
    if (number < 2)
        return name;
    const auto dot = name.find_last_of('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    return base + " (" + std::to_string(number) + ")" + extension;
}

} // namespace

std::string downloadFileName(std::string_view addressPath)
{
    if (const auto end = addressPath.find_first_of("?#"); end != std::string_view::npos)
        addressPath = addressPath.substr(0, end);
    if (const auto slash = addressPath.find_last_of('/'); slash != std::string_view::npos)
        addressPath = addressPath.substr(slash + 1);
    return isPlainFileName(addressPath) ? std::string(addressPath) : std::string(kFallbackDownloadName);
}

std::string reserveNewFile(const std::string& folder, const std::string& name)
{
    if (folder.empty() || !isPlainFileName(name))
        return {};
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    for (int number = 1; number <= kMaxNumberedNames; ++number) {
        const std::string candidate = numberedName(name, number);
        if (candidate.size() > kMaxFileNameBytes)
            return {};
        const std::string path = prefix + candidate;
        // "x": created only when no file of that name exists, so nothing is overwritten.
        if (Core::FileHandle file{std::fopen(path.c_str(), "wbx")})
            return path;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
            return {}; // not taken, yet not creatable: the folder is the problem
    }
    return {};
}

} // namespace Dravo
