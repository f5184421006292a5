#pragma once

#include "orvek/ParameterProperty.h"
#include "orvek/PresetStateContainer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CZentra;
namespace Velmo {
class CFrame;
}

// Where the preset folder setting lives: the value "PresetFolder" under the product key.
inline constexpr const char* kPresetSettingsKey = "Software\\MORVALENT\\zentraXL\\";
inline constexpr const char* kPresetFolderValue = "PresetFolder";

// One preset file of the list.
struct PresetEntry {
    std::string path;     // the full path, "/" separators
    std::string title;    // the file name without folder and extension
    std::string category; // the sub-folder's name; empty for files of the folder itself
    bool inCategory = false;
};

// The effect's preset folder with "/" separators and a trailing "/": the path stored for
// the effect, else the "PresetFolder" setting, else "Morvalent/zentra XL/Presets/" under
// the user's documents folder. The answer is stored for the effect (when it has its
// editor); each call answers a copy of its own, so editors may ask at the same time.
std::string getPresetFolder(CZentra* effect);

// The folder the user chose: stored for the effect ("/" separators, trailing "/"), written
// unchanged as the "PresetFolder" setting, created when missing, and scanned by the
// editor's preset list.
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
    void clearList() noexcept { entries_.clear(); }

    int32_t count() const noexcept { return static_cast<int32_t>(entries_.size()); }
    const PresetEntry* entryAt(int32_t index) const noexcept;
    const char* getEntryTitle(int32_t index) const noexcept;
    // The list position of the current preset; -1 when there is none or it is not listed.
    int32_t getCurrentIndex() const noexcept;
    const std::string& currentPath() const noexcept { return currentPath_; }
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

private:
    void tellFailure(const char* what, const std::string& path);
    bool removePreset(const std::string& path);
    bool movePreset(const std::string& from, const std::string& to);
    int32_t writeFactoryPresets();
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
    Velmo::CFrame* messageFrame_ = nullptr;
};
