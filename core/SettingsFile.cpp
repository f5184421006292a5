#include "core/SettingsFile.h"

#include "core/Directories.h"
#include "core/FileHandle.h"
#include "core/ReplaceFile.h"
#include "core/StringHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace Core {
namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kNameSpecials = "=[];#";

std::string encode(std::string_view text, bool isName)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool special = byte < 0x20 || byte == 0x7F || c == '%' ||
                             (isName && kNameSpecials.find(c) != std::string_view::npos);
        if (special) {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

int hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is.
std::string decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool readWhole(std::FILE* file, std::string& text)
{
    char block[8192];
    while (const std::size_t got = std::fread(block, 1, sizeof block, file)) {
        if (text.size() + got > SettingsFile::kMaxFileSize)
            return false;
        text.append(block, got);
    }
    return std::ferror(file) == 0;
}

// The user's own "read-only" is honoured even where the system would let them write.
bool userMayReplace(const std::string& path, const struct stat& status) noexcept
{
    if (status.st_uid == ::geteuid() && (status.st_mode & S_IWUSR) == 0)
        return false;
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace

SettingsFile::LoadResult SettingsFile::load(const std::string& path)
{
    sections_.clear();
    newline_.assign(1, '\n');
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::kMissing : LoadResult::kFailed;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return LoadResult::kFailed;
    }
    const FileHandle file(::fdopen(descriptor, "rb"));
    if (!file) {
        ::close(descriptor);
        return LoadResult::kFailed;
    }
    std::string text;
    if (!readWhole(file.get(), text))
        return LoadResult::kFailed;
    parse(text);
    return LoadResult::kLoaded;
}

void SettingsFile::parse(std::string_view text)
{
    sections_.clear();
    sections_.push_back({});
    newline_.clear();
    while (!text.empty()) {
        const auto end = text.find('\n');
        Line parsed;
        parsed.text = std::string(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!parsed.text.empty() && parsed.text.back() == '\r') {
            parsed.text.pop_back();
            parsed.ending.assign(1, '\r');
        }
        if (end != std::string_view::npos)
            parsed.ending += '\n';
        if (newline_.empty() && end != std::string_view::npos)
            newline_ = parsed.ending;
        const std::string_view line = parsed.text;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            Section section;
            section.name = decode(line.substr(1, line.size() - 2));
            section.hasHeader = true;
            section.header = std::move(parsed);
            sections_.push_back(std::move(section));
            continue;
        }
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && line.front() != ';' && line.front() != '#') {
            parsed.isEntry = true;
            parsed.equals = equals;
            parsed.name = decode(line.substr(0, equals));
            parsed.value = decode(line.substr(equals + 1));
        }
        sections_.back().lines.push_back(std::move(parsed));
    }
    if (newline_.empty())
        newline_.assign(1, '\n');
}

std::string SettingsFile::serialize() const
{
    std::string out;
    const auto emit = [&](const Line& line) {
        if (!out.empty() && out.back() != '\n')
            out += newline_; // a last line without its end gained a line after it
        out += line.text;
        out += line.ending;
    };
    for (const auto& section : sections_) {
        if (section.hasHeader)
            emit(section.header);
        for (const auto& line : section.lines)
            emit(line);
    }
    return out;
}

SettingsFile::Line SettingsFile::newLine(std::string text) const
{
    Line line;
    line.text = std::move(text);
    line.ending = newline_;
    return line;
}

std::size_t SettingsFile::sectionIndex(std::string_view name) const noexcept
{
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].hasHeader && equalsIgnoringCase(sections_[i].name, name))
            return i;
    }
    return kNoSection;
}

std::optional<std::string> SettingsFile::find(std::string_view section, std::string_view name) const
{
    const std::size_t index = sectionIndex(section);
    if (index == kNoSection)
        return std::nullopt;
    for (const auto& line : sections_[index].lines) {
        if (line.isEntry && equalsIgnoringCase(line.name, name))
            return line.value;
    }
    return std::nullopt;
}

bool SettingsFile::set(std::string_view section, std::string_view name, std::string_view value)
{
    std::size_t index = sectionIndex(section);
    if (index == kNoSection) {
        Section added;
        added.name = std::string(section);
        added.hasHeader = true;
        std::string header(1, '[');
        header += encode(section, true);
        header += ']';
        added.header = newLine(std::move(header));
        sections_.push_back(std::move(added));
        index = sections_.size() - 1;
    }
    std::vector<Line>& lines = sections_[index].lines;
    for (auto& line : lines) {
        if (line.isEntry && equalsIgnoringCase(line.name, name)) {
            if (line.value == value)
                return false;
            // The name stays spelled as the user wrote it; only the value is rewritten.
            line.text = line.text.substr(0, line.equals + 1) + encode(value, false);
            line.value = std::string(value);
            return true;
        }
    }
    Line entry = newLine(encode(name, true) + "=" + encode(value, false));
    entry.isEntry = true;
    entry.equals = entry.text.find('=');
    entry.name = std::string(name);
    entry.value = std::string(value);
    // After the section's last line with text, so blank lines before the next header stay there.
    auto at = lines.end();
    while (at != lines.begin() && std::prev(at)->text.empty())
        --at;
    lines.insert(at, std::move(entry));
    return true;
}

bool SettingsFile::saveAtomically(const std::string& path, const std::string& text)
{
    std::string target = path;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return false;
        createDirectories(path.c_str());
        // The store is the user's own; nobody else reads it.
        return replaceFile(
            path.c_str(), [&](std::FILE* file) { return writeAll(file, text.data(), text.size()); },
            NewFileAccess::kOwnerOnly);
    }
    if (S_ISLNK(status.st_mode)) {
        // Written through to the target, so the link and whatever else uses it stay good.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return false; // a dangling link: there is no store to keep
        target = resolved;
        std::free(resolved);
        if (::stat(target.c_str(), &status) != 0)
            return false;
    }
    if (!S_ISREG(status.st_mode) || !userMayReplace(target, status))
        return false;
    return replaceFile(
        target.c_str(), [&](std::FILE* file) { return writeAll(file, text.data(), text.size()); },
        NewFileAccess::kKeepTarget);
}

} // namespace Core
