#pragma once

#include "dsp/FXModule.h"
#include "dsp/FloatArray.h"

// Two delay buffers (A and B) of two floats per sample, whose lengths in samples may
// change while they hold audio: a new length stretches the old contents into the new
// buffer by linear interpolation, frame by frame, so the two channels never mix.
class CFXDelayLine : public FXModule {
public:
    // Longest length in samples; longer requests are cut to it.
    static constexpr int kMaxFrames = 1 << 22;

    CFXDelayLine() noexcept = default;
    CFXDelayLine(const CFXDelayLine&) = delete;
    CFXDelayLine& operator=(const CFXDelayLine&) = delete;

    // Re-applies both lengths.
    void setSampleRate(float sampleRate) override;
    // Zeroes both buffers.
    void clear() override;

    // Below 1 frees the buffer. Non-finite lengths are ignored; when memory runs out the
    // old buffer stays.
    void setLengthA(float samples) noexcept;
    void setLengthB(float samples) noexcept;

    float lengthA() const noexcept { return a_.length; }
    float lengthB() const noexcept { return b_.length; }
    float* bufferA() noexcept { return a_.samples.get(); }
    float* bufferB() noexcept { return b_.samples.get(); }
    // In floats: two per sample.
    int sizeA() const noexcept { return a_.size; }
    int sizeB() const noexcept { return b_.size; }
    // Set whenever a buffer was made or freed.
    bool changed() const noexcept { return changed_; }
    void acknowledgeChange() noexcept { changed_ = false; }

private:
    struct Line {
        float length = 0.0f;
        DSP::FloatArray samples;
        int size = 0;
    };

    void setLength(Line& line, float samples) noexcept;

    Line a_;
    Line b_;
    bool changed_ = false;
};
