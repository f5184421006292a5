#include "core/SettingsFile.h"

#include "core/Directories.h"
#include "core/FileHandle.h"
#include "core/ReplaceFile.h"

#include <cerrno>
#include <cstdio>

namespace Core {
namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kNameSpecials = "=[];#";

bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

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

} // namespace

SettingsFile::LoadResult SettingsFile::load(const std::string& path)
{
    sections_.clear();
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::kMissing : LoadResult::kFailed;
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
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections_.push_back({decode(line.substr(1, line.size() - 2)), true, {}});
            continue;
        }
        Line parsed;
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && line.front() != ';' && line.front() != '#') {
            parsed.isEntry = true;
            parsed.name = decode(line.substr(0, equals));
            parsed.value = decode(line.substr(equals + 1));
        } else {
            parsed.raw = std::string(line);
        }
        sections_.back().lines.push_back(std::move(parsed));
    }
}

std::string SettingsFile::serialize() const
{
    std::string out;
    for (const auto& section : sections_) {
        if (section.hasHeader) {
            out += '[';
            out += encode(section.name, true);
            out += "]\n";
        }
        for (const auto& line : section.lines) {
            if (line.isEntry) {
                out += encode(line.name, true);
                out += '=';
                out += encode(line.value, false);
            } else {
                out += line.raw;
            }
            out += '\n';
        }
    }
    return out;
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

void SettingsFile::set(std::string_view section, std::string_view name, std::string_view value)
{
    std::size_t index = sectionIndex(section);
    if (index == kNoSection) {
        sections_.push_back({std::string(section), true, {}});
        index = sections_.size() - 1;
    }
    Section& target = sections_[index];
    for (auto& line : target.lines) {
        if (line.isEntry && equalsIgnoringCase(line.name, name)) {
            line.value = std::string(value);
            return;
        }
    }
    Line entry;
    entry.isEntry = true;
    entry.name = std::string(name);
    entry.value = std::string(value);
    target.lines.push_back(std::move(entry));
}

bool SettingsFile::saveAtomically(const std::string& path, const std::string& text)
{
    createDirectories(path.c_str());
    // The store is the user's own; nobody else reads it.
    return replaceFile(
        path.c_str(), [&](std::FILE* file) { return writeAll(file, text.data(), text.size()); },
        NewFileAccess::kOwnerOnly);
}

} // namespace Core
