#pragma once

#include <cstdint>

// Base of the processing effect modules.
class CFX_Module {
public:
    CFX_Module() noexcept = default;
    virtual ~CFX_Module() = default;

    virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
    virtual void setBlockSize(int /*frames*/) {}
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void reset() {}

protected:
    uint8_t enabled_ = 0;
    float sampleRate_ = 44100.0f;
};
