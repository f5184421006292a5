#pragma once

#include "velmo/DialogProcess.h"
#include "velmo/FileDialogCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmo {

class CFrame;

// The desktop's modal dialogs for saving a file, opening a file and choosing a folder,
// shown by zenity (then kdialog) and handing back UTF-8 paths. Built on the stack for one
// dialog: describe the types, the title and the start folder, run it, read the results.
// While the dialog is open the GUI thread keeps its timers and repaints going. With no
// display or neither program a dialog answers as cancelled.
class CFileSelector {
public:
    // Dialog modes of runDialog; any other mode opens a file.
    static constexpr int kSaveMode = 0;
    static constexpr int kFolderMode = 2;

    // The frame may be null. The process runner defaults to one that pumps the frame's
    // modal loop while it waits.
    explicit CFileSelector(CFrame* frame, std::unique_ptr<IDialogProcess> process = nullptr);
    virtual ~CFileSelector();
    CFileSelector(const CFileSelector&) = delete;
    CFileSelector& operator=(const CFileSelector&) = delete;

    void addFileType(const CFileType& type);
    void setTitle(const std::string& title);
    // Stored as given: Linux paths keep their slashes.
    void setStartFolder(const std::string& folder, bool alwaysStart);

    // Answers 1 when the user confirmed (the results hold the path), 0 otherwise. A save
    // dialog gives the name the first type's extension when it has none, and asks before
    // it replaces an existing file. A confirmed file dialog makes the chosen file's folder
    // the last folder; the folder dialog and a cancelled one leave it alone.
    int runDialog(int mode);
    std::vector<std::string> getResults() const { return results_; }

    const std::string& lastFolder() const noexcept { return lastFolder_; }
    const std::string& startFolder() const noexcept { return startFolder_; }

private:
    int runFileDialog(FileDialogMode mode, DialogProgram program);
    int runFolderDialog(DialogProgram program);
    std::string askProgram(DialogProgram program, const FileDialogRequest& request);
    bool completeSavePath(std::string& path) const;

    CFrame* frame_;
    std::unique_ptr<IDialogProcess> process_;
    std::vector<CFileType> types_;
    std::vector<std::string> results_;
    std::string lastFolder_;
    std::string startFolder_;
    std::string title_;
    bool alwaysStartInFolder_ = true;
};

} // namespace Velmo
