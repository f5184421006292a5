/*
 * Cuts, pads and compares text in fixed-size char buffers handed in by pointer. Both copyTo forms
 * end in copyBounded, which cuts and terminates, and then zero the rest; assign makes its own cut,
 * so that source and target may overlap.
 */
#include "core/CString.h"

#include <cstring>

namespace Core {

CString::CString(char* buffer, uint32_t capacity) noexcept : buffer_(buffer), capacity_(capacity) {}

void CString::assign(const char* text)
{
    if (capacity_ == 0)
        return;
    // Capacity 0 has returned by now; the unsigned subtraction would otherwise wrap to 4294967295.
    const std::size_t limit = capacity_ - 1;
    std::size_t length = 0;
    if (text) {
        while (length < limit && text[length] != '\0')
            ++length;
        // The text may lie inside this same buffer, hence memmove.
        std::memmove(buffer_, text, length);
    }
    std::memset(buffer_ + length, 0, limit - length);
    buffer_[limit] = '\0';
}

int CString::compare(const char* text) const noexcept
{
    if (capacity_ == 0)
        return 0;
    const char* own = buffer_;
    const char* other = text ? text : "";
    // Characters past capacity - 1 are not looked at: with capacity 4, "abc" equals "abcdef".
    for (uint32_t i = 0; i + 1 < capacity_; ++i) {
        const auto a = static_cast<unsigned char>(own[i]);
        const auto b = static_cast<unsigned char>(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
    return 0;
}

void CString::copyTo(char* destination) const noexcept
{
    copyTo(destination, capacity_);
}

void CString::copyTo(char* destination, std::size_t destinationSize) const noexcept
{
    if (!destination || destinationSize == 0)
        return;
    const std::size_t copied = copyBounded(destination, destinationSize, buffer_);
    std::memset(destination + copied, 0, destinationSize - copied);
}

std::size_t copyBounded(char* destination, std::size_t size, const char* text) noexcept
{
    if (!destination || size == 0)
        return 0;
    std::size_t length = 0;
    if (text) {
        while (length + 1 < size && text[length] != '\0')
            ++length;
        std::memcpy(destination, text, length);
    }
    destination[length] = '\0';
    return length;
}

} // namespace Core
