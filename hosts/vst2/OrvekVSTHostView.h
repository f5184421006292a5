#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvek {

// What the host knows of each parameter: the value it set or was last told of, and
// whether an edit gesture of the plug-in is open on it. Only a value that differs from
// the host's is news to it, and a gesture is begun and ended once whoever asks.
//
// Threads: any; every slot is a lock-free atomic, nothing allocates after resize.
class OrvekVSTHostView {
public:
    // Sized once, before the host gets the plug-in.
    bool resize(int32_t count);
    int32_t size() const noexcept { return count_; }

    // The host's own value (or one it is known to have read): never reported back.
    void take(int32_t index, float normalized) noexcept;
    // Takes the value; answers whether the host's differed.
    bool changes(int32_t index, float normalized) noexcept;

    // Answer whether the host is to hear of it: a gesture already open, or none open, is
    // not begun or ended twice.
    bool openGesture(int32_t index) noexcept;
    bool closeGesture(int32_t index) noexcept;

private:
    bool holds(int32_t index) const noexcept { return index >= 0 && index < count_; }

    std::unique_ptr<std::atomic<float>[]> values_;
    std::unique_ptr<std::atomic<bool>[]> gestures_;
    int32_t count_ = 0;
};

} // namespace Orvek
