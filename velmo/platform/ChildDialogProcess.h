/*
 * Adapts the core's child process to the dialog interface by forwarding both calls, and owns that
 * process for as long as the object lives.
 */
#pragma once

#include "velmo/platform/IDialogProcess.h"

#include "core/ChildProcess.h"

#include <string>
#include <vector>

namespace Velmo {

// The core's running child process.
class CChildDialogProcess : public IDialogProcess {
public:
    bool start(const std::vector<std::string>& arguments) override { return process_.start(arguments); }
    bool poll(Core::ProcessResult& result) override { return process_.poll(result); }

private:
    Core::RunningProcess process_;
};

} // namespace Velmo
