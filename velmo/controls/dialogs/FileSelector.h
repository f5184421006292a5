#pragma once

#include "velmo/platform/FileDialogCommand.h"
#include "velmo/platform/IDialogProcess.h"
#include "velmo/views/SharedTimer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velmo {

class CFrame;

// The desktop's dialogs for saving a file, opening a file and choosing a folder, shown by
// zenity (then kdialog) as a child process that the shared timer polls, handing back UTF-8
// paths. Describe the types, the title and the start folder, open it, and hear the results
// later; the GUI thread never waits for it. While it is open its frame shows a waiting
// modal sheet, so the editor takes no input (a second click opens nothing). Where neither
// program is there, the frame's sheet asks for the file's name (saving; the file goes into
// the start folder) or a folder's path itself, and refuses, saying so, a path that is not
// absolute. With no display, or no program and no frame, a dialog answers as cancelled.
//
// The selector must live until it has answered; when it goes first, the program is ended
// and nothing is answered.
class CFileSelector : private CTimerObject {
public:
    // The paths chosen (one; none when cancelled).
    using Answered = std::function<void(const std::vector<std::string>& results)>;
    using ProcessFactory = std::function<std::unique_ptr<IDialogProcess>()>;

    // The frame may be null. The process factory defaults to the core's child processes.
    explicit CFileSelector(CFrame* frame, ProcessFactory processes = nullptr);
    ~CFileSelector() override;
    CFileSelector(const CFileSelector&) = delete;
    CFileSelector& operator=(const CFileSelector&) = delete;

    void addFileType(const CFileType& type);
    void setTitle(const std::string& title);
    // Stored as given: Linux paths keep their slashes.
    void setStartFolder(const std::string& folder, bool alwaysStart);

    // Opens the dialog and returns at once; false (and no answer) while one is open. A
    // save dialog gives the name the first type's extension when it has none, and asks
    // before it replaces an existing file. A confirmed file dialog makes the chosen file's
    // folder the last folder; the folder dialog and a cancelled one leave it alone.
    bool open(FileDialogMode mode, Answered answered);
    bool isOpen() const noexcept { return static_cast<bool>(answered_); }
    std::vector<std::string> getResults() const { return results_; }

    const std::string& lastFolder() const noexcept { return lastFolder_; }
    const std::string& startFolder() const noexcept { return startFolder_; }

private:
    struct Running;

    void onTimer(unsigned elapsedMs) override;
    bool startProgram(DialogProgram program, const FileDialogRequest& request);
    bool showWaitingSheet();
    void programEnded(const Core::ProcessResult& result);
    void askInSheet();
    // A typed path that is not absolute: said so, then answered as cancelled.
    void refuseRelative(const std::string& path);
    void accept(std::string path);
    void finish(const std::string& path);
    FileDialogRequest describe() const;

    CFrame* frame_;
    ProcessFactory processes_;
    std::shared_ptr<Running> running_;
    // What the callbacks of sheets and the waiting hold: gone with the selector.
    std::shared_ptr<CFileSelector*> self_;
    Answered answered_;
    FileDialogMode mode_ = FileDialogMode::kOpen;
    std::vector<CFileType> types_;
    std::vector<std::string> results_;
    std::string lastFolder_;
    std::string startFolder_;
    std::string title_;
    bool alwaysStartInFolder_ = true;
};

} // namespace Velmo
