/*
 * Designs and runs a low-pass or its complement for one cut-off, slope and sample rate. Setters
 * that change the design end in redesign(), which fills cascade A from the cache or a new design,
 * copies it to B and C, and turns C into an all-pass. Processing sends the signal through A then B
 * and, when subtracting, takes that result from C's output. Cache slots depend on the cut-off
 * alone, so a change of slope, complementary mode or sample rate must clear the cache before
 * redesigning.
 */
#include "effect/FilterChannel.h"

#include "dsp/ClampFinite.h"
#include "dsp/FilterDesigner.h"
#include "dsp/Warp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

// An entry is valid while its generation matches the channel's: clearing the cache is one
// increment instead of a pass over it, which keeps it cheap on the audio thread.
struct FilterChannel::CacheEntry {
    // Zero marks a slot never designed, which is how calloc delivers it; the channel's own
    // generation starts at 1.
    uint32_t generation;
    double a1[kDesignSections];
    double a2[kDesignSections];
    double b0[kDesignSections];
    double b1[kDesignSections];
    double b2[kDesignSections];
};

namespace {
constexpr double kLowestFrequency = 10.0;
constexpr double kHighestFrequency = 22000.0;
constexpr int32_t kButterworth = 1;
constexpr int32_t kLowPass = 1;
constexpr int32_t kHighPass = 2;
constexpr int32_t kLowPassSections = 2 * FilterChannel::kDesignSections;
} // namespace

FilterChannel::FilterChannel()
    : designCache_(static_cast<CacheEntry*>(std::calloc(kCacheEntries, sizeof(CacheEntry))))
{
    if (!designCache_)
        throw std::bad_alloc();
    // Gives the cascades coefficients for the default settings before any setter is called.
    redesign();
}

FilterChannel::~FilterChannel() = default;

int32_t FilterChannel::cacheIndex(double hz) noexcept
{
    // The divisor is fixed whatever the sample rate, so 11025 Hz gives x = 0.5 at every rate.
    const double x = std::clamp(hz / 22050.0, 0.0, 1.0);
    const auto k = static_cast<int32_t>(DSP::warp(x, -20.0) * 2756.0);
    return std::clamp(k, int32_t{0}, kCacheEntries - 1);
}

void FilterChannel::setFrequency(double hz) noexcept
{
    // NaN falls to the lowest cut-off.
    frequency_ = DSP::clampFinite(std::floor(hz), kLowestFrequency, kHighestFrequency);
    redesign();
}

void FilterChannel::setSlope(int32_t dbPerOctave) noexcept
{
    // Each Butterworth order gives 6 dB per octave and the design runs twice, hence 12: 48 gives
    // order 4. A result outside 1 to maxOrder_, such as 9 from 108, keeps the previous order.
    const int32_t o = dbPerOctave / 12;
    if (o >= 1 && o <= maxOrder_)
        order_ = o;
    clearFilterCache();
    redesign();
}

void FilterChannel::setComplementary(bool on) noexcept
{
    complementary_ = on ? 1 : 0;
    clearFilterCache();
    redesign();
}

void FilterChannel::setSampleRate(double rate) noexcept
{
    // Written as a negation so that NaN is refused along with zero and negative rates. An
    // unchanged rate keeps the cached designs.
    if (!(rate > 0.0) || rate == sampleRate_)
        return;
    sampleRate_ = rate;
    clearFilterCache();
    redesign();
}

void FilterChannel::clearStates() noexcept
{
    // All three restart together, because the subtraction only cancels when C and the A-B chain
    // have filtered the same input.
    for (BiquadCascade* c : {&cascadeA_, &cascadeB_, &cascadeC_}) {
        c->clearStates();
        c->markCoefficientsChanged();
    }
}

void FilterChannel::clearFilterCache() noexcept
{
    // After the counter wraps to 0, old stamps could match new generations and untouched slots
    // would look valid, so every stamp is wiped and counting resumes at 1.
    if (++cacheGeneration_ == 0) {
        for (int32_t i = 0; i < kCacheEntries; ++i)
            designCache_.get()[i].generation = 0;
        cacheGeneration_ = 1;
    }
}

void FilterChannel::designInto(CacheEntry& entry) noexcept
{
    DSP::FilterDesigner designer;
    designer.setSampleRate(sampleRate_);
    designer.setFamily(kButterworth);
    designer.setOrder(order_);
    designer.setFrequency(frequency_);
    // With both flags set, subtracts() is false and the high-pass is run directly.
    designer.setFilterType(complementary_ && notch_ ? kHighPass : kLowPass);
    // An odd order needs one first-order section: order 5 gives 3 sections, order 8 gives 4.
    cascadeA_.setCount((order_ + 1) / 2);
    designer.design(cascadeA_.b0(), cascadeA_.b1(), cascadeA_.b2(), cascadeA_.a1(), cascadeA_.a2());
    std::memcpy(entry.a1, cascadeA_.a1(), sizeof entry.a1);
    std::memcpy(entry.a2, cascadeA_.a2(), sizeof entry.a2);
    std::memcpy(entry.b0, cascadeA_.b0(), sizeof entry.b0);
    std::memcpy(entry.b1, cascadeA_.b1(), sizeof entry.b1);
    std::memcpy(entry.b2, cascadeA_.b2(), sizeof entry.b2);
    entry.generation = cacheGeneration_;
}

void FilterChannel::redesign() noexcept
{
    CacheEntry& entry = designCache_.get()[cacheIndex(frequency_)];
    if (entry.generation == cacheGeneration_) {
        // The section count still fits on a hit, since setSlope clears the cache and so forces a
        // new design. Cut-offs that share a slot share the design made first.
        const size_t bytes = sizeof(double) * static_cast<size_t>(cascadeA_.count());
        std::memcpy(cascadeA_.a1(), entry.a1, bytes);
        std::memcpy(cascadeA_.a2(), entry.a2, bytes);
        std::memcpy(cascadeA_.b0(), entry.b0, bytes);
        std::memcpy(cascadeA_.b1(), entry.b1, bytes);
        std::memcpy(cascadeA_.b2(), entry.b2, bytes);
    } else {
        designInto(entry);
    }
    cascadeA_.commitCoefficients();
    cascadeB_.copyCoefficients(cascadeA_);
    cascadeC_.copyCoefficients(cascadeA_);
    // Comes last, as it reads the poles C has just received from A.
    makeAllPass();
}

void FilterChannel::makeAllPass() noexcept
{
    BiquadCascade& c = cascadeC_;
    for (int32_t k = 0; k < c.count(); ++k) {
        const double a1 = c.a1()[k];
        const double a2 = c.a2()[k];
        double b0, b1, b2;
        // Reversing the denominator gives an all-pass numerator. In a first-order section the
        // reversal covers two terms only: a1 = -0.5 gives b0 = -0.5, b1 = 1, b2 = 0.
        if (a2 == 0.0) {
            b0 = a1;
            b1 = 1.0;
            b2 = 0.0;
        } else {
            b0 = a2;
            b1 = a1;
            b2 = 1.0;
        }
        // Unity gain at 0 Hz.
        const double sum = b0 + b1 + b2;
        // For those numbers the scale is 0.5 / 0.5 = 1. A zero sum skips the division.
        const double scale = sum != 0.0 ? std::fabs(1.0 + a1 + a2) / std::fabs(sum) : 1.0;
        c.b0()[k] = b0 * scale;
        c.b1()[k] = b1 * scale;
        c.b2()[k] = b2 * scale;
    }
    c.commitCoefficients();
}

void FilterChannel::process(const float* in, float* out, int32_t n) noexcept
{
    const bool subtract = subtracts();
    for (int32_t i = 0; i < n; ++i) {
        const double x = in[i];
        const double lowPass = cascadeB_.process(cascadeA_.process(x));
        out[i] = static_cast<float>(subtract ? cascadeC_.process(x) - lowPass : lowPass);
    }
}

void FilterChannel::processStereo(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                  int32_t n) noexcept
{
    // A and B run as one chain of twice the sections, beside C when subtracting.
    DSP::SectionCoefficients sections[kLowPassSections];
    DSP::StereoSectionState states[kLowPassSections];
    const DSP::StereoChain a = cascadeA_.chain();
    const DSP::StereoChain b = cascadeB_.chain();
    // The arrays hold 8 sections, enough for two designs of 4, the most that order 8 needs.
    std::copy(a.sections, a.sections + a.count, sections);
    std::copy(b.sections, b.sections + b.count, sections + a.count);
    std::copy(a.states, a.states + a.count, states);
    std::copy(b.states, b.states + b.count, states + a.count);
    const DSP::StereoChain lowPass{sections, states, a.count + b.count};
    const DSP::StereoChain allPass = cascadeC_.chain();
    const bool subtract = subtracts();

    alignas(16) double frames[2 * DSP::kSectionChunkFrames];
    for (int32_t done = 0; done < n; done += DSP::kSectionChunkFrames) {
        const int32_t m = std::min(n - done, DSP::kSectionChunkFrames);
        // The chunk is copied out before its output is written, which is what allows in-place use.
        DSP::interleave(inLeft + done, inRight + done, frames, m);
        if (subtract)
            DSP::processStereoComplement(lowPass, allPass, frames, m);
        else
            DSP::processStereoChain(lowPass, frames, m);
        DSP::deinterleave(frames, outLeft + done, outRight + done, m);
    }
    // The chain ran on copies, so the states go back to A and B; otherwise the next block would
    // start from old filter memory.
    std::copy(states, states + a.count, a.states);
    std::copy(states + a.count, states + a.count + b.count, b.states);
}
