#pragma once

#include <cmath>

namespace DSP {

inline double gainFromDb(double db) noexcept
{
    return std::pow(10.0, db * 0.05);
}

// 20 log10(g): 20 / ln 10 times the natural logarithm.
inline double dbFromGain(double gain) noexcept
{
    return 8.685889638065037 * std::log(gain);
}

} // namespace DSP
