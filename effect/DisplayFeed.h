#pragma once

#include "effect/SeqlockValue.h"
#include "effect/SpscRing.h"

#include <atomic>
#include <cstdint>

// What one sub-block gives the editor's displays; each is shown pass by pass (the meters'
// and the limiter bar's ballistics and the envelope history step once per pass).
struct DisplayPass {
    float inputPeak[2] = {0.0f, 0.0f};
    float outputPeak[2] = {0.0f, 0.0f};
    // The low-pass and high-pass envelope followers' levels.
    float envelope[2] = {0.0f, 0.0f};
    float limiterGain = 1.0f;
    // Analyser frames of this pass waiting in the sample rings.
    int32_t frames = 0;
    // The displays are cleared before this pass is shown.
    int32_t reset = 0;
};

// Values of which only the latest counts.
struct DisplayValues {
    // Low-pass, high-pass cut-offs where the envelope and the LFO move the filters.
    float envelopeFrequency[2] = {0.0f, 0.0f};
    float lfoFrequency[2] = {0.0f, 0.0f};
    float ringFrequency = 0.0f;
    float fmFrequency = 0.0f;
    float fmMix = 0.0f;
};

// What the effect publishes for its editor's displays: the audio thread writes, the
// editor's display timer (one GUI thread) reads. Passes and analyser samples go through
// rings that hold well over 100 ms of audio at 192 kHz, so nothing is lost while the
// reader comes every 15 ms; when the reader falls behind, the passes that do not fit
// are merged into one (peaks kept at their maximum) and the samples that do not fit are
// dropped. Values go through a seqlock. The writer never allocates, locks or waits.
//
// Nothing is written while no reader is attached; attaching drops what was left.
class DisplayFeed {
public:
    static constexpr std::size_t kPassCapacity = 4096;
    static constexpr std::size_t kSampleCapacity = 32768;

    DisplayFeed();
    DisplayFeed(const DisplayFeed&) = delete;
    DisplayFeed& operator=(const DisplayFeed&) = delete;

    // Audio thread: whether to build a pass at all.
    bool wanted() noexcept;
    // Audio thread: the next pass shows cleared displays (views opened later are fresh).
    void requestReset() noexcept;
    // Audio thread: one pass with its analyser samples (null channels: none) and the
    // current values.
    void publish(const DisplayPass& pass, const float* left, const float* right, int32_t frames,
                 const DisplayValues& values) noexcept;

    // Reader: starts (dropping what was left) and ends the feed.
    void attach() noexcept;
    void detach() noexcept;
    bool isAttached() const noexcept { return attached_.load(std::memory_order_acquire); }
    // Reader: the oldest pass not yet taken.
    bool takePass(DisplayPass& pass) noexcept { return passes_.pop(pass); }
    // Reader: hands the pass's analyser frames to sink(left, right, n) in at most two runs.
    template <typename Sink>
    void takeSamples(int32_t frames, Sink&& sink);
    // Reader: the latest values; false when none could be read without tearing.
    bool readValues(DisplayValues& values) const noexcept { return values_.load(values); }

private:
    void merge(const DisplayPass& pass) noexcept;

    SpscRing<DisplayPass> passes_{kPassCapacity};
    SpscRing<float> left_{kSampleCapacity};
    SpscRing<float> right_{kSampleCapacity};
    SeqlockValue<DisplayValues> values_;
    std::atomic<bool> attached_{false};
    std::atomic<uint32_t> attachCount_{0};
    // Writer only: the pass that did not fit yet and the attachment it belongs to.
    DisplayPass waiting_;
    bool hasWaiting_ = false;
    bool resetPending_ = false;
    uint32_t resetAttachment_ = 0;
    uint32_t writerAttachment_ = 0;
};

template <typename Sink>
void DisplayFeed::takeSamples(int32_t frames, Sink&& sink)
{
    if (frames <= 0)
        return;
    // Both channels are written and read alike, so their runs line up; the left run is
    // freed only once the sink has had it.
    left_.read(static_cast<std::size_t>(frames), [&](const float* left, std::size_t n) {
        right_.read(n, [&](const float* right, std::size_t m) {
            sink(left, right, static_cast<int32_t>(m));
            left += m;
        });
    });
}
