#pragma once

#include "hosts/vst2/sdk/AEffect.h"
#include "hosts/vst2/sdk/VstTimeInfo.h"

#include <cstdint>
#include <vector>

namespace ZentraHost {

struct AutomationRecord {
    int32_t index;
    float value;
};

// What the runner tells a plug-in about itself and the transport, and what it hears back:
// a host at 120 bpm in 4/4 whose transport plays from the song start.
class HostContext {
public:
    static constexpr int32_t kHostVersion = 2400;
    static constexpr double kTempo = 120.0;

    HostContext() noexcept;

    // Answers one request of a plug-in (the host callback's body).
    intptr_t handle(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    void setSampleRate(double sampleRate) noexcept;
    void setBlockSize(int32_t blockSize) noexcept { blockSize_ = blockSize; }
    double sampleRate() const noexcept { return timeInfo_.sampleRate; }
    int32_t blockSize() const noexcept { return blockSize_; }

    // Moves the song position on after a block.
    void advance(int32_t frames) noexcept;
    void rewind() noexcept;
    const VstTimeInfo& timeInfo() noexcept;

    const std::vector<AutomationRecord>& automation() const noexcept { return automation_; }
    int ioChangedCount() const noexcept { return ioChangedCount_; }
    int beginEditCount() const noexcept { return beginEditCount_; }
    int endEditCount() const noexcept { return endEditCount_; }
    // The editor size last asked for with audioMasterSizeWindow; 0 when none.
    int32_t requestedWidth() const noexcept { return requestedWidth_; }
    int32_t requestedHeight() const noexcept { return requestedHeight_; }
    void clearRequestedSize() noexcept { requestedWidth_ = requestedHeight_ = 0; }

private:
    intptr_t answerText(int32_t opcode, void* ptr) const noexcept;
    intptr_t answerCanDo(const char* text) const noexcept;

    VstTimeInfo timeInfo_{};
    int32_t blockSize_ = 512;
    bool transportChanged_ = true;
    std::vector<AutomationRecord> automation_;
    int ioChangedCount_ = 0;
    int beginEditCount_ = 0;
    int endEditCount_ = 0;
    int32_t requestedWidth_ = 0;
    int32_t requestedHeight_ = 0;
};

// The host callback handed to plug-ins. A loaded plug-in's record carries its context in
// resvd1 (the field reserved for the host); while an entry point runs, the loading
// thread's context is used, since the record is not known yet.
intptr_t hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

// Makes context answer the calls of entry points run on this thread until reset (null).
void setLoadingContext(HostContext* context) noexcept;

} // namespace ZentraHost
