#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

// One settings hive as a text file of "[section]" headers and "name=value" lines.
// Section and value names compare case-insensitively (ASCII). Control characters, "%"
// and, in names, the characters "=[];#" are stored as %XX, so any text round-trips.
// Lines the parser does not understand (comments, hand edits) are kept as they stand.
class SettingsFile {
public:
    enum class LoadResult { kLoaded, kMissing, kFailed };

    // kMissing leaves an empty store; kFailed (unreadable, or larger than kMaxFileSize)
    // means the file must not be written over.
    LoadResult load(const std::string& path);
    void parse(std::string_view text);
    std::string serialize() const;

    std::optional<std::string> find(std::string_view section, std::string_view name) const;
    void set(std::string_view section, std::string_view name, std::string_view value);

    // Writes text to a temporary file beside path, then renames it over path, so readers
    // see the old or the new file, never a part. Creates the folder when missing.
    static bool saveAtomically(const std::string& path, const std::string& text);

    static constexpr std::size_t kMaxFileSize = 16u << 20;

private:
    struct Line {
        bool isEntry = false;
        std::string raw; // for lines that are not entries
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        bool hasHeader = false;
        std::vector<Line> lines;
    };

    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
    std::size_t sectionIndex(std::string_view name) const noexcept;

    std::vector<Section> sections_;
};

} // namespace Core
