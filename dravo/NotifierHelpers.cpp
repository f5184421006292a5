#include "dravo/NotifierHelpers.h"

#include "core/CString.h"
#include "core/Directories.h"
#include "core/FileHelpers.h"
#include "core/MessageBox.h"
#include "core/ReplaceFile.h"
#include "core/StringFormat.h"
#include "core/StringHelpers.h"
#include "core/UserFolders.h"

#include <cstdarg>
#include <filesystem>
#include <system_error>

namespace Dravo {
namespace {

namespace fs = std::filesystem;

// rw-r--r--: a file from the network is never executable.
constexpr fs::perms kPlainFileMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
    | fs::perms::others_read;

struct BoxStyle {
    Core::MessageButtons buttons;
    Core::MessageIcon icon;
    Core::MessageAnswer yes;
};

bool boxStyle(int kind, BoxStyle& style) noexcept
{
    switch (kind) {
    case kBoxError: style = {Core::MessageButtons::kOk, Core::MessageIcon::kError, Core::MessageAnswer::kOk}; return true;
    case kBoxWarning:
        style = {Core::MessageButtons::kOkCancel, Core::MessageIcon::kWarning, Core::MessageAnswer::kOk};
        return true;
    case kBoxQuestion:
        style = {Core::MessageButtons::kYesNo, Core::MessageIcon::kQuestion, Core::MessageAnswer::kYes};
        return true;
    default: return false;
    }
}

// The last path element after a drive prefix and the last separator.
std::string lastElement(const char* path)
{
    std::string text(path ? path : "");
    if (text.size() >= 2 && text[1] == ':')
        text.erase(0, 2);
    if (const auto slash = text.find_last_of("\\/"); slash != std::string::npos)
        text.erase(0, slash + 1);
    return text;
}

} // namespace

bool showNotifierMessageBox(void* /*ownerWindow*/, int kind, const char* title, const char* format, ...)
{
    BoxStyle style{};
    if (!boxStyle(kind, style))
        return false;
    Core::MessageBoxRequest request;
    request.title = title ? title : "";
    va_list arguments;
    va_start(arguments, format);
    request.text = Core::formatStringV(format, arguments);
    va_end(arguments);
    request.buttons = style.buttons;
    request.icon = style.icon;
    const Core::MessageAnswer answer = Core::showMessageBox(request);
    return kind == kBoxError || answer == style.yes;
}

char* specialFolderPath(char* buffer, int kind, const char* subPath)
{
    if (!buffer)
        return buffer;
    std::string path;
    if (kind != Core::kProgramFilesFolder)
        path = Core::specialFolder(kind);
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (subPath)
        path += subPath;
    Core::copyBounded(buffer, kFolderPathSize, path.size() < kFolderPathSize ? path.c_str() : "");
    return buffer;
}

int64_t fileSize(const char* path)
{
    std::error_code error;
    const auto size = path ? fs::file_size(path, error) : 0;
    return !path || error ? -1 : static_cast<int64_t>(size);
}

bool createFolders(const char* path)
{
    if (!path)
        return false;
    std::string text(path);
    if (!text.empty() && text.back() != '/' && text.back() != '\\')
        text += '/';
    return Core::createDirectories(text.c_str());
}

int writeWholeFile(const char* path, const void* data, std::size_t size)
{
    return writeFileWith(path, [&](std::FILE* file) { return Core::writeAll(file, data, size); }) ? 0 : -1;
}

bool writeFileWith(const char* path, const std::function<bool(std::FILE*)>& write)
{
    if (!Core::replaceFile(path, write))
        return false;
    std::error_code ignored; // the file is there; its mode is a courtesy
    fs::permissions(path, kPlainFileMode, fs::perm_options::replace, ignored);
    return true;
}

std::string convertSlashes(int mode, const char* source)
{
    std::string text(source ? source : "");
    if (mode == kToForwardSlashes) {
        Core::toForwardSlashes(text);
    } else {
        for (char& c : text)
            if (c == '/')
                c = '\\';
    }
    return text;
}

std::string fileBaseName(const char* path)
{
    return Core::fileTitleOf(path);
}

std::string fileExtension(const char* path)
{
    const std::string name = lastElement(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string formatVersion(uint32_t packed)
{
    const auto digits = [packed](int shift) {
        const unsigned byte = (packed >> shift) & 0xFFu;
        return static_cast<int>((byte >> 4) * 10 + (byte & 0x0Fu));
    };
    std::string text;
    Core::formatString(text, "%i.%i.%i", digits(16), digits(8), digits(0));
    return text;
}

uint64_t parseUnsigned64(const char* text) noexcept
{
    uint64_t value = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<uint64_t>(*text - '0');
    return value;
}

} // namespace Dravo
