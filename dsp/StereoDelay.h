#pragma once

#include "dsp/MonoDelay.h"

namespace DSP::DELAY {

class CStereoDelayBase {
public:
    CStereoDelayBase() noexcept = default;
    virtual ~CStereoDelayBase() = default;

    // int(rate * ms / 1000) samples on both channels (no + 1, unlike the mono delay).
    virtual void setDelayMs(float ms) = 0;
    virtual bool setDelaySamples(int length) = 0;
    virtual void setSampleRate(float sampleRate) = 0;
    virtual float getSampleRate() const { return sampleRate_; }
    virtual int getDelaySamples() const = 0;
    virtual void reset() = 0;

protected:
    float sampleRate_ = 44100.0f;
};

// Two mono delays of the same length.
class CSimpleStereoDelay : public CStereoDelayBase {
public:
    void setDelayMs(float ms) override;
    // Answers false, leaving both channels as they were, when memory ran out.
    bool setDelaySamples(int length) override;
    void setSampleRate(float sampleRate) override;
    int getDelaySamples() const override { return left_.getDelaySamples(); }
    void reset() override;

    void processBlockStereo(const float* const* in, float* const* out, int n) noexcept;
    void processBlockStereoInPlace(float* left, float* right, int n) noexcept
    {
        left_.processBlockInPlace(left, n);
        right_.processBlockInPlace(right, n);
    }
    void processSampleStereoInPlace(float* left, float* right) noexcept
    {
        *left = left_.processSampleDelay(*left);
        *right = right_.processSampleDelay(*right);
    }

private:
    CSimpleMonoDelay left_;
    CSimpleMonoDelay right_;
};

} // namespace DSP::DELAY
