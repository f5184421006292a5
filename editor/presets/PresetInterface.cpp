/*
 * Settles which folder holds the effect's presets and builds the sorted preset list from it. A
 * path stored in the editor's list object wins over the setting, and the setting over the default;
 * setPresetFolder writes the setting, the stored path and the scanned folder together. Both
 * setFolder and refresh lead to rescan, which empties the list, notes the folder's modification
 * stamp, collects files through scanFolder and addPresetFile, and sorts them. The selection is
 * kept as a path, so list positions hold only until the next rescan.
 */
#include "editor/presets/PresetInterface.h"

#include "editor/presets/PresetFiles.h"
#include "editor/ZentraEditor.h"

#include "core/Directories.h"
#include "core/Registry.h"
#include "core/StringHelpers.h"
#include "core/UserFolders.h"
#include "effect/CZentra.h"
#include "effect/PresetState.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultSubFolder = ProductIdentity::kPresetSubFolder;

// An empty path would come out as "/", the root, so callers rule out empty paths first.
std::string withTrailingSlash(std::string path)
{
    Core::toForwardSlashes(path);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool isAbsoluteFolder(const std::string& path)
{
    return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

// Case-insensitive (ASCII) order, then byte order so that the order is total.
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // a signed char gives UTF-8 bytes.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    // "Bass" and "bass" are neither less nor greater without case, so the bytes decide and "Bass"
    // comes first.
    return less || (!greater && a < b);
}

// Presets in categories come before the folder's own files, so "Bass/Zed.fxp" is listed ahead of
// "Alpha.fxp". The path breaks the last ties, such as "A.fxp" and "A.FXP", which share a title.
bool listedBefore(const PresetEntry& a, const PresetEntry& b)
{
    if (a.inCategory != b.inCategory)
        return a.inCategory;
    if (a.category != b.category)
        return lessIgnoringCase(a.category, b.category);
    if (a.title != b.title)
        return lessIgnoringCase(a.title, b.title);
    return a.path < b.path;
}

// What the folder scanner reports of an entry: hidden names and anything that is neither
// a file nor a folder (devices, sockets, pipes) are left out.
enum class EntryKind { kSkip, kFile, kFolder };

EntryKind kindOf(const fs::directory_entry& entry, const std::string& name)
{
    if (name.empty() || name.front() == '.' || !isValidPresetName(name))
        return EntryKind::kSkip;
    std::error_code error;
    // status() follows symbolic links, so a link to a folder counts as a folder; an entry whose
    // status cannot be read is skipped.
    const fs::file_status status = entry.status(error);
    if (error)
        return EntryKind::kSkip;
    if (fs::is_directory(status))
        return EntryKind::kFolder;
    return fs::is_regular_file(status) ? EntryKind::kFile : EntryKind::kSkip;
}

} // namespace

std::string defaultPresetFolder()
{
    std::string root = Core::specialFolder(Core::kDocumentsFolder);
    if (root.empty())
        root = Core::specialFolder(Core::kApplicationDataFolder);
    if (root.empty())
        return {};
    return withTrailingSlash(root) + kDefaultSubFolder;
}

CPresetInterface* presetListOf(CZentra* effect)
{
    if (!effect)
        return nullptr;
    // The cast gives null both when no editor exists and when the editor is of another class.
    auto* editor = dynamic_cast<CZentraEditor*>(effect->Orvek::OrvekOS::editor());
    return editor ? &editor->presets() : nullptr;
}

std::string getPresetFolder(CZentra* effect)
{
    CPresetInterface* presets = presetListOf(effect);
    if (presets && !presets->storedFolder().empty())
        return presets->storedFolder();
    const std::string fallback = defaultPresetFolder();
    std::string folder;
    Core::readRegistryString(kPresetSettingsKey, kPresetFolderValue, folder, fallback.c_str());
    // A relative folder would follow the host's working folder: only absolute ones count,
    // and only those the preset list can take.
    if (!isAbsoluteFolder(folder) || withTrailingSlash(folder).size() >= CPresetInterface::kFolderCapacity)
        folder = fallback;
    if (folder.empty())
        return folder;
    folder = withTrailingSlash(folder);
    // This remembers the path only; folder_ and the list stay as they are until setFolder is
    // called.
    if (presets)
        presets->setStoredFolder(folder);
    return folder;
}

void setPresetFolder(CZentra* effect, const char* path)
{
    if (!path || !isAbsoluteFolder(path))
        return;
    const std::string folder = withTrailingSlash(path);
    // The added "/" counts: 1022 characters without one become 1023 and fit, while 1023 become
    // 1024 and are refused before anything is created or written.
    if (folder.size() >= CPresetInterface::kFolderCapacity)
        return;
    Core::createDirectories(folder.c_str());
    Core::writeRegistryString(kPresetSettingsKey, kPresetFolderValue, path);
    if (CPresetInterface* presets = presetListOf(effect)) {
        presets->setStoredFolder(folder);
        presets->setFolder(folder.c_str());
    }
}

CPresetInterface::CPresetInterface()
{
    nameParameter_.setup(PresetState::kPresetNameDescriptor);
    nameParameter_.setTextBuffer(nullptr, 0);
    presetState_.setId(PresetState::kContainerId);
    presetState_.setName(PresetState::kContainerId);
}

CPresetInterface::~CPresetInterface() = default;

bool CPresetInterface::setFolder(const char* path)
{
    if (!path || !*path)
        return false;
    std::string folder = withTrailingSlash(path);
    if (folder.size() >= kFolderCapacity)
        return false;
    folder_ = std::move(folder);
    // Failure marks belong to the old folder's scan history. currentPath_ is kept, so the
    // selection shows again if a later folder lists that file.
    failed_.clear();
    rescan();
    return true;
}

void CPresetInterface::rescan()
{
    clearList();
    scannedStamp_.clear();
    if (folder_.empty())
        return;
    // The stamp is taken before the scan: a change made while scanning then differs from it, and
    // the next refresh scans again.
    scannedStamp_ = folderStamp();
    scanFolder(folder_, std::string(), false);
    std::sort(entries_.begin(), entries_.end(), listedBefore);
}

void CPresetInterface::refresh()
{
    if (scannedStamp_.empty() || folderStamp() != scannedStamp_)
        rescan();
}

// Each folder adds its time and a ";", or "-;" when the time cannot be read. A missing folder thus
// gives "-;", which is not empty, so refresh does not rescan until the folder appears. Adding,
// removing or renaming a file changes its folder's time; rewriting a file's contents in place does
// not.
std::string CPresetInterface::folderStamp() const
{
    std::string stamp;
    auto add = [&stamp](const std::string& path) {
        std::error_code error;
        const auto time = fs::last_write_time(path, error);
        stamp += error ? std::string("-") : std::to_string(time.time_since_epoch().count());
        stamp += ';';
    };
    add(folder_);
    std::error_code error;
    for (fs::directory_iterator it(folder_, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->is_directory(error))
            add(it->path().string());
    }
    return stamp;
}

// `folder` must end with "/", because paths are made by plain joining. A read error ends the loop
// without throwing and keeps the entries found so far.
void CPresetInterface::scanFolder(const std::string& folder, const std::string& category, bool inCategory)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        switch (kindOf(*it, name)) {
        case EntryKind::kFile:
            addPresetFile(folder, name, category, inCategory);
            break;
        case EntryKind::kFolder:
            // Only the folder's direct sub-folders are categories; deeper ones are not entered.
            if (!inCategory)
                scanFolder(folder + name + "/", name, true);
            break;
        case EntryKind::kSkip:
            break;
        }
    }
}

void CPresetInterface::addPresetFile(const std::string& folder, const std::string& name, const std::string& category,
                                     bool inCategory)
{
    if (!hasPresetExtension(name) || name.size() == std::char_traits<char>::length(kPresetExtension))
        return;
    PresetEntry entry;
    entry.path = folder + name;
    // "Warm Pad.fxp" has 12 characters; without the last 4 the title is "Warm Pad".
    entry.title = name.substr(0, name.size() - std::char_traits<char>::length(kPresetExtension));
    entry.category = category;
    entry.inCategory = inCategory;
    entries_.push_back(std::move(entry));
}

// The pointer is valid only until the list is next changed or cleared. An index of -1 from
// getCurrentIndex gives null, which is how currentEntry reports no selection.
const PresetEntry* CPresetInterface::entryAt(int32_t index) const noexcept
{
    if (index < 0 || index >= count())
        return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

const char* CPresetInterface::getEntryTitle(int32_t index) const noexcept
{
    const PresetEntry* entry = entryAt(index);
    return entry ? entry->title.c_str() : nullptr;
}

int32_t CPresetInterface::getCurrentIndex() const noexcept
{
    if (currentPath_.empty())
        return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].path == currentPath_)
            return static_cast<int32_t>(i);
    }
    return -1;
}
