#pragma once

namespace DSP {

// Processor base. Virtual slots in order: setSampleRate, getSampleRate, reset,
// processSample, processSampleStereo, processBlock, processBlockStereo,
// processSampleStereoInPlace, processSampleInPlace, processBlockInPlace,
// processBlockStereoInPlace, query. A derived processor overrides the per-sample or the
// block operations; the rest forward to them.
class CDspBaseObject {
public:
    CDspBaseObject() noexcept = default;
    virtual ~CDspBaseObject() = default;

    virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
    virtual float getSampleRate() const { return sampleRate_; }
    virtual void reset() {}
    virtual void processSample(const float* /*in*/, float* /*out*/) {}
    virtual void processSampleStereo(const float* /*inLeft*/, const float* /*inRight*/,
                                     float* /*outLeft*/, float* /*outRight*/) {}

    virtual void processBlock(const float* in, float* out, int n)
    {
        for (int i = 0; i < n; ++i)
            processSample(in + i, out + i);
    }

    virtual void processBlockStereo(float* const* in, float* const* out, int n)
    {
        for (int i = 0; i < n; ++i)
            processSampleStereo(in[0] + i, in[1] + i, out[0] + i, out[1] + i);
    }

    virtual void processSampleStereoInPlace(float* left, float* right)
    {
        processSampleStereo(left, right, left, right);
    }

    virtual void processSampleInPlace(float* x) { processSample(x, x); }
    virtual void processBlockInPlace(float* buffer, int n) { processBlock(buffer, buffer, n); }
    virtual void processBlockStereoInPlace(float* const* pair, int n) { processBlockStereo(pair, pair, n); }
    virtual int query() const { return 0; }

protected:
    float sampleRate_ = 44100.0f;
};

// Base of the distortion and rate reduction processors: setSampleRate, reset.
class CFXProcessorBase {
public:
    CFXProcessorBase() noexcept = default;
    virtual ~CFXProcessorBase() = default;

    virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
    virtual void reset() {}

    float sampleRate() const noexcept { return sampleRate_; }

protected:
    float sampleRate_ = 44100.0f;
};

} // namespace DSP
