#pragma once

#include <cstdint>

// Base of the buffer-holding effect modules.
class FXModule {
public:
    FXModule() noexcept = default;
    virtual ~FXModule() = default;

    virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void clear() {}

protected:
    uint8_t enabled_ = 0;
    float sampleRate_ = 44100.0f;
};
