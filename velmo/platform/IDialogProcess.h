#pragma once

#include "core/ChildProcess.h"

#include <string>
#include <vector>

namespace Velmo {

// Runs a dialog program from its argument vector (never through a shell) without
// waiting: start it, then poll until it has ended. A program still running when the
// object goes is ended.
class IDialogProcess {
public:
    virtual ~IDialogProcess() = default;
    virtual bool start(const std::vector<std::string>& arguments) = 0;
    // True once the program has ended; the result then holds its exit code and output.
    virtual bool poll(Core::ProcessResult& result) = 0;
};

} // namespace Velmo
