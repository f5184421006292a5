#pragma once

#include <string>
#include <vector>

// Child processes started from an argument vector (looked up on PATH), never through a
// shell, with only the standard streams inherited.
namespace Core {

// Starts the program and does not wait. Children that have ended are reaped at the next
// start, so no thread of ours waits for them (it could outlive the library's unload).
bool spawnProcess(const std::vector<std::string>& arguments);

struct ProcessResult {
    bool started = false;
    int exitCode = -1; // -1 when the child did not exit normally
    std::string output; // its standard output, up to kMaxOutput bytes
};

// Starts the program, collects its standard output and waits for it to end.
ProcessResult runProcess(const std::vector<std::string>& arguments);

inline constexpr std::size_t kMaxOutput = 64 * 1024;

// A program that runs while the caller goes on: its standard output is collected and its
// end noticed by poll, which never waits. A program still running when the object goes is
// ended (SIGTERM, then SIGKILL) and reaped.
class RunningProcess {
public:
    RunningProcess() = default;
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    // False when it could not start (or one runs already).
    bool start(const std::vector<std::string>& arguments);
    bool running() const noexcept { return child_ > 0; }
    // True once the program has ended (its output read to the end); the result is then
    // final and the object may start another.
    bool poll(ProcessResult& result);

private:
    void stop() noexcept;

    int child_ = -1;
    int output_ = -1;
    std::string collected_;
};

// Whether an executable of that name is on PATH.
bool isProgramOnPath(const std::string& name);

} // namespace Core
