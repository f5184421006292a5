#include "velmo/DialogProcess.h"

#include <chrono>
#include <future>
#include <system_error>

namespace Velmo {

CWaitingDialogProcess::CWaitingDialogProcess(std::function<void()> keepAlive) : keepAlive_(std::move(keepAlive)) {}

Core::ProcessResult CWaitingDialogProcess::run(const std::vector<std::string>& arguments)
{
    std::future<Core::ProcessResult> result;
    try {
        result = std::async(std::launch::async, [arguments] { return Core::runProcess(arguments); });
    } catch (const std::system_error&) {
        // No thread to spare: the dialog still runs, only the GUI waits for it.
        return Core::runProcess(arguments);
    }
    while (result.wait_for(std::chrono::milliseconds(kPumpIntervalMs)) != std::future_status::ready) {
        if (keepAlive_)
            keepAlive_();
    }
    return result.get();
}

} // namespace Velmo
