#pragma once

namespace DSP::Generators {

// Oscillator base: a phase in cycles, a sample rate and a frequency. Changing either of
// the latter runs update().
class GeneratorBase {
public:
    GeneratorBase() noexcept = default;
    virtual ~GeneratorBase() = default;

    // Non-finite or non-positive rates are ignored.
    virtual void setSampleRate(double sampleRate) noexcept;
    virtual double getSampleRate() const noexcept { return sampleRate_; }
    virtual void update() noexcept {}
    // Non-finite frequencies are ignored.
    virtual void setFrequency(double frequency) noexcept;
    virtual double getFrequency() const noexcept { return frequency_; }
    virtual double tickDouble() noexcept = 0;
    virtual float tick() noexcept = 0;
    virtual void fill(float* destination, int count) noexcept;
    virtual void fillDouble(double* destination, int count) noexcept;
    virtual void reset() noexcept {}
    virtual void setPhase(double cycles) noexcept { phase_ = cycles; }
    virtual void restartAtPhase(double /*cycles*/) noexcept {}

protected:
    double phase_ = 0.0;
    double sampleRate_ = 44100.0;
    double frequency_ = 100.0;
};

} // namespace DSP::Generators
