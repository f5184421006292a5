#pragma once

#include "ProductIdentity.h"

#include "orvek/ParameterProperty.h"
#include "orvek/PresetStateContainer.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CZentra;
namespace Velmo {
class CFrame;
}

// Where the preset folder setting lives: the value "PresetFolder" under the product key.
inline constexpr const char* kPresetSettingsKey = ProductIdentity::kSettingsKey;
inline constexpr const char* kPresetFolderValue = "PresetFolder";

// One preset file of the list.
struct PresetEntry {
    std::string path;     // the full path, "/" separators
    std::string title;    // the file name without folder and extension
    std::string category; // the sub-folder's name; empty for files of the folder itself
    bool inCategory = false;
};

// ProductIdentity::kPresetSubFolder ("Morvalent/zentra XL/Presets/") under the user's
// documents folder (else application data), with a trailing "/"; empty when neither is known.
std::string defaultPresetFolder();

// The effect's preset folder with "/" separators and a trailing "/": the path stored for
// the effect, else the "PresetFolder" setting when it is absolute, else the default
// folder. The answer is stored for the effect (when it has its
// editor); each call answers a copy of its own, so editors may ask at the same time.
std::string getPresetFolder(CZentra* effect);

// The folder the user chose: stored for the effect ("/" separators, trailing "/"), written
// unchanged as the "PresetFolder" setting, created when missing, and scanned by the
// editor's preset list. A relative path is refused.
void setPresetFolder(CZentra* effect, const char* path);

class CPresetInterface;
// The preset list of the effect's editor; none without an effect.
CPresetInterface* presetListOf(CZentra* effect);

// The editor's preset list: the folder with the preset files directly in it and in its
// direct sub-folders (each sub-folder a category), and the current preset, remembered by
// its path so that a rescan never moves the selection to another file. The list is
// sorted by category, then title. File operations (load, write, delete, rename, the
// factory restore) are declared here and live in PresetFiles.cpp; every name that comes
// from typing, a host or a dialog is checked to stay inside the folder.
//
// GUI thread only.
class CPresetInterface {
public:
    // The folder path of at most 1023 characters, with its trailing "/".
    static constexpr std::size_t kFolderCapacity = 1024;

    CPresetInterface();
    ~CPresetInterface();
    CPresetInterface(const CPresetInterface&) = delete;
    CPresetInterface& operator=(const CPresetInterface&) = delete;

    void setOwner(CZentra* effect) noexcept { effect_ = effect; }
    CZentra* owner() const noexcept { return effect_; }
    // The text parameter "PRESETNAME" (index "MANP") of the preset object.
    Orvek::ParameterProperty& nameParameter() noexcept { return nameParameter_; }
    PresetStateContainer& presetState() noexcept { return presetState_; }

    // Where questions and messages are shown (the editor's frame); null: standard error.
    void setMessageFrame(Velmo::CFrame* frame) noexcept { messageFrame_ = frame; }
    Velmo::CFrame* messageFrame() const noexcept { return messageFrame_; }

    // The path the effect keeps as its preset folder (empty until first asked for).
    const std::string& storedFolder() const noexcept { return storedFolder_; }
    void setStoredFolder(const std::string& folder) { storedFolder_ = folder; }

    // "\\" becomes "/", a trailing "/" is added; then the list is rescanned. A path that
    // does not fit is refused (false) and nothing changes.
    bool setFolder(const char* path);
    const std::string& getFolder() const noexcept { return folder_; }
    // Rebuilds the list from the folder; a missing folder gives an empty list and is not
    // created.
    void rescan();
    // Rescans only when the folder or one of its categories changed since the last scan
    // (their modification times), so repeated clicks do not read a large folder again.
    void refresh();
    void clearList() noexcept { entries_.clear(); }

    int32_t count() const noexcept { return static_cast<int32_t>(entries_.size()); }
    const PresetEntry* entryAt(int32_t index) const noexcept;
    const char* getEntryTitle(int32_t index) const noexcept;
    // The list position of the current preset; -1 when there is none or it is not listed.
    int32_t getCurrentIndex() const noexcept;
    const std::string& currentPath() const noexcept { return currentPath_; }
    // The file the last load tried, whether or not it loaded: the arrows step from it.
    const std::string& lastTriedPath() const noexcept { return lastTried_; }
    // Whether a load of the file has failed since the folder was set.
    bool hasFailed(const std::string& path) const { return failed_.count(path) != 0; }
    const PresetEntry* currentEntry() const noexcept { return entryAt(getCurrentIndex()); }

    // --- Preset files (PresetFiles.cpp) ---------------------------------------------------
    // Makes the entry current and hands its state to the effect; a file that fails to load
    // changes nothing in the effect. Answers whether the state was taken.
    bool loadPreset(int32_t index);
    // Null name: no current preset. Else the path (in the folder: folder + name + ".fxp")
    // after a rescan becomes current when it is listed; otherwise the selection stays.
    void selectByPath(const char* name, bool inFolder);
    // The file the name stands for, checked to stay inside the folder ("" when refused).
    std::string presetPath(const char* name, bool inFolder) const;
    // Answers true when nothing is at the path (at once), else asks "Preset Exists" and
    // answers Yes when it comes; a refused name answers false at once.
    void confirmOverwrite(const char* name, bool inFolder, std::function<void(bool)> answered);
    // Writes the effect's current state (without the global limiter switch) through a
    // temporary file; a refused name or a failed write tells the user and keeps any old
    // file. Answers whether the file was written.
    bool writePreset(const char* name, bool inFolder);
    // Asks, then removes the file; the sound and the other presets stay as they are and
    // nothing becomes current. `done` hears whether the file was removed.
    void deletePreset(int32_t index, std::function<void(bool)> done = nullptr);
    // Moves the current preset's file to newName beside it (asking before it replaces
    // another) and keeps it current. `done` hears whether the file was moved.
    void renameCurrent(const char* newName, std::function<void(bool)> done = nullptr);
    // Asks, then writes every preset of the resource store into the folder, replacing
    // files of the same name. `done` hears how many were written, -1 when cancelled.
    void restoreFactoryPresets(std::function<void(int32_t)> done = nullptr);
    // On a first run (the folder is the default one and does not exist yet) creates the
    // folder and writes the factory library into it, as an installer would; an existing
    // folder, or one the user chose, is left as it is.
    // Answers how many presets were written.
    int32_t installFactoryLibraryIfMissing();
    // Creates a missing folder and shows it with the desktop's folder program; says why
    // when it cannot, and shows the path where no such program is installed.
    void showFolder();

private:
    void tellFailure(const char* what, const std::string& path);
    bool removePreset(const std::string& path);
    bool movePreset(const std::string& from, const std::string& to);
    // Writes the factory entries into the folder; existing files are replaced only when
    // `replace` is set. Answers how many were written; `failed` tells whether one failed.
    int32_t writeFactoryPresets(bool replace, bool& failed);
    // The modification times of the folder and its direct sub-folders, in one text.
    std::string folderStamp() const;
    void scanFolder(const std::string& folder, const std::string& category, bool inCategory);
    void addPresetFile(const std::string& folder, const std::string& name, const std::string& category,
                       bool inCategory);

    Orvek::ParameterProperty nameParameter_;
    CZentra* effect_ = nullptr;
    PresetStateContainer presetState_;
    std::string storedFolder_;
    std::string folder_;
    std::vector<PresetEntry> entries_;
    std::string currentPath_;
    std::string lastTried_;
    std::set<std::string> failed_;
    std::string scannedStamp_;
    Velmo::CFrame* messageFrame_ = nullptr;
};
