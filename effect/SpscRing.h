#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <memory>
#include <type_traits>

// A bounded ring between one writing and one reading thread. Neither side waits, locks or
// allocates: a full ring takes what fits, an empty one gives nothing. Each side keeps the
// other's last seen position so that it touches the shared one only when it must.
template <typename T>
class SpscRing {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Rounded up to a power of two.
    explicit SpscRing(std::size_t capacity)
        : capacity_(std::bit_ceil(std::max<std::size_t>(capacity, 2))), mask_(capacity_ - 1),
          items_(std::make_unique<T[]>(capacity_))
    {
    }
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    std::size_t capacity() const noexcept { return capacity_; }

    bool push(const T& item) noexcept { return write(&item, 1) == 1; }
    // Writer: appends what fits of `count` items; answers how many.
    std::size_t write(const T* items, std::size_t count) noexcept
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (capacity_ - (head - writerTail_) < count)
            writerTail_ = tail_.load(std::memory_order_acquire);
        const std::size_t n = std::min(count, capacity_ - (head - writerTail_));
        if (n == 0)
            return 0;
        const std::size_t at = head & mask_;
        const std::size_t first = std::min(n, capacity_ - at);
        std::copy_n(items, first, items_.get() + at);
        std::copy_n(items + first, n - first, items_.get());
        head_.store(head + n, std::memory_order_release);
        return n;
    }

    // Writer: asks the cache for the next `count` slots ahead of the write, so that
    // taking the lines back from the reader's core overlaps other work.
    void prepareWrite(std::size_t count) const noexcept
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t n = std::min(count, capacity_);
        constexpr std::size_t kStep = kLine / sizeof(T) > 0 ? kLine / sizeof(T) : 1;
        __builtin_prefetch(&head_, 1, 3);
        if (n == 0)
            return;
        for (std::size_t i = 0; i < n; i += kStep)
            __builtin_prefetch(items_.get() + ((head + i) & mask_), 1, 3);
        __builtin_prefetch(items_.get() + ((head + n - 1) & mask_), 1, 3);
    }

    // Reader: items waiting.
    std::size_t available() noexcept
    {
        readerHead_ = head_.load(std::memory_order_acquire);
        return readerHead_ - tail_.load(std::memory_order_relaxed);
    }
    bool pop(T& item) noexcept
    {
        return read(1, [&item](const T* items, std::size_t) { item = *items; }) == 1;
    }
    // Reader: hands up to `count` items to sink(const T* items, std::size_t n) in at most
    // two runs, then frees them; answers how many.
    template <typename Sink>
    std::size_t read(std::size_t count, Sink&& sink)
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (readerHead_ - tail < count)
            readerHead_ = head_.load(std::memory_order_acquire);
        const std::size_t n = std::min(count, readerHead_ - tail);
        if (n == 0)
            return 0;
        const std::size_t at = tail & mask_;
        const std::size_t first = std::min(n, capacity_ - at);
        sink(static_cast<const T*>(items_.get() + at), first);
        if (n > first)
            sink(static_cast<const T*>(items_.get()), n - first);
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }
    // Reader: drops everything written so far.
    void clear() noexcept
    {
        readerHead_ = head_.load(std::memory_order_acquire);
        tail_.store(readerHead_, std::memory_order_release);
    }

private:
    static constexpr std::size_t kLine = 64;

    const std::size_t capacity_;
    const std::size_t mask_;
    std::unique_ptr<T[]> items_;
    // Written by the writer only.
    alignas(kLine) std::atomic<std::size_t> head_{0};
    std::size_t writerTail_ = 0;
    // Written by the reader only.
    alignas(kLine) std::atomic<std::size_t> tail_{0};
    std::size_t readerHead_ = 0;
};
