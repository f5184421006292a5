#include "core/ProcessLaunch.h"

#include "core/ChildProcess.h"
#include "core/StringHelpers.h"

namespace Core {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

bool isExplorer(std::string program)
{
    toLowerCase(program);
    return program == "explorer" || program == "explorer.exe";
}

} // namespace

std::vector<std::string> splitCommandLine(const char* commandLine)
{
    std::vector<std::string> arguments;
    if (!commandLine)
        return arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (const char* c = commandLine; *c; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (isBlank(*c) && !quoted) {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += *c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

bool launchProcess(const char* commandLine)
{
    std::vector<std::string> arguments = splitCommandLine(commandLine);
    if (arguments.empty())
        return false;
    if (isExplorer(arguments.front())) {
        if (arguments.size() != 2)
            return false;
        return openWithDesktop(arguments[1].c_str());
    }
    return spawnProcess(arguments);
}

bool openWithDesktop(const char* pathOrAddress)
{
    if (!pathOrAddress || !*pathOrAddress)
        return false;
    std::string target(pathOrAddress);
    if (target.find("://") == std::string::npos)
        toForwardSlashes(target);
    if (target.front() == '-')
        target.insert(0, "./"); // never taken for an option
    return spawnProcess({kDesktopOpener, target});
}

} // namespace Core
