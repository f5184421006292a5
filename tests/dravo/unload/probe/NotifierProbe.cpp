// A library that asks a host for a page the way the update session does: a check thread
// of its own runs the client's request; closing the probe stops the client and joins it.
#include "dravo/SimpleHTTPDownloader.h"

#include "core/Threads.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct Probe {
    std::string host;
    Dravo::CSimpleHTTPDownloader client;
    Core::Threads::ThreadHandle check;

    ~Probe()
    {
        client.stop();
        check.reset();
    }
};

void checkRoutine(void* context, Core::Threads::StopFlag&)
{
    auto* probe = static_cast<Probe*>(context);
    std::vector<char> body;
    probe->client.request(probe->host.c_str(), 80, "/", body, nullptr, nullptr);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* probeOpen(const char* host)
{
    auto probe = std::make_unique<Probe>();
    probe->host = host;
    probe->check = Core::Threads::createThread(checkRoutine, probe.get(), -1);
    return probe->check ? probe.release() : nullptr;
}

extern "C" __attribute__((visibility("default"))) void probeClose(void* probe)
{
    std::unique_ptr<Probe> owned(static_cast<Probe*>(probe));
}
