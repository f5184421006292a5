#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The latest value of a small struct from one writer to any reader, never torn: the
// writer bumps a sequence number around its store (odd while it writes) and a reader
// keeps what it read only when the number was even and unchanged across its read. Every
// word is an atomic written with release and read with acquire (no standalone fences,
// which ThreadSanitizer does not follow): a reader that sees a word of a newer write also
// sees that write's odd number. Neither side waits; a reader gives up after a few
// overlapping writes.
template <typename T>
class SeqlockValue {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(uint32_t) == 0);

public:
    explicit SeqlockValue(const T& initial = T{}) noexcept { store(initial); }
    SeqlockValue(const SeqlockValue&) = delete;
    SeqlockValue& operator=(const SeqlockValue&) = delete;

    // The one writer.
    void store(const T& value) noexcept
    {
        std::array<uint32_t, kWords> words;
        std::memcpy(words.data(), &value, sizeof(T));
        const uint32_t sequence = sequence_.load(std::memory_order_relaxed);
        sequence_.store(sequence + 1, std::memory_order_relaxed);
        for (std::size_t i = 0; i < kWords; ++i)
            words_[i].store(words[i], std::memory_order_release);
        sequence_.store(sequence + 2, std::memory_order_release);
    }

    // The writer, ahead of its next store: asks the cache for the value's line.
    void prepareStore() const noexcept { __builtin_prefetch(&sequence_, 1, 3); }

    // Any reader: false (value untouched) when every try met a write.
    bool load(T& value) const noexcept
    {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const uint32_t before = sequence_.load(std::memory_order_acquire);
            if (before & 1u)
                continue;
            std::array<uint32_t, kWords> words;
            for (std::size_t i = 0; i < kWords; ++i)
                words[i] = words_[i].load(std::memory_order_acquire);
            if (sequence_.load(std::memory_order_relaxed) == before) {
                std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
                return true;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kWords = sizeof(T) / sizeof(uint32_t);
    static constexpr int kAttempts = 64;

    alignas(64) std::atomic<uint32_t> sequence_{0};
    std::array<std::atomic<uint32_t>, kWords> words_{};
};
