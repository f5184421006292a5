#include "dravo/NameLookup.h"

#include <cerrno>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>

namespace Dravo {
namespace {

// getaddrinfo blocks for as long as the name server takes, and a thread of ours stuck in
// it cannot be stopped: if the host unloads the library meanwhile, that thread returns
// into unmapped code. getaddrinfo_a runs the lookup on the C library's own threads, which
// call nothing of ours (no notification), so our thread only polls and may leave at any
// time. Pinning the library instead (a reference taken by the thread) cannot be dropped
// safely from the library's own code, and waiting for the lookup would hold the host.
class SystemLookup final : public NameLookup {
public:
    SystemLookup(const std::string& host, uint16_t port) : request_(std::make_unique<Request>())
    {
        request_->host = host;
        request_->service = std::to_string(port);
        request_->hints.ai_family = AF_UNSPEC;
        request_->hints.ai_socktype = SOCK_STREAM;
        request_->hints.ai_protocol = IPPROTO_TCP;
        request_->hints.ai_flags = AI_NUMERICSERV;
        request_->block.ar_name = request_->host.c_str();
        request_->block.ar_service = request_->service.c_str();
        request_->block.ar_request = &request_->hints;
        gaicb* list[] = {&request_->block};
        started_ = ::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) == 0;
    }

    ~SystemLookup() override
    {
        if (!started_)
            return;
        const int state = ::gai_cancel(&request_->block);
        if (state == EAI_NOTCANCELED) {
            // The resolver still writes into the request: it is left to it (a few
            // hundred bytes) rather than waited for.
            (void)request_.release();
            return;
        }
        if (request_->block.ar_result)
            ::freeaddrinfo(request_->block.ar_result);
    }

    bool started() const noexcept { return started_; }

    Status wait(int timeoutMs) override
    {
        int state = ::gai_error(&request_->block);
        if (state == EAI_INPROGRESS && timeoutMs > 0) {
            const timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
            const gaicb* list[] = {&request_->block};
            (void)::gai_suspend(list, 1, &timeout); // ends early on the answer or a signal
            state = ::gai_error(&request_->block);
        }
        if (state == EAI_INPROGRESS)
            return Status::kPending;
        status_ = state;
        return state == 0 ? Status::kDone : Status::kFailed;
    }

    const addrinfo* addresses() const noexcept override { return status_ == 0 ? request_->block.ar_result : nullptr; }

    std::string error() const override { return ::gai_strerror(status_); }

private:
    // Everything the resolver reads or writes, kept in one block that can be handed over.
    struct Request {
        std::string host;
        std::string service;
        addrinfo hints{};
        gaicb block{};
    };

    std::unique_ptr<Request> request_;
    bool started_ = false;
    int status_ = EAI_INPROGRESS;
};

} // namespace

std::unique_ptr<NameLookup> startSystemLookup(const std::string& host, uint16_t port)
{
    auto lookup = std::make_unique<SystemLookup>(host, port);
    if (!lookup->started())
        return nullptr;
    return lookup;
}

} // namespace Dravo
