/*
 * Turns preset names and menu choices into file operations on the preset folder: load, save,
 * delete, rename, restore and open. Names pass through isValidPresetName, and presetPath builds or
 * checks the full path that saving and overwriting use. currentPath_ is the shared selection,
 * which loading, renaming, deleting and selecting keep in step with the files on disk. Questions
 * to the user go through showPresetMessage and continue in a callback, so code that needs the
 * outcome belongs in that callback and not after the call.
 */
#include "editor/presets/PresetFiles.h"

#include "editor/presets/PresetInterface.h"

#include "core/Directories.h"
#include "core/ProcessLaunch.h"
#include "core/ReplaceFile.h"
#include "core/StringFormat.h"
#include "core/StringHelpers.h"
#include "effect/CZentra.h"
#include "effect/PresetState.h"
#include "orvek/CPresetFormatFXP.h"
#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"
#include "velmo/controls/dialogs/MessageSheet.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Both limits count bytes, not characters, so a name in multi-byte text reaches them sooner.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxPathBytes = 4095;
constexpr std::string_view kFactoryPrefix = "presets/";

// Text as a message shows it: control characters would break its lines.
std::string printable(const char* text)
{
    // A null text becomes an empty one, and "A\nB" is shown as "A?B". The cast to unsigned keeps
    // bytes from 0x80 up out of the control range, so multi-byte characters stay whole.
    std::string shown = text ? text : "";
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return shown;
}

// The part after the last slash: "/p/Bass/Sub.fxp" gives "Sub.fxp", a path ending in a slash gives
// an empty string, and one without a slash comes back whole.
std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name that already ends in the extension, in either letter case, is left as it is, so the
// extension is not doubled.
std::string withExtension(const std::string& name, const char* extension)
{
    return hasPresetExtension(name) ? name : name + extension;
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing and is not silently written over. The error code keeps this from throwing; a path
    // that cannot be examined counts as missing.
    return fs::exists(fs::symlink_status(path, error));
}

// Preset files never carry the global limiter switch; the host's state does.
class LimiterSwitchLeftOut {
public:
    // Works by scope: the switch is left out from construction until destruction, so every way out
    // of the block turns it back on. The destructor sets 1 rather than an earlier value, so two of
    // these must not be nested.
    explicit LimiterSwitchLeftOut(CZentra* effect) : effect_(effect)
    {
        if (effect_)
            effect_->setSaveGlobalLimiterState(0);
    }
    ~LimiterSwitchLeftOut()
    {
        if (effect_)
            effect_->setSaveGlobalLimiterState(1);
    }
    // A copy would turn the switch back on when it died, while the first object was still in use.
    LimiterSwitchLeftOut(const LimiterSwitchLeftOut&) = delete;
    LimiterSwitchLeftOut& operator=(const LimiterSwitchLeftOut&) = delete;

private:
    CZentra* effect_;
};

// Cuts at the first slash and answers false, with both outputs untouched, when there is none.
bool splitAtSlash(const std::string& text, std::string& first, std::string& rest)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return false;
    // Callers pass the same string as text and rest, so first has to be taken before rest is
    // overwritten.
    first = text.substr(0, slash);
    rest = text.substr(slash + 1);
    return true;
}

} // namespace

Orvek::CFileFormat& presetFileFormat() noexcept
{
    // Built on first use and then shared by loading and saving.
    static Orvek::CPresetFormatFXP format(PresetState::kPluginId);
    return format;
}

Velmo::CFileType presetFileType()
{
    return Velmo::CFileType("Zentra Preset", "fxp", "fxp");
}

// The callback gets true for OK or Yes and false for any other answer, except that an error, which
// offers no choice, reports true however it is closed.
void showPresetMessage(Velmo::CFrame* frame, int32_t kind, const char* caption, const std::string& text,
                       PresetAnswered answered)
{
    Core::MessageBoxRequest request;
    request.title = caption ? caption : "";
    request.text = text;
    switch (kind) {
    case kPresetWarning:
        request.buttons = Core::MessageButtons::kOkCancel;
        request.icon = Core::MessageIcon::kWarning;
        break;
    case kPresetQuestion:
        request.buttons = Core::MessageButtons::kYesNo;
        request.icon = Core::MessageIcon::kQuestion;
        break;
    default:
        request.buttons = Core::MessageButtons::kOk;
        request.icon = Core::MessageIcon::kError;
        break;
    }
    // The callback is captured by value, because the answer may come after this function's
    // arguments are gone.
    Velmo::askInFrame(frame, request, [kind, answered](Core::MessageAnswer answer) {
        if (answered)
            answered(kind == kPresetError || answer == Core::MessageAnswer::kOk || answer == Core::MessageAnswer::kYes);
    });
}

// Refusing a slash, a backslash and a leading dot means a valid name is always one plain path
// component: "..", "a/b" and hidden files all fail here. The path checks below rely on this.
bool isValidPresetName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.')
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool hasPresetExtension(const std::string& name)
{
    const std::size_t n = std::strlen(kPresetExtension);
    if (name.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Only the name's side is lowered, so kPresetExtension itself has to be in lower case for
        // anything to match.
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != kPresetExtension[i])
            return false;
    }
    return true;
}

// "/p/Bass/Sub.fxp" becomes "Sub"; a name without the extension is returned unchanged.
std::string presetTitleOf(const std::string& path)
{
    std::string name = nameOf(path);
    if (hasPresetExtension(name))
        name.resize(name.size() - std::strlen(kPresetExtension));
    return name;
}

// Checks each component in turn, at any depth. "Bass/Sub.fxp" passes, while "../x" fails on its
// dot, and "a//b" and "a/" fail because they leave an empty component.
bool isSafeFactoryEntry(const std::string& relativePath)
{
    std::string rest = relativePath;
    std::string part;
    while (splitAtSlash(rest, part, rest)) {
        if (!isValidPresetName(part))
            return false;
    }
    return isValidPresetName(rest);
}

void refusePresetName(Velmo::CFrame* frame, const char* name)
{
    std::string text;
    Core::formatString(text,
                       "\"%s\" cannot be used as a preset name.\nA name must not be empty, start with \".\", "
                       "or hold \"/\", \"\\\" or control characters.",
                       printable(name).c_str());
    showPresetMessage(frame, kPresetError, "Error", text);
}

// The word in what completes the sentence, so it must be a participle such as "loaded" or "saved".
void CPresetInterface::tellFailure(const char* what, const std::string& path)
{
    std::string text;
    Core::formatString(text, "The preset could not be %s.\n(%s)", what, path.c_str());
    showPresetMessage(messageFrame_, kPresetError, "Error", text);
}

// An empty result means the name is refused, and callers test for that. With inFolder the name is
// a bare one placed directly in folder_; without it the name is a full path that must lie inside
// folder_. folder_ is joined without a separator, so it has to end in a slash.
std::string CPresetInterface::presetPath(const char* name, bool inFolder) const
{
    if (!name || folder_.empty())
        return {};
    std::string path;
    if (inFolder) {
        if (!isValidPresetName(name))
            return {};
        path = folder_ + withExtension(name, kPresetExtension);
    } else {
        // A full path (a dialog's answer, a listed file): the folder itself or one of its
        // categories, and a preset file's name.
        path = name;
        Core::toForwardSlashes(path);
        if (path.compare(0, folder_.size(), folder_) != 0)
            return {};
        std::string category;
        std::string file = path.substr(folder_.size());
        // Only one category level is taken off. With folder "/p/", "/p/Bass/Sub.fxp" splits into
        // "Bass" and "Sub.fxp" and passes; "/p/A/B/x.fxp" leaves "B/x.fxp", whose slash fails the
        // next check.
        if (splitAtSlash(file, category, file) && !isValidPresetName(category))
            return {};
        if (!isValidPresetName(file) || !hasPresetExtension(file) || file.size() == std::strlen(kPresetExtension))
            return {};
    }
    return path.size() <= kMaxPathBytes ? path : std::string();
}

bool CPresetInterface::loadPreset(int32_t index)
{
    const PresetEntry* entry = entryAt(index);
    if (!entry)
        return false;
    // Copied so that nothing after the effect has taken the data, or a message has been shown,
    // depends on the list entry still being there.
    const std::string path = entry->path;
    lastTried_ = path;
    void* data = nullptr;
    int size = 0;
    bool taken = presetFileFormat().load(path.c_str(), &data, &size);
    if (taken) {
        // The data is freed only after the effect has read it, and only when the load succeeded.
        // Without an effect a readable file counts as loaded.
        taken = !effect_ || effect_->setPresetChunk(data, size);
        presetFileFormat().freeData(data);
    }
    if (!taken) {
        // A failed load is remembered in failed_ and lastTried_, while currentPath_ keeps the
        // preset that was selected before. A later success takes the path out of failed_ again.
        failed_.insert(path);
        tellFailure("loaded", path);
        return false;
    }
    failed_.erase(path);
    // The entry is listed: no rescan to find it again.
    currentPath_ = path;
    return true;
}

// Null clears the selection. A path that is not in the list leaves the present selection alone.
void CPresetInterface::selectByPath(const char* name, bool inFolder)
{
    if (!name) {
        currentPath_.clear();
        lastTried_.clear();
        return;
    }
    std::string path = inFolder ? folder_ + withExtension(name, kPresetExtension) : std::string(name);
    Core::toForwardSlashes(path);
    // The list is refreshed before the search, so that a file written just before can be found in
    // it.
    refresh();
    for (const PresetEntry& entry : entries_) {
        if (entry.path == path) {
            currentPath_ = path;
            return;
        }
    }
}

void CPresetInterface::confirmOverwrite(const char* name, bool inFolder, std::function<void(bool)> answered)
{
    const std::string path = presetPath(name, inFolder);
    // No question is needed here, so the callback runs before this function returns: true when the
    // path is free, false when the name is refused.
    if (path.empty() || !fileExists(path)) {
        if (answered)
            answered(!path.empty());
        return;
    }
    std::string text;
    Core::formatString(text, "File \"%s\" alread Exists, overwrite ?\n(%s)", presetTitleOf(path).c_str(), path.c_str());
    showPresetMessage(messageFrame_, kPresetQuestion, "Preset Exists", text, std::move(answered));
}

// Writes without asking about an existing file; confirmOverwrite is the step that asks. It neither
// selects the preset nor rescans the list.
bool CPresetInterface::writePreset(const char* name, bool inFolder)
{
    const std::string path = presetPath(name, inFolder);
    if (path.empty()) {
        refusePresetName(messageFrame_, name);
        return false;
    }
    bool written = false;
    if (Core::createDirectories(path.c_str())) {
        // Must stand before getPresetChunk, since the switch has to be off while the effect builds
        // its state.
        LimiterSwitchLeftOut leftOut(effect_);
        void* chunk = nullptr;
        const int32_t size = effect_ ? effect_->getPresetChunk(&chunk) : 0;
        written = presetFileFormat().save(path.c_str(), chunk, size);
    }
    if (!written)
        tellFailure("saved", path);
    return written;
}

void CPresetInterface::deletePreset(int32_t index, std::function<void(bool)> done)
{
    const PresetEntry* entry = entryAt(index);
    if (!entry) {
        if (done)
            done(false);
        return;
    }
    const std::string path = entry->path;
    std::string text;
    Core::formatString(text, "Do you really want to delete \"%s\" ?\n(%s)", presetTitleOf(path).c_str(), path.c_str());
    // The path is captured rather than the index, because the list may change while the question
    // is up and the index could then mean another preset.
    showPresetMessage(messageFrame_, kPresetQuestion, "Warning!", text, [this, path, done](bool yes) {
        const bool removed = yes && removePreset(path);
        if (done)
            done(removed);
    });
}

bool CPresetInterface::removePreset(const std::string& path)
{
    std::error_code error;
    const bool removed = fs::remove(path, error);
    // fs::remove also answers false for a file that was already gone. That case shows no message,
    // but the caller is still told that nothing was removed.
    if (!removed && fileExists(path))
        tellFailure("deleted", path);
    if (currentPath_ == path) {
        currentPath_.clear();
        // The name field no longer stands for a file; the sound stays as it is.
        if (removed && effect_)
            effect_->setPresetName("");
    }
    rescan();
    return removed;
}

void CPresetInterface::renameCurrent(const char* newName, std::function<void(bool)> done)
{
    // Holds done by reference, which is fine only for answers given before this function returns;
    // the overwrite question below captures its own copy.
    auto answer = [&done](bool moved) {
        if (done)
            done(moved);
    };
    const PresetEntry* current = currentEntry();
    if (!current || !newName) {
        answer(false);
        return;
    }
    const std::string from = current->path;
    if (!isValidPresetName(newName)) {
        refusePresetName(messageFrame_, newName);
        answer(false);
        return;
    }
    // Taken from the old file so that its letter case survives: "Lead.FXP" renamed to "Pad"
    // becomes "Pad.FXP".
    const std::string extension = from.substr(from.size() - std::strlen(kPresetExtension));
    // Cutting the file name off the old path keeps the category: "/p/Bass/Sub.fxp" keeps
    // "/p/Bass/", so a rename never moves a preset to another folder.
    const std::string to = from.substr(0, from.size() - nameOf(from).size()) + withExtension(newName, extension.c_str());
    // An unchanged name counts as success and touches no file. Without this the file would be
    // found to exist and the user asked to overwrite it with itself.
    if (to == from) {
        answer(true);
        return;
    }
    // Checked here because a free target goes straight to movePreset, without the length check in
    // presetPath.
    if (to.size() > kMaxPathBytes) {
        refusePresetName(messageFrame_, newName);
        answer(false);
        return;
    }
    if (!fileExists(to)) {
        answer(movePreset(from, to));
        return;
    }
    confirmOverwrite(to.c_str(), false, [this, from, to, done](bool yes) {
        // The list may have moved on while the question was up.
        const bool moved = yes && currentPath_ == from && movePreset(from, to);
        if (done)
            done(moved);
    });
}

bool CPresetInterface::movePreset(const std::string& from, const std::string& to)
{
    std::error_code error;
    // Replaces an existing target without asking, so the caller has to settle that first.
    fs::rename(from, to, error);
    if (error) {
        tellFailure("renamed", from);
        return false;
    }
    // Set before the rescan, so the selection already names the file under its new path when the
    // list is rebuilt.
    currentPath_ = to;
    rescan();
    return true;
}

// done receives the number of files written, -1 when the user declines, or 0 when there is no
// preset folder.
void CPresetInterface::restoreFactoryPresets(std::function<void(int32_t)> done)
{
    if (folder_.empty()) {
        if (done)
            done(0);
        return;
    }
    showPresetMessage(messageFrame_, kPresetWarning, "Warning",
                      "This will overwrite all presets with the same name! Are you sure?", [this, done](bool ok) {
                          int32_t written = -1;
                          if (ok) {
                              bool failed = false;
                              written = writeFactoryPresets(true, failed);
                              if (failed)
                                  tellFailure("restored", folder_);
                          }
                          if (done)
                              done(written);
                      });
}

int32_t CPresetInterface::installFactoryLibraryIfMissing()
{
    // Acts only when the default folder does not exist at all. A folder the user chose, or one
    // that was emptied, is not filled.
    if (folder_.empty() || folder_ != defaultPresetFolder() || fileExists(folder_))
        return 0;
    if (!Core::createDirectories(folder_.c_str()))
        return 0;
    bool failed = false;
    const int32_t written = writeFactoryPresets(false, failed);
    if (failed)
        tellFailure("installed", folder_);
    rescan();
    return written;
}

// Answers how many files were written; skipped ones are not counted. failed is only ever set,
// never cleared, so the caller must start it at false. One failed file does not stop the others.
int32_t CPresetInterface::writeFactoryPresets(bool replace, bool& failed)
{
    const ResourceBlob blob = mainResourceBlob();
    ResourceStore store;
    store.openResources(blob.data, blob.size);
    int32_t written = 0;
    for (int i = 0; i < store.resourceCount(); ++i) {
        const ResourceRecord* record = store.resourceAt(i);
        if (!record)
            continue;
        const std::string name = record->name;
        if (name.compare(0, kFactoryPrefix.size(), kFactoryPrefix) != 0)
            continue;
        // "presets/Bass/Sub.fxp" becomes "Bass/Sub.fxp", which is then placed under folder_ with
        // its category.
        const std::string relative = name.substr(kFactoryPrefix.size());
        if (!isSafeFactoryEntry(relative))
            continue;
        const std::string target = folder_ + relative;
        // An installer never replaces what the musician has.
        if (!replace && fileExists(target))
            continue;
        int size = 0;
        const void* bytes = store.findResource(name.c_str(), &size);
        const bool ok = bytes && size >= 0 && Core::createDirectories(target.c_str()) &&
                        Core::replaceFile(target.c_str(), [&](std::FILE* file) {
                            return Core::writeAll(file, bytes, static_cast<std::size_t>(size));
                        });
        // Released only after replaceFile has returned, because its writer reads from these bytes.
        store.releaseResource(bytes);
        if (ok)
            ++written;
        else
            failed = true;
    }
    store.closeResources();
    return written;
}

void CPresetInterface::showFolder()
{
    if (folder_.empty())
        return;
    std::string text;
    // A missing folder is created first, so there is something to open.
    if (!fileExists(folder_) && !Core::createDirectories(folder_.c_str())) {
        Core::formatString(text, "The preset folder could not be created.\n(%s)", folder_.c_str());
        showPresetMessage(messageFrame_, kPresetError, "Error", text);
        return;
    }
    if (Core::openWithDesktop(folder_.c_str()))
        return;
    // When nothing can open the folder, the message gives its path so the user can still find it.
    Core::formatString(text, "No program to open folders was found. The preset folder is:\n%s", folder_.c_str());
    showPresetMessage(messageFrame_, kPresetError, "Preset Folder", text);
}
