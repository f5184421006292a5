#pragma once

#include <string>
#include <vector>

// Child processes started from an argument vector (looked up on PATH), never through a
// shell, with only the standard streams inherited.
namespace Core {

// Starts the program and does not wait; the child is reaped in the background.
bool spawnProcess(const std::vector<std::string>& arguments);

struct ProcessResult {
    bool started = false;
    int exitCode = -1; // -1 when the child did not exit normally
    std::string output; // its standard output, up to kMaxOutput bytes
};

// Starts the program, collects its standard output and waits for it to end.
ProcessResult runProcess(const std::vector<std::string>& arguments);

inline constexpr std::size_t kMaxOutput = 64 * 1024;

// Whether an executable of that name is on PATH.
bool isProgramOnPath(const std::string& name);

} // namespace Core
