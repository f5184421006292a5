/*
 * Runs one file or folder dialog at a time and reports its result through a callback. open starts
 * the desktop's program, watched by a waiting sheet or by the timer, or asks in a sheet of its own
 * when there is no program. Both ways lead through accept, which checks names for saving, to
 * finish, which gives the answer. A set answered_ marks the dialog as open, so each path has to
 * end in finish or the selector stays blocked. Sheet callbacks hold weak references and do nothing
 * once the selector is gone.
 */
#include "velmo/controls/dialogs/FileSelector.h"

#include "velmo/controls/dialogs/MessageSheet.h"
#include "velmo/controls/dialogs/ModalSheet.h"
#include "velmo/platform/ChildDialogProcess.h"

#include "core/MessageBox.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace Velmo {
namespace {

// The folder part of a path, with its trailing "/".
std::string folderOf(const std::string& path)
{
    // "/music/a.wav" gives "/music/"; a path without a slash gives an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool hasExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Dots in folder names do not count, nor does a leading or a trailing dot: "/a.b/take",
    // ".take" and "take." have no extension, "take.1" has one.
    return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

bool exists(const std::string& path)
{
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

// The program and its result live together, so the closing callback can still read what the last
// poll stored. running_ owns them; the sheet's callbacks hold weak references.
struct CFileSelector::Running {
    std::unique_ptr<IDialogProcess> process;
    Core::ProcessResult result;
};

CFileSelector::CFileSelector(CFrame* frame, ProcessFactory processes)
    : frame_(frame), processes_(std::move(processes)), self_(std::make_shared<CFileSelector*>(this))
{
    if (!processes_)
        processes_ = [] { return std::make_unique<CChildDialogProcess>(); };
}

CFileSelector::~CFileSelector()
{
    // The timer list holds a plain pointer to this object, which must be gone before the object
    // is.
    removeTimer(this);
}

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

FileDialogRequest CFileSelector::describe() const
{
    FileDialogRequest request;
    request.mode = mode_;
    if (request.mode == FileDialogMode::kFolder) {
        request.startFolder = startFolder_;
        return request;
    }
    request.title = title_;
    request.types = types_;
    // The last folder changes only when a dialog is confirmed.
    if (!startFolder_.empty())
        request.startFolder = alwaysStartInFolder_ || lastFolder_.empty() ? startFolder_ : lastFolder_;
    return request;
}

bool CFileSelector::open(FileDialogMode mode, Answered answered)
{
    if (answered_)
        return false;
    // answered_ doubles as the open flag, so an empty callback is replaced by one that does
    // nothing.
    answered_ = answered ? std::move(answered) : [](const std::vector<std::string>&) {};
    results_.clear();
    mode_ = mode;
    const DialogProgram program = availableDialogProgram();
    if (program == DialogProgram::kNone)
        askInSheet();
    else if (!startProgram(program, describe())) {
        // A failed start is answered as cancelled and open still returns true. The callback can
        // therefore run before open returns.
        finish({});
    }
    return true;
}

bool CFileSelector::startProgram(DialogProgram program, const FileDialogRequest& request)
{
    auto running = std::make_shared<Running>();
    running->process = processes_();
    if (!running->process || !running->process->start(fileDialogArguments(program, request)))
        return false;
    // Set before the sheet is shown, because showWaitingSheet takes its weak reference from
    // running_.
    running_ = running;
    // The waiting sheet polls the program; without one the selector's own timer does.
    if (!showWaitingSheet())
        addTimer(this, CModalSheet::kPollMs);
    return true;
}

bool CFileSelector::showWaitingSheet()
{
    if (!frame_)
        return false;
    // The editor takes no input while the program runs; the sheet goes once it ended.
    const std::weak_ptr<Running> weak = running_;
    SheetRequest wait;
    wait.waitUntil = [weak] {
        const auto r = weak.lock();
        // A vanished run counts as ended, so the sheet closes even when the selector went first.
        return !r || r->process->poll(r->result);
    };
    const std::weak_ptr<CFileSelector*> self = self_;
    return CModalSheet::show(frame_, std::move(wait), [self, weak](const SheetAnswer&) {
        const auto alive = self.lock();
        const auto r = weak.lock();
        if (alive && r)
            (*alive)->programEnded(r->result);
    });
}

void CFileSelector::onTimer(unsigned /*elapsedMs*/)
{
    if (running_ && !running_->process->poll(running_->result))
        return;
    // The timer goes before the answer is given: the callback may open another dialog, and
    // removing the timer afterwards would stop that one's polling.
    removeTimer(this);
    if (running_)
        programEnded(running_->result);
}

void CFileSelector::programEnded(const Core::ProcessResult& result)
{
    // The path is worked out before the reset, since result may be part of *running_. The reset in
    // turn comes before accept, whose callback may start a new run.
    const std::string path = result.started ? chosenPath(result.exitCode, result.output) : std::string();
    running_.reset();
    accept(path);
}

void CFileSelector::askInSheet()
{
    SheetRequest ask;
    ask.withField = mode_ != FileDialogMode::kOpen;
    ask.buttons = {"OK", "Cancel"};
    std::string folder = describe().startFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (mode_ == FileDialogMode::kFolder) {
        ask.title = kFolderDialogTitle;
        ask.text = "No folder dialog (zenity or kdialog) was found.\nPath of the folder:";
        ask.fieldText = startFolder_;
    } else if (mode_ == FileDialogMode::kSave) {
        ask.title = title_.empty() ? "Save" : title_;
        ask.text = "No file dialog (zenity or kdialog) was found.\nName in " + folder + ":";
        ask.buttons.front() = "Save";
    } else {
        ask.title = title_.empty() ? "Open" : title_;
        ask.text = "No file dialog (zenity or kdialog) was found.";
        // Opening has no text field here; the sheet is a notice, and closing it answers as
        // cancelled.
        ask.buttons = {"OK"};
    }
    const std::weak_ptr<CFileSelector*> self = self_;
    const bool shown = CModalSheet::show(frame_, std::move(ask), [self, folder](const SheetAnswer& answer) {
        const auto alive = self.lock();
        if (!alive)
            return;
        CFileSelector& selector = **alive;
        // Button 0 is "OK" or "Save". Any other answer leaves the path empty, which accept passes
        // on as cancelled.
        std::string path = answer.button == 0 && selector.mode_ != FileDialogMode::kOpen ? answer.text : std::string();
        if (!path.empty() && path.front() != '/') {
            // A bare name is completed just for saving and with a known folder: "take.wav" in
            // "/music/" becomes "/music/take.wav". Other relative paths are refused.
            if (selector.mode_ != FileDialogMode::kSave || folder.empty()) {
                selector.refuseRelative(path);
                return;
            }
            path = folder + path;
        }
        selector.accept(path);
    });
    if (!shown)
        finish({});
}

void CFileSelector::refuseRelative(const std::string& path)
{
    Core::MessageBoxRequest note;
    note.title = mode_ == FileDialogMode::kFolder ? kFolderDialogTitle : (title_.empty() ? "Save" : title_);
    note.text = "\"" + path + "\" is not an absolute path (one that starts with \"/\").";
    note.icon = Core::MessageIcon::kWarning;
    const std::weak_ptr<CFileSelector*> self = self_;
    // The answer waits until the note is closed, so the selector counts as open until then.
    askInFrame(frame_, note, [self](Core::MessageAnswer) {
        if (const auto alive = self.lock())
            (*alive)->finish({});
    });
}

void CFileSelector::accept(std::string path)
{
    if (path.empty() || mode_ != FileDialogMode::kSave) {
        finish(path);
        return;
    }
    // A trailing slash names a folder, not a file to save.
    if (path.back() == '/') {
        finish({});
        return;
    }
    // The extension is added before the existence check, so the question concerns the final name:
    // "/music/take" with the first extension "wav" is checked as "/music/take.wav". The listed
    // extensions are expected without their dot.
    if (!hasExtension(path) && !types_.empty() && !types_.front().extensions.empty())
        path += "." + types_.front().extensions.front();
    if (!exists(path)) {
        finish(path);
        return;
    }
    Core::MessageBoxRequest question;
    question.title = title_.empty() ? "Save" : title_;
    question.text = path + " already exists.\nDo you want to replace it?";
    question.buttons = Core::MessageButtons::kYesNo;
    question.icon = Core::MessageIcon::kWarning;
    const std::weak_ptr<CFileSelector*> self = self_;
    askInFrame(frame_, question, [self, path](Core::MessageAnswer answer) {
        // Answering no cancels the whole dialog; it does not return to choosing a name.
        if (const auto alive = self.lock())
            (*alive)->finish(answer == Core::MessageAnswer::kYes ? path : std::string());
    });
}

void CFileSelector::finish(const std::string& path)
{
    results_.clear();
    if (!path.empty()) {
        results_.push_back(path);
        if (mode_ != FileDialogMode::kFolder)
            lastFolder_ = folderOf(path);
    }
    // answered_ is emptied before the call, so the callback may open the next dialog. It receives
    // a reference to results_, which open clears, so a callback that reopens must copy the paths
    // first.
    if (Answered answered = std::exchange(answered_, nullptr))
        answered(results_);
}

} // namespace Velmo
