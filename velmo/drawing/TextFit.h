#pragma once

#include <functional>
#include <string>

namespace Velmo {

// One line of text fitted into a width: the font steps down from its size to a floor,
// and what still does not fit ends in "...", cut at a whole UTF-8 code point.
struct FittedLine {
    std::string text;
    double fontSize = 0.0;
};

// `measure(text, size)` answers the text's width at that font size.
using MeasureText = std::function<double(const std::string& text, double fontSize)>;

FittedLine fitLine(const std::string& text, double width, double fontSize, double smallestSize,
                   const MeasureText& measure);

} // namespace Velmo
