/*
 * Measures a stretch of a stereo signal in one pass per channel and keeps the larger figure of the
 * two, so peak, rms and dc may come from different channels.
 */
#pragma once

#include "tests/factory_library/PresetRender.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace factorytest {

// Frames [begin, end) of both channels, each measure over the louder channel.
struct SignalMeasures {
    bool finite = true;
    double peak = 0.0;
    double rms = 0.0;
    double dc = 0.0; // the larger absolute channel mean

    static SignalMeasures of(const Stereo& signal, std::size_t begin, std::size_t end)
    {
        SignalMeasures m;
        // The end is clamped to the left channel's length, so the right one must be at least as
        // long. An empty range returns the defaults, with finite still true.
        end = std::min(end, signal.frames());
        if (begin >= end)
            return m;
        for (const auto* channel : {&signal.left, &signal.right}) {
            double sum = 0.0;
            double squares = 0.0;
            for (std::size_t i = begin; i < end; ++i) {
                const double x = (*channel)[i];
                // NaN loses the comparisons in std::max and so leaves peak, rms and dc untouched;
                // this flag is what reveals it.
                m.finite = m.finite && std::isfinite(x);
                m.peak = std::max(m.peak, std::fabs(x));
                sum += x;
                squares += x * x;
            }
            const auto n = static_cast<double>(end - begin);
            m.rms = std::max(m.rms, std::sqrt(squares / n));
            m.dc = std::max(m.dc, std::fabs(sum / n));
        }
        return m;
    }
};

} // namespace factorytest
