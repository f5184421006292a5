/*
 * Shows open, save and folder dialogs by running an external dialog program and collecting the
 * path it answers. runDialog clears the old results, picks the program and branches by mode; both
 * branches go through askProgram, where an empty path means that nothing was chosen. The return
 * value is the number of results, 0 or 1.
 */
#include "velmo/FileSelector.h"

#include "velmo/DialogProcess.h"
#include "velmo/ModalPump.h"

#include "core/MessageBox.h"

#include <filesystem>
#include <system_error>

namespace Velmo {
namespace {

// The folder part of a path, with its trailing "/".
std::string folderOf(const std::string& path)
{
    // "/tmp/a.wav" gives "/tmp/", and a bare file name gives an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool hasExtension(const std::string& path)
{
    // The folder is cut off first so that a dot in it does not count. ".hidden" and "name." have
    // no extension by this test, while "song.v2" has one.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

bool exists(const std::string& path)
{
    std::error_code error;
    // The overload with an error code reports a failed lookup without throwing.
    return std::filesystem::exists(path, error);
}

} // namespace

CFileSelector::CFileSelector(CFrame* frame, std::unique_ptr<IDialogProcess> process)
    : frame_(frame), process_(std::move(process))
{
    // The default process keeps calling the pump with this frame while a dialog is open, so the
    // frame must stay alive until the dialog has ended. A process passed in is used instead and is
    // owned by the selector.
    if (!process_)
        process_ = std::make_unique<CWaitingDialogProcess>([frame] { pumpWhileModal(frame); });
}

CFileSelector::~CFileSelector() = default;

void CFileSelector::addFileType(const CFileType& type)
{
    types_.push_back(type);
}

void CFileSelector::setTitle(const std::string& title)
{
    title_ = title;
}

void CFileSelector::setStartFolder(const std::string& folder, bool alwaysStart)
{
    startFolder_ = folder;
    alwaysStartInFolder_ = alwaysStart;
}

int CFileSelector::runDialog(int mode)
{
    results_.clear();
    const DialogProgram program = availableDialogProgram();
    if (program == DialogProgram::kNone)
        return 0;
    if (mode == kFolderMode)
        return runFolderDialog(program);
    return runFileDialog(mode == kSaveMode ? FileDialogMode::kSave : FileDialogMode::kOpen, program);
}

std::string CFileSelector::askProgram(DialogProgram program, const FileDialogRequest& request)
{
    const Core::ProcessResult result = process_->run(fileDialogArguments(program, request));
    // A program that could not be started looks the same to the callers as one that gave no path.
    if (!result.started)
        return {};
    return chosenPath(result.exitCode, result.output);
}

int CFileSelector::runFileDialog(FileDialogMode mode, DialogProgram program)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = title_;
    request.types = types_;
    // The last folder changes only when a dialog is confirmed.
    if (!startFolder_.empty())
        request.startFolder = alwaysStartInFolder_ || lastFolder_.empty() ? startFolder_ : lastFolder_;

    std::string path = askProgram(program, request);
    if (path.empty())
        return 0;
    // Refusing to overwrite ends the whole dialog with 0, leaving the results empty and the last
    // folder unchanged.
    if (mode == FileDialogMode::kSave && !completeSavePath(path))
        return 0;
    results_.push_back(path);
    lastFolder_ = folderOf(path);
    return 1;
}

// Folder choices neither use nor change the folder remembered from file dialogs.
int CFileSelector::runFolderDialog(DialogProgram program)
{
    FileDialogRequest request;
    request.mode = FileDialogMode::kFolder;
    request.startFolder = startFolder_;
    const std::string path = askProgram(program, request);
    if (path.empty())
        return 0;
    results_.push_back(path);
    return 1;
}

bool CFileSelector::completeSavePath(std::string& path) const
{
    // The path must not be empty here, which runFileDialog checks beforehand. A trailing slash
    // names a folder, not a file to save.
    if (path.back() == '/')
        return false;
    // The extension is added before the existence check, so the question is about the file that
    // will really be written: "take" with a first extension of "wav" is looked up as "take.wav".
    if (!hasExtension(path) && !types_.empty() && !types_.front().extensions.empty())
        path += "." + types_.front().extensions.front();
    if (!exists(path))
        return true;
    Core::MessageBoxRequest question;
    question.title = title_.empty() ? "Save" : title_;
    question.text = path + " already exists.\nDo you want to replace it?";
    question.buttons = Core::MessageButtons::kYesNo;
    question.icon = Core::MessageIcon::kWarning;
    return Core::showMessageBox(question) == Core::MessageAnswer::kYes;
}

} // namespace Velmo
