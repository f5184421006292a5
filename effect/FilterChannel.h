#pragma once

#include "effect/BiquadCascade.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

// One filter: a Butterworth design applied twice (A then B, a Linkwitz-Riley low-pass),
// or, when complementary, the all-pass of the same poles (C) minus that low-pass, all in
// double precision so the difference keeps falling deep into the stop band. Designs are
// cached per warped, quantised cut-off. Each cascade holds a left and a right state:
// processStereo runs both channels of one design, process() a mono signal.
class FilterChannel {
public:
    static constexpr int32_t kCacheEntries = 2800;
    static constexpr int32_t kMaxOrder = 8;
    // Sections of one Butterworth design of the highest order.
    static constexpr int32_t kDesignSections = (kMaxOrder + 1) / 2;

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

    // Mono: the left states. In place is allowed.
    void process(const float* in, float* out, int32_t n) noexcept;
    // Both channels together. In place is allowed.
    void processStereo(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                       int32_t n) noexcept;

    double frequency() const noexcept { return frequency_; }
    int32_t order() const noexcept { return order_; }
    int32_t slopeDb() const noexcept { return 12 * order_; }
    bool complementary() const noexcept { return complementary_ != 0; }
    bool notch() const noexcept { return notch_ != 0; }
    bool subtracts() const noexcept { return complementary_ == 1 && notch_ == 0; }
    const BiquadCascade& cascadeA() const noexcept { return cascadeA_; }
    const BiquadCascade& cascadeB() const noexcept { return cascadeB_; }
    const BiquadCascade& cascadeC() const noexcept { return cascadeC_; }

    // Cache slot of a cut-off: denser at low frequencies (26 at 10 Hz, 2755 at 22 kHz).
    static int32_t cacheIndex(double hz) noexcept;

private:
    struct CacheEntry;
    struct FreeCache {
        void operator()(CacheEntry* entries) const noexcept { std::free(entries); }
    };

    void redesign() noexcept;
    void designInto(CacheEntry& entry) noexcept;
    void makeAllPass() noexcept;

    // Zeroed pages from the system: an entry becomes resident only when first designed.
    std::unique_ptr<CacheEntry, FreeCache> designCache_;
    uint32_t cacheGeneration_ = 1;
    BiquadCascade cascadeA_{kDesignSections};
    BiquadCascade cascadeB_{kDesignSections};
    BiquadCascade cascadeC_{BiquadCascade::kMaxSections};
    double sampleRate_ = 44100.0;
    double frequency_ = 1000.0;
    int32_t order_ = 2;
    int32_t maxOrder_ = kMaxOrder;
    int32_t complementary_ = 0;
    int32_t notch_ = 0;
};
