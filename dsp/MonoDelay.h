#pragma once

#include "dsp/DspBaseObject.h"
#include "dsp/FloatArray.h"

namespace DSP::DELAY {

// Whole-sample delay in a ring of 2 len floats (allocated as 2 len + 1). Shrinking keeps
// the buffer and its samples; growing starts from silence. The delay time is remembered,
// so a sample-rate change recomputes the length from it instead of rescaling a truncated
// length.
class CMonoDelayBase : public CDspBaseObject {
public:
    // Longest delay in samples; longer requests are cut to it.
    static constexpr int kMaxDelaySamples = 1 << 22;

    CMonoDelayBase() noexcept;
    CMonoDelayBase(const CMonoDelayBase&) = delete;
    CMonoDelayBase& operator=(const CMonoDelayBase&) = delete;

    // 0 is stored without touching the length; negative or non-finite rates are ignored.
    void setSampleRate(float sampleRate) override;
    void reset() override;

    // int(ms * rate / 1000) + 1 samples; non-finite or negative times are ignored.
    virtual void setDelayMs(float ms);
    // Answers false, changing nothing, when a longer buffer cannot be allocated.
    virtual bool setDelaySamples(int length);
    virtual int getDelaySamples() const { return delaySamples_; }
    virtual int getDelayMs() const;
    virtual float processSampleDelay(float /*x*/) { return 0.0f; }
    virtual void push(const float* /*samples*/, int /*n*/) {}

    int capacity() const noexcept { return capacity_; }

protected:
    // Writes x and returns the sample written delaySamples calls before.
    float advance(float x) noexcept
    {
        *writePosition_ = x;
        const float y = *readPosition_;
        if (++writePosition_ >= end_)
            writePosition_ = buffer_.get();
        if (++readPosition_ >= end_)
            readPosition_ = buffer_.get();
        return y;
    }

    bool hasBuffer() const noexcept { return buffer_ != nullptr; }

private:
    bool layOut(int length) noexcept;

    FloatArray buffer_;
    float* readPosition_ = nullptr;
    float* writePosition_ = nullptr;
    float* end_ = nullptr;
    int allocatedLength_ = 0;
    int delaySamples_ = 0;
    int capacity_ = 0;
    // The time the length stands for, and whether it came with the +1 of setDelayMs.
    double delayMs_ = 0.0;
    bool lengthFromMs_ = false;
};

class CSimpleMonoDelay : public CMonoDelayBase {
public:
    void processBlock(const float* in, float* out, int n) override;
    float processSampleDelay(float x) override;
    void processBlockInPlace(float* buffer, int n) override;
    // Writes the samples and moves on without output.
    void push(const float* samples, int n) override;
};

} // namespace DSP::DELAY
