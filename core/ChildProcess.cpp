/*
 * Launches programs through posix_spawnp and gathers their exit codes and standard output. The
 * free start function does every launch: spawnProcess lets the child go and lists it for later
 * reaping, runProcess blocks until output and child have ended, and RunningProcess does the same
 * work in steps driven by poll. A process-wide list behind a mutex holds the children nobody waits
 * for, those of spawnProcess and those that stop had to end with SIGKILL. It is swept at the
 * beginning of each spawnProcess call.
 */
#include "core/ChildProcess.h"

#include "core/Environment.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <mutex>
#include <utility>
#include <unistd.h>

extern char** environ;

namespace Core {
namespace {

// Owns posix_spawn's file actions.
class FileActions {
public:
    FileActions() { valid_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions()
    {
        if (valid_)
            ::posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    bool valid() const noexcept { return valid_; }
    posix_spawn_file_actions_t* get() noexcept { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool valid_ = false;
};

// Starts the child with the host's other descriptors closed; -1 on failure.
pid_t start(const std::vector<std::string>& arguments, int outputDescriptor)
{
    if (arguments.empty() || arguments.front().empty())
        return -1;
    std::vector<char*> argv;
    // The pointers refer into arguments, which must stay unchanged until the spawn returns.
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    FileActions actions;
    if (!actions.valid())
        return -1;
    // The pipe ends are close-on-exec, but the duplicate on descriptor 1 is not, so it survives
    // into the program. This has to come before the closing of 3 and up, which would take the
    // source away.
    if (outputDescriptor >= 0 && ::posix_spawn_file_actions_adddup2(actions.get(), outputDescriptor, 1) != 0)
        return -1;
    if (::posix_spawn_file_actions_addclosefrom_np(actions.get(), 3) != 0)
        return -1;
    pid_t child = -1;
    if (::posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ) != 0)
        return -1;
    return child;
}

int exitCodeOf(int status) noexcept
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int waitForExit(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return exitCodeOf(status);
}

// What does not fit kMaxOutput is dropped.
void keepOutput(std::string& output, const char* block, std::size_t size)
{
    // The string never exceeds kMaxOutput, so the subtraction cannot wrap: with 65000 bytes held,
    // 536 of a 4096-byte block are kept.
    output.append(block, std::min(kMaxOutput - output.size(), size));
}

// Reads on to the end even when the limit is reached; a child writing into a full pipe would
// otherwise block and never exit.
void collect(int descriptor, std::string& output)
{
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        keepOutput(output, block, static_cast<std::size_t>(got));
    }
}

// With 4096-byte blocks, at most 65536 bytes are taken in one poll.
constexpr int kReadsPerPoll = 16;

// Children started without waiting, until they are reaped.
class StartedChildren {
public:
    void add(pid_t child)
    {
        std::lock_guard guard(lock_);
        try {
            children_.push_back(child);
        } catch (const std::bad_alloc&) {
            // Unlisted, it stays a zombie until the host exits; it did start.
        }
    }
    void reapEnded()
    {
        std::lock_guard guard(lock_);
        // Asks for each listed pid by itself, so exit statuses of the host's other children are
        // left alone. ECHILD means the child was already reaped elsewhere, and its entry goes too.
        std::erase_if(children_, [](pid_t child) {
            int status = 0;
            const pid_t answer = ::waitpid(child, &status, WNOHANG);
            return answer == child || (answer < 0 && errno == ECHILD);
        });
    }

private:
    std::mutex lock_;
    std::vector<pid_t> children_;
};

StartedChildren& startedChildren()
{
    static StartedChildren children;
    return children;
}

} // namespace

bool spawnProcess(const std::vector<std::string>& arguments)
{
    startedChildren().reapEnded();
    const pid_t child = start(arguments, -1);
    if (child < 0)
        return false;
    startedChildren().add(child);
    return true;
}

ProcessResult runProcess(const std::vector<std::string>& arguments)
{
    ProcessResult result;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    // The parent's write end is closed right after the start: while it is open, reading never
    // reaches the end of the pipe.
    const pid_t child = start(arguments, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (child >= 0) {
        result.started = true;
        collect(pipeEnds[0], result.output);
    }
    ::close(pipeEnds[0]);
    // Waiting comes after reading, since a child with more output than the pipe holds cannot exit
    // before it is read.
    if (child >= 0)
        result.exitCode = waitForExit(child);
    return result;
}

RunningProcess::~RunningProcess()
{
    stop();
}

bool RunningProcess::start(const std::vector<std::string>& arguments)
{
    if (child_ > 0)
        return false;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = Core::start(arguments, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    child_ = child;
    output_ = pipeEnds[0];
    collected_.clear();
    return true;
}

bool RunningProcess::poll(ProcessResult& result)
{
    if (child_ <= 0)
        return false;
    int status = 0;
    pid_t ended = 0;
    do
        ended = ::waitpid(child_, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    // After the wait: everything an ended program wrote is in the pipe by now.
    // A bounded number of reads a call: a program that writes without end cannot keep the
    // caller's loop here.
    char block[4096];
    for (int reads = 0; output_ >= 0 && reads < kReadsPerPoll; ++reads) {
        const ssize_t got = ::read(output_, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break; // nothing more for now
        if (got == 0) {
            ::close(std::exchange(output_, -1));
            break;
        }
        keepOutput(collected_, block, static_cast<std::size_t>(got));
    }
    if (ended == 0)
        return false;
    // A child of the program's own may still hold the pipe; what is there is taken.
    if (output_ >= 0)
        ::close(std::exchange(output_, -1));
    result.started = true;
    // A failed wait, for instance when the child was reaped elsewhere, still counts as ended, with
    // exit code -1.
    result.exitCode = ended > 0 ? exitCodeOf(status) : -1;
    result.output = std::exchange(collected_, {});
    child_ = -1;
    return true;
}

void RunningProcess::stop() noexcept
{
    if (output_ >= 0)
        ::close(std::exchange(output_, -1));
    if (child_ <= 0)
        return;
    ::kill(child_, SIGTERM);
    // Up to 50 checks 2 ms apart give the program about 100 ms to react to SIGTERM. A nonzero
    // answer is either the reaped child or an error; both end the tracking.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(child_, nullptr, WNOHANG) != 0) {
            child_ = -1;
            return;
        }
        ::usleep(2000);
    }
    ::kill(child_, SIGKILL);
    // Reaped at the next start rather than waited for here: a child in an uninterruptible
    // wait must not hold the caller.
    startedChildren().add(child_);
    child_ = -1;
}

bool isProgramOnPath(const std::string& name)
{
    if (name.empty())
        return false;
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0;
    const std::string path = environmentValue("PATH");
    std::size_t begin = 0;
    // An empty entry stands for the current folder. The loop includes begin == size so that a
    // trailing one counts: "/bin:" gives "/bin" and then ".".
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find(':', begin), path.size());
        const std::string folder = end > begin ? path.substr(begin, end - begin) : std::string(".");
        if (::access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

} // namespace Core
