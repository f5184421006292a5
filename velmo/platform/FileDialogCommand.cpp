/*
 * Picks a desktop dialog program, builds its argument vector and reads the chosen path back from
 * its output. availableDialogProgram comes first, its answer selects the builder in
 * fileDialogArguments, and chosenPath interprets the result once the program has ended. Nothing
 * here starts a process or keeps state.
 */
#include "velmo/platform/FileDialogCommand.h"

#include "core/ChildProcess.h"
#include "core/Environment.h"

namespace Velmo {
namespace {

// Either an X11 or a Wayland display will do; an empty value counts as none.
bool hasDisplay()
{
    return !Core::environmentValue("DISPLAY").empty() || !Core::environmentValue("WAYLAND_DISPLAY").empty();
}

// A positional argument must never be taken for an option: only absolute folders pass.
bool usableFolder(const std::string& folder)
{
    return !folder.empty() && folder.front() == '/';
}

// The folder must not be empty, because back() needs a character; callers check usableFolder
// first.
std::string withTrailingSlash(std::string folder)
{
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

void addZenityFilters(std::vector<std::string>& arguments, const std::vector<CFileType>& types)
{
    for (const auto& type : types) {
        const std::string pattern = filterPattern(type);
        if (pattern.empty())
            continue;
        std::string globs;
        for (const auto& extension : type.extensions)
            globs += (globs.empty() ? "*." : " *.") + extension;
        arguments.push_back("--file-filter=" + type.description + " (" + pattern + ") | " + globs);
    }
}

// Here all types share one argument, one per line with the globs first: "*.wav *.aif|Wave
// (*.wav;*.aif)".
std::string kdialogFilter(const std::vector<CFileType>& types)
{
    std::string filter;
    for (const auto& type : types) {
        const std::string pattern = filterPattern(type);
        if (pattern.empty())
            continue;
        std::string globs;
        for (const auto& extension : type.extensions)
            globs += (globs.empty() ? "*." : " *.") + extension;
        if (!filter.empty())
            filter += '\n';
        filter += globs + "|" + type.description + " (" + pattern + ")";
    }
    return filter;
}

std::vector<std::string> zenityArguments(const FileDialogRequest& request)
{
    std::vector<std::string> arguments{"zenity", "--file-selection"};
    if (request.mode == FileDialogMode::kSave)
        arguments.push_back("--save");
    if (request.mode == FileDialogMode::kFolder) {
        arguments.push_back("--directory");
        arguments.push_back(std::string("--title=") + kFolderDialogTitle);
    } else if (!request.title.empty()) {
        arguments.push_back("--title=" + request.title);
    }
    // The trailing slash makes zenity open inside the folder; without it the folder would be
    // preselected in its parent.
    if (usableFolder(request.startFolder))
        arguments.push_back("--filename=" + withTrailingSlash(request.startFolder));
    if (request.mode != FileDialogMode::kFolder)
        addZenityFilters(arguments, request.types);
    return arguments;
}

std::vector<std::string> kdialogArguments(const FileDialogRequest& request)
{
    std::vector<std::string> arguments{"kdialog"};
    const std::string title = request.mode == FileDialogMode::kFolder ? kFolderDialogTitle : request.title;
    if (!title.empty())
        arguments.insert(arguments.end(), {"--title", title});
    switch (request.mode) {
    case FileDialogMode::kSave: arguments.push_back("--getsavefilename"); break;
    case FileDialogMode::kOpen: arguments.push_back("--getopenfilename"); break;
    case FileDialogMode::kFolder: arguments.push_back("--getexistingdirectory"); break;
    }
    // The start folder is positional and comes before the filter.
    arguments.push_back(usableFolder(request.startFolder) ? withTrailingSlash(request.startFolder) : ".");
    // The filter is the second positional argument, so the "." above must hold the first place
    // even without a usable start folder.
    if (request.mode != FileDialogMode::kFolder) {
        const std::string filter = kdialogFilter(request.types);
        if (!filter.empty())
            arguments.push_back(filter);
    }
    return arguments;
}

} // namespace

DialogProgram availableDialogProgram()
{
    // Checked before PATH, since an installed program could not show a window without a display.
    if (!hasDisplay())
        return DialogProgram::kNone;
    if (Core::isProgramOnPath("zenity"))
        return DialogProgram::kZenity;
    if (Core::isProgramOnPath("kdialog"))
        return DialogProgram::kKdialog;
    return DialogProgram::kNone;
}

std::string filterPattern(const CFileType& type)
{
    std::string pattern;
    for (const auto& extension : type.extensions)
        pattern += "*." + extension + ";";
    // Drops the semicolon left after the last extension; pop_back needs a text that is not empty.
    if (!pattern.empty())
        pattern.pop_back();
    return pattern;
}

std::vector<std::string> fileDialogArguments(DialogProgram program, const FileDialogRequest& request)
{
    switch (program) {
    case DialogProgram::kZenity: return zenityArguments(request);
    case DialogProgram::kKdialog: return kdialogArguments(request);
    case DialogProgram::kNone: break;
    }
    return {};
}

std::string chosenPath(int exitCode, const std::string& output)
{
    // A cancelled dialog ends with a code other than 0, so its output is not looked at.
    if (exitCode != 0)
        return {};
    // Without a newline, find gives npos and substr keeps the whole output.
    const std::string line = output.substr(0, output.find('\n'));
    // An embedded NUL is refused because C file functions would end the path there.
    if (line.empty() || line.front() != '/' || line.find('\0') != std::string::npos)
        return {};
    return line;
}

} // namespace Velmo
