#pragma once

#include "effect/BiquadCascade.h"

#include <cstdint>
#include <memory>

// One filter of one channel: a Butterworth design applied twice (A then B, a
// Linkwitz-Riley low-pass), or, when complementary, the all-pass of the same poles (C)
// minus that low-pass. Designs are cached per warped, quantised cut-off.
class FilterChannel {
public:
    static constexpr int32_t kCacheEntries = 2800;
    static constexpr int32_t kMaxOrder = 8;

    FilterChannel();
    ~FilterChannel();
    FilterChannel(const FilterChannel&) = delete;
    FilterChannel& operator=(const FilterChannel&) = delete;

    void setFrequency(double hz) noexcept;
    void setSlope(int32_t dbPerOctave) noexcept;
    void setComplementary(bool on) noexcept;
    void setNotch(bool on) noexcept { notch_ = on ? 1 : 0; }
    void setSampleRate(double rate) noexcept;
    void clearStates() noexcept;
    // Forgets every cached design at once (no pass over the cache).
    void clearFilterCache() noexcept;

    void process(const float* in, float* out, int32_t n) noexcept;

    double frequency() const noexcept { return frequency_; }
    int32_t order() const noexcept { return order_; }
    int32_t slopeDb() const noexcept { return 12 * order_; }
    bool complementary() const noexcept { return complementary_ != 0; }
    bool notch() const noexcept { return notch_ != 0; }
    const BiquadCascade& cascadeA() const noexcept { return cascadeA_; }
    const BiquadCascade& cascadeB() const noexcept { return cascadeB_; }
    const BiquadCascade& cascadeC() const noexcept { return cascadeC_; }

    // Cache slot of a cut-off: denser at low frequencies (26 at 10 Hz, 2755 at 22 kHz).
    static int32_t cacheIndex(double hz) noexcept;

private:
    struct CacheEntry;

    void redesign() noexcept;
    void designInto(CacheEntry& entry) noexcept;
    void makeAllPass() noexcept;

    std::unique_ptr<CacheEntry[]> designCache_;
    uint32_t cacheGeneration_ = 1;
    BiquadCascade cascadeA_{4};
    BiquadCascade cascadeB_{4};
    BiquadCascade cascadeC_{12};
    double sampleRate_ = 44100.0;
    double frequency_ = 1000.0;
    int32_t order_ = 2;
    int32_t maxOrder_ = kMaxOrder;
    int32_t complementary_ = 0;
    int32_t notch_ = 0;
};
