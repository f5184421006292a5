#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

// One settings hive as a text file of "[section]" headers and "name=value" lines.
// Section and value names compare case-insensitively (ASCII). Control characters, "%"
// and, in names, the characters "=[];#" are stored as %XX, so any text round-trips.
// The file is the user's: every line is kept byte for byte as it was read (its line end
// included) unless its value is set to something else, and new lines take the file's own
// line end.
class SettingsFile {
public:
    enum class LoadResult { kLoaded, kMissing, kFailed };

    // kMissing leaves an empty store; kFailed (unreadable, not a regular file, or larger
    // than kMaxFileSize) leaves an empty store that must not be written over. Never waits
    // for a writer: a FIFO at the path is refused at once.
    LoadResult load(const std::string& path);
    void parse(std::string_view text);
    std::string serialize() const;

    std::optional<std::string> find(std::string_view section, std::string_view name) const;
    // Answers whether the store changed (false when the value was already that).
    bool set(std::string_view section, std::string_view name, std::string_view value);

    // Writes text to a temporary file beside the store, then renames it over the store, so
    // readers see the old or the new file, never a part. A symlinked store is written
    // through to its target; the store's mode is kept (a new store is the owner's only).
    // A store that is not a regular file, or that its user may not write (or has made
    // read-only for themselves), is never replaced (false). Creates the folder of a new
    // store.
    static bool saveAtomically(const std::string& path, const std::string& text);

    static constexpr std::size_t kMaxFileSize = 16u << 20;

private:
    struct Line {
        std::string text;   // as read, without its line end
        std::string ending; // "\n", "\r\n", or what ended the last line ("" or "\r")
        bool isEntry = false;
        std::size_t equals = 0; // where the name ends in text
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        bool hasHeader = false;
        Line header;
        std::vector<Line> lines;
    };

    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
    std::size_t sectionIndex(std::string_view name) const noexcept;
    Line newLine(std::string text) const;

    std::vector<Section> sections_;
    std::string newline_ = "\n"; // the file's own line end, for lines it gains
};

} // namespace Core
