#pragma once

#include <cstddef>
#include <cstdint>

namespace Core {

// The framework's text interface; slot order: assign, c_str.
class IString {
public:
    virtual ~IString() = default;
    virtual void assign(const char* text) = 0;
    virtual const char* c_str() const = 0;
};

// A string over a caller's fixed buffer of `capacity` bytes (terminator included).
// Assignments cut to capacity - 1 characters; the buffer is never written past.
class CString : public IString {
public:
    CString(char* buffer, uint32_t capacity) noexcept;

    void assign(const char* text) override;
    const char* c_str() const override { return buffer_; }

    uint32_t capacity() const noexcept { return capacity_; }

    // Byte-wise over at most capacity - 1 characters: 0 when equal, else the sign of
    // the first difference.
    int compare(const char* text) const noexcept;

    // Copies the text into a destination of the same capacity, zero-filled behind it.
    void copyTo(char* destination) const noexcept;

    // Copies into a destination of `destinationSize` bytes, zero-filled behind the text;
    // the text is cut to fit with its terminator.
    void copyTo(char* destination, std::size_t destinationSize) const noexcept;

private:
    char* buffer_;
    uint32_t capacity_;
};

// A CString over its own inline buffer of N bytes; empty at construction.
template <uint32_t N>
class CStringBufferd : public CString {
    static_assert(N > 0);

public:
    CStringBufferd() noexcept : CString(storage_, N) {}
    explicit CStringBufferd(const char* text) : CStringBufferd() { assign(text); }
    CStringBufferd(const CStringBufferd& other) noexcept : CStringBufferd() { copyFrom(other); }
    CStringBufferd& operator=(const CStringBufferd& other) noexcept
    {
        copyFrom(other);
        return *this;
    }

private:
    void copyFrom(const CStringBufferd& other) noexcept
    {
        for (uint32_t i = 0; i < N; ++i)
            storage_[i] = other.storage_[i];
    }

    char storage_[N] = {};
};

using CStringBufferd64 = CStringBufferd<64>;
using CStringBufferd128 = CStringBufferd<128>;

// Copies text into a buffer of `size` bytes, cut to fit, always terminated (size > 0).
// Answers the number of characters copied.
std::size_t copyBounded(char* destination, std::size_t size, const char* text) noexcept;

} // namespace Core
