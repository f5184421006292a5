#pragma once

#include "dravo/NameLookup.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace dravotest {

// A resolver whose lookups answer nothing until a deadline far beyond any stop (a name
// server that hangs), recording whether a lookup started and whether it was abandoned
// before it answered.
class StalledResolver {
public:
    struct Record {
        std::mutex mutex;
        std::condition_variable changed;
        int started = 0;
        int abandonedUnanswered = 0;
        int answered = 0;
    };

    static constexpr std::chrono::seconds kAnswersAfter{5};

    Dravo::NameResolver resolver() const
    {
        return [record = record_](const std::string&, uint16_t) -> std::unique_ptr<Dravo::NameLookup> {
            return std::make_unique<Lookup>(record);
        };
    }

    // Blocks until a lookup has started.
    void waitForStart() const
    {
        std::unique_lock<std::mutex> lock(record_->mutex);
        record_->changed.wait(lock, [this] { return record_->started > 0; });
    }

    int abandonedUnanswered() const { return read(&Record::abandonedUnanswered); }
    int answered() const { return read(&Record::answered); }

private:
    class Lookup final : public Dravo::NameLookup {
    public:
        explicit Lookup(std::shared_ptr<Record> record)
            : record_(std::move(record)), deadline_(std::chrono::steady_clock::now() + kAnswersAfter)
        {
            std::lock_guard<std::mutex> guard(record_->mutex);
            ++record_->started;
            record_->changed.notify_all();
        }
        ~Lookup() override
        {
            std::lock_guard<std::mutex> guard(record_->mutex);
            if (!answered_)
                ++record_->abandonedUnanswered;
        }
        Status wait(int timeoutMs) override
        {
            std::unique_lock<std::mutex> lock(record_->mutex);
            const auto until = std::min(deadline_, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs));
            record_->changed.wait_until(lock, until);
            if (std::chrono::steady_clock::now() < deadline_)
                return Status::kPending;
            if (!answered_)
                ++record_->answered;
            answered_ = true;
            return Status::kFailed;
        }
        const addrinfo* addresses() const noexcept override { return nullptr; }
        std::string error() const override { return "the name server gave up"; }

    private:
        std::shared_ptr<Record> record_;
        const std::chrono::steady_clock::time_point deadline_;
        bool answered_ = false;
    };

    int read(int Record::*field) const
    {
        std::lock_guard<std::mutex> guard(record_->mutex);
        return (*record_).*field;
    }

    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

} // namespace dravotest
