/*
 * Measures and words the outcome of a render, and draws its progress. Peaks are kept as linear
 * magnitudes and become decibels only when the summary line is put together. The progress callback
 * carries its own state, so it needs nothing from its caller but the frame counts.
 */
#include "tools/zentra-host/RenderSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ZentraHost {

namespace {

constexpr int kBarWidth = 40;
// A render too quick to time takes this long, so the factor stays finite.
constexpr double kShortestTiming = 1e-6;

} // namespace

float peakOf(const AudioData& audio) noexcept
{
    // Audio without samples gives 0. A NaN sample is passed over, because the comparison inside
    // std::max is false for it and the old peak stays.
    float peak = 0.0f;
    for (const std::vector<float>& channel : audio.channels) {
        for (float sample : channel)
            peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

std::string dbfsText(float peak)
{
    // Written as a negation so that NaN also ends here, as well as zero, whose logarithm is not
    // finite.
    if (!(peak > 0.0f))
        return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(static_cast<double>(peak)));
    return text;
}

std::string summaryLine(const RenderSummary& summary)
{
    const double duration = summary.sampleRate > 0.0 ? static_cast<double>(summary.frames) / summary.sampleRate : 0.0;
    // 480000 frames at 48000 Hz last 10 seconds; rendered in 0.5 seconds, they give 20.0x.
    const double factor = duration / std::max(summary.seconds, kShortestTiming);
    char text[256];
    std::snprintf(text, sizeof text,
                  "rendered %lld frames at %g Hz (%.3f s), latency %d frames%s, peak in %s, peak out %s, "
                  "%.1fx real time",
                  static_cast<long long>(summary.frames), summary.sampleRate, duration, summary.latency,
                  summary.aligned ? " (aligned)" : "", dbfsText(summary.inputPeak).c_str(),
                  dbfsText(summary.outputPeak).c_str(), factor);
    return text;
}

RenderProgress progressBar()
{
    // Copies of the callback share this number, so they agree on what was last drawn. Starting at
    // -1 makes even 0% count as a change.
    auto shown = std::make_shared<int>(-1);
    return [shown](int64_t done, int64_t total) {
        const int percent = total > 0 ? static_cast<int>(std::min<int64_t>(done, total) * 100 / total) : 100;
        if (percent == *shown)
            return;
        *shown = percent;
        // The precision cuts the string of marks and the field width pads it: 37% gives 37 * 40 /
        // 100 = 14 marks and 26 blanks.
        const int filled = percent * kBarWidth / 100;
        std::fprintf(stderr, "\rrendering [%-*.*s] %3d%%", kBarWidth, filled,
                     "########################################", percent);
        if (done >= total)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

} // namespace ZentraHost
