#pragma once

#include "dsp/GeneratorBase.h"

namespace DSP::Generators {

// Sine from a rotating unit phasor (x, y), in single and in double precision. From a
// restart the n-th tick returns sin(n w), rising from 0. The phasors are brought back to
// unit length on every tick, so the amplitude does not drift however long it runs.
class CSineOSC : public GeneratorBase {
public:
    CSineOSC() noexcept;

    void update() noexcept override;
    // At most sampleRate / 2 - 10 Hz.
    void setFrequency(double frequency) noexcept override;
    double tickDouble() noexcept override;
    float tick() noexcept override;
    void reset() noexcept override;
    // Rotates the running phasor by the change of phase, taking effect at the next tick.
    void setPhase(double cycles) noexcept override;
    void restartAtPhase(double cycles) noexcept override;

    float phasorX() const noexcept { return x_; }
    float phasorY() const noexcept { return y_; }

private:
    double limitedFrequency() const noexcept;

    float cosStep_ = 1.0f;
    float sinStep_ = 0.0f;
    float x_ = 0.0f;
    float y_ = -1.0f;
    double cosStepDouble_ = 1.0;
    double sinStepDouble_ = 0.0;
    double xDouble_ = 0.0;
    double yDouble_ = -1.0;
    bool jumpPending_ = false;
    double preparedX_ = 0.0;
    double preparedY_ = -1.0;
    double lastPhase_ = 0.0;
};

} // namespace DSP::Generators
