#pragma once

#include <string>
#include <vector>

namespace Velmo {

// One file type offered by the file dialogs: a description and extensions without dot; the
// second list is kept with the type and not used by the dialogs.
struct CFileType {
    CFileType(std::string typeDescription, std::string extension, std::string second)
        : description(std::move(typeDescription)), extensions{std::move(extension)}, secondList{std::move(second)}
    {
    }

    std::string description;
    std::vector<std::string> extensions;
    std::vector<std::string> secondList;
};

// The desktop programs that show file dialogs, in the order they are tried.
enum class DialogProgram { kNone, kZenity, kKdialog };

// zenity, else kdialog, when a display is there and the program is on PATH; kNone otherwise.
DialogProgram availableDialogProgram();

// Numbered as the selector's modes have always been.
enum class FileDialogMode { kSave = 0, kOpen = 1, kFolder = 2 };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::kOpen;
    std::string title;       // empty: the program's own title
    std::string startFolder; // empty: the program's own start; used only when absolute
    std::vector<CFileType> types;
};

// The folder dialog's fixed title.
inline constexpr const char* kFolderDialogTitle = "Select a folder";

// The argument vector that shows the dialog; empty for kNone.
std::vector<std::string> fileDialogArguments(DialogProgram program, const FileDialogRequest& request);

// The filter pattern of a type: "*.x;*.y" (an empty text for a type without extensions).
std::string filterPattern(const CFileType& type);

// The chosen path from the program's exit code and output: the first line, when the
// program confirmed and the line is an absolute path; empty otherwise.
std::string chosenPath(int exitCode, const std::string& output);

} // namespace Velmo
