#pragma once

#include <string>
#include <vector>

namespace Core {

// Splits a command line into arguments: blanks separate them, double quotes group text
// with blanks (the quotes themselves are dropped). Never interpreted by a shell.
std::vector<std::string> splitCommandLine(const char* commandLine);

// Starts the command line as a new process and does not wait; answers whether it started.
// A line that starts with "explorer" (or "explorer.exe") opens its argument, with
// backslashes turned into "/", in the desktop's file manager instead.
bool launchProcess(const char* commandLine);

// Opens a folder, file or address with the desktop's handler (xdg-open).
bool openWithDesktop(const char* pathOrAddress);

} // namespace Core
