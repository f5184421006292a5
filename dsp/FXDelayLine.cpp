/*
 * Resizes two interleaved stereo buffers while keeping their audio. Both length setters and
 * setSampleRate end in setLength, which frees, keeps or replaces a line's buffer and raises the
 * shared changed_ flag when the buffer itself changes.
 */
#include "dsp/FXDelayLine.h"

#include "dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChannels = 2;

// Frame i of the new buffer reads old frame i * oldFrames / newFrames, interpolated between
// the two neighbouring old frames; the last old frame has no right neighbour.
void stretch(const float* old, int oldFrames, float* grown, int newFrames) noexcept
{
    const double ratio = static_cast<double>(oldFrames) / newFrames;
    for (int i = 0; i < newFrames; ++i) {
        const double position = i * ratio;
        // Going from 4 frames to 8, the ratio is 0.5: new frame 3 reads position 1.5, midway
        // between frames 1 and 2, and frame 7 at 3.5 repeats frame 3.
        const int first = std::min(static_cast<int>(position), oldFrames - 1);
        const int second = std::min(first + 1, oldFrames - 1);
        const float fraction = static_cast<float>(position - first);
        for (int c = 0; c < kChannels; ++c) {
            const float a = old[first * kChannels + c];
            const float b = old[second * kChannels + c];
            grown[i * kChannels + c] = a + (b - a) * fraction;
        }
    }
}

} // namespace

void CFXDelayLine::setSampleRate(float sampleRate)
{
    FXModule::setSampleRate(sampleRate);
    setLengthA(a_.length);
    setLengthB(b_.length);
}

void CFXDelayLine::clear()
{
    DSP::zeroVector(a_.samples.get(), a_.samples ? a_.size : 0);
    DSP::zeroVector(b_.samples.get(), b_.samples ? b_.size : 0);
}

void CFXDelayLine::setLengthA(float samples) noexcept
{
    setLength(a_, samples);
}

void CFXDelayLine::setLengthB(float samples) noexcept
{
    setLength(b_, samples);
}

void CFXDelayLine::setLength(Line& line, float samples) noexcept
{
    if (!std::isfinite(samples))
        return;
    if (samples < 1.0f) {
        changed_ = changed_ || line.samples != nullptr;
        line.samples.reset();
        line.size = 0;
        line.length = samples;
        return;
    }
    // The limit is tested before the cast, since converting a float beyond the int range is
    // undefined. A length of 100.7 gives 100 frames, or 200 floats.
    const int frames = samples >= kMaxFrames ? kMaxFrames : static_cast<int>(samples);
    const int size = frames * kChannels;
    if (size != line.size || !line.samples) {
        DSP::FloatArray grown = DSP::makeFloatArray(size);
        // The new buffer is obtained before the line is touched, so a failure leaves its samples,
        // size and length as they were.
        if (!grown)
            return;
        if (line.samples && line.size >= kChannels)
            stretch(line.samples.get(), line.size / kChannels, grown.get(), frames);
        line.samples = std::move(grown);
        line.size = size;
        changed_ = true;
    }
    line.length = samples;
}
