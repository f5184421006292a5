#pragma once

#include "tools/zentra-host/AudioFile.h"
#include "tools/zentra-host/BlockRenderer.h"

#include <cstdint>
#include <string>

namespace ZentraHost {

// What one render did, for the line the runner prints when it succeeds.
struct RenderSummary {
    int64_t frames = 0;
    double sampleRate = 0.0;
    int32_t latency = 0;
    bool aligned = false; // the latency was dropped from the output's start
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    double seconds = 0.0; // wall-clock time of the render itself
};

// The largest magnitude over every channel.
float peakOf(const AudioData& audio) noexcept;

// "-6.02 dBFS"; silence is "-inf dBFS".
std::string dbfsText(float peak);

// One line, without the newline: frames, rate, duration, latency, peaks and the
// real-time factor.
std::string summaryLine(const RenderSummary& summary);

// A bar drawn on standard error, redrawn only when its percentage changes, and ended
// with a newline when the render is done.
RenderProgress progressBar();

} // namespace ZentraHost
