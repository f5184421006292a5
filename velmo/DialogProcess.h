#pragma once

#include "core/ChildProcess.h"

#include <functional>
#include <string>
#include <vector>

namespace Velmo {

// Runs a dialog program from its argument vector (never through a shell) and answers once
// it has ended.
class IDialogProcess {
public:
    virtual ~IDialogProcess() = default;
    virtual Core::ProcessResult run(const std::vector<std::string>& arguments) = 0;
};

// Runs the program on a worker thread through the core's process helpers while the
// calling (GUI) thread keeps calling `keepAlive` every few milliseconds, so timers and
// repaints go on while the dialog is open.
class CWaitingDialogProcess : public IDialogProcess {
public:
    static constexpr int kPumpIntervalMs = 10;

    explicit CWaitingDialogProcess(std::function<void()> keepAlive);
    Core::ProcessResult run(const std::vector<std::string>& arguments) override;

private:
    std::function<void()> keepAlive_;
};

} // namespace Velmo
