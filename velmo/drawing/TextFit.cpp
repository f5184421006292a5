#include "velmo/drawing/TextFit.h"

#include <algorithm>
#include <vector>

namespace Velmo {

namespace {

constexpr const char* kEllipsis = "...";

bool startsCodePoint(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

} // namespace

FittedLine fitLine(const std::string& text, double width, double fontSize, double smallestSize,
                   const MeasureText& measure)
{
    double size = fontSize;
    while (size > smallestSize && measure(text, size) > width)
        size = std::max(smallestSize, size - 1.0);
    if (measure(text, size) <= width)
        return {text, size};
    // Where each code point ends: the heads that may come before "...".
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (startsCodePoint(text[i]))
            ends.push_back(i);
    }
    // Shorter heads are never wider: find the longest head that still fits.
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure(text.substr(0, ends[middle - 1]) + kEllipsis, size) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return {low == 0 ? std::string(kEllipsis) : text.substr(0, ends[low - 1]) + kEllipsis, size};
}

} // namespace Velmo
