/*
 * Filters audio through a chain of second-order sections and can run several such chains as one.
 * Coefficients exist twice: in plain arrays that a designer writes, and in packed sections that
 * the processing reads, so written values are heard only after commitCoefficients(). States
 * persist between blocks and are cleared only on request.
 */
#include "effect/BiquadCascade.h"

#include <algorithm>
#include <cmath>

// A capacity of 0 becomes 1 and 20 becomes 12. The count starts at 0, so the chain is empty until
// setCount() or a copy.
BiquadCascade::BiquadCascade(int32_t capacity) noexcept
    : capacity_(std::clamp(capacity, int32_t{1}, kMaxSections))
{
    resetSections();
}

// A count out of range is ignored and the old one stays. States are not cleared, so sections that
// rejoin continue from their old ones.
void BiquadCascade::setCount(int32_t n) noexcept
{
    if (n >= 0 && n <= capacity_)
        count_ = n;
}

void BiquadCascade::copyCoefficients(const BiquadCascade& other) noexcept
{
    // Only the count can fail to fit; the arrays have the same size whatever the capacity.
    if (other.count_ <= capacity_)
        count_ = other.count_;
    a1_ = other.a1_;
    a2_ = other.a2_;
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    sections_ = other.sections_;
    changed_ = true;
}

void BiquadCascade::copySingleCoefficients(const BiquadCascade& other) noexcept
{
    copyCoefficients(other);
    // Only the packed sections are rounded. The arrays keep full precision, so sameCoefficients()
    // still matches the source, but a later commitCoefficients() would bring the unrounded values
    // back.
    const auto single = [](double v) noexcept { return static_cast<double>(static_cast<float>(v)); };
    for (DSP::SectionCoefficients& c : sections_)
        c = {single(c.b0), single(c.b1), single(c.b2), single(c.a1), single(c.a2)};
    singleStates_ = true;
}

bool BiquadCascade::sameCoefficients(const BiquadCascade& other) const noexcept
{
    // Compares all slots, including those beyond the count.
    return count_ == other.count_ && a1_ == other.a1_ && a2_ == other.a2_ && b0_ == other.b0_ && b1_ == other.b1_ &&
           b2_ == other.b2_;
}

bool BiquadCascade::polesWithin(double radius) const noexcept
{
    for (int32_t k = 0; k < count_; ++k) {
        // The roots of z^2 + a1 z + a2.
        const double a1 = sections_[k].a1;
        const double a2 = sections_[k].a2;
        const double discriminant = a1 * a1 - 4.0 * a2;
        // Complex poles: a1 = -1.8, a2 = 0.9 gives -0.36, so the radius is sqrt(0.9), about 0.949.
        // Real poles: -1.5 and 0.56 give 0.01, so the larger is 0.5 * (1.5 + 0.1) = 0.8.
        const double largest =
            discriminant < 0.0 ? std::sqrt(a2) : 0.5 * (std::fabs(a1) + std::sqrt(discriminant));
        // Negated so that a NaN coefficient fails the test.
        if (!(largest < radius))
            return false;
    }
    return true;
}

void BiquadCascade::clearStates() noexcept
{
    states_.fill(DSP::StereoSectionState{});
}

void BiquadCascade::resetSections() noexcept
{
    // A b0 of 1 passes the input on; all zeros would silence it.
    b0_.fill(1.0);
    b1_.fill(0.0);
    b2_.fill(0.0);
    a1_.fill(0.0);
    a2_.fill(0.0);
    commitCoefficients();
    clearStates();
}

void BiquadCascade::commitCoefficients() noexcept
{
    // Packs every slot, so raising the count later finds current sections.
    for (int32_t k = 0; k < kMaxSections; ++k)
        sections_[k] = {b0_[k], b1_[k], b2_[k], a1_[k], a2_[k]};
    changed_ = true;
}

double BiquadCascade::process(double x) noexcept
{
    return DSP::processChainLane(chain(), 0, x);
}

void BiquadCascade::processStereo(double* frames, int32_t n) noexcept
{
    if (singleStates_)
        DSP::processStereoPairSingleStates(chain(), DSP::StereoChain{}, frames, n);
    else
        DSP::processStereoChain(chain(), frames, n);
}

void BiquadCascade::processStereo(float* left, float* right, int32_t n) noexcept
{
    BiquadCascade* self = this;
    processCascadesStereo(&self, 1, left, right, n);
}

namespace {
constexpr int32_t kLongestJoinedChain = 16;
}

void processCascadesStereo(BiquadCascade* const* cascades, int32_t links, float* left, float* right,
                           int32_t n) noexcept
{
    if (links < 1)
        return;
    // The cascades run as one chain, so their sections overlap in one loop; the states
    // go back to their cascades afterwards.
    DSP::SectionCoefficients sections[kLongestJoinedChain];
    DSP::StereoSectionState states[kLongestJoinedChain];
    int32_t total = 0;
    for (int32_t k = 0; k < links; ++k)
        total += cascades[k]->count();
    // Single-precision cascades hand on a single-precision signal, so they are not joined.
    bool joined = total <= kLongestJoinedChain;
    // Two chains of 12 and 4 sections just fit the local arrays; 12 and 12 do not and run one
    // after the other.
    for (int32_t k = 0; k < links; ++k)
        joined = joined && !cascades[k]->singleStates();
    if (joined) {
        int32_t at = 0;
        for (int32_t k = 0; k < links; ++k) {
            const DSP::StereoChain c = cascades[k]->chain();
            std::copy(c.sections, c.sections + c.count, sections + at);
            std::copy(c.states, c.states + c.count, states + at);
            at += c.count;
        }
    }
    const DSP::StereoChain chain{sections, states, total};
    alignas(16) double frames[2 * DSP::kSectionChunkFrames];
    for (int32_t done = 0; done < n; done += DSP::kSectionChunkFrames) {
        const int32_t m = std::min(n - done, DSP::kSectionChunkFrames);
        DSP::interleave(left + done, right + done, frames, m);
        if (links == 2 && cascades[0]->singleStates() && cascades[1]->singleStates()) {
            DSP::processStereoPairSingleStates(cascades[0]->chain(), cascades[1]->chain(), frames, m);
        } else if (joined) {
            DSP::processStereoChain(chain, frames, m);
        } else {
            // Each cascade picks its own precision here and updates its states in place, so
            // nothing is copied back.
            for (int32_t k = 0; k < links; ++k)
                cascades[k]->processStereo(frames, m);
        }
        DSP::deinterleave(frames, left + done, right + done, m);
    }
    if (joined) {
        int32_t at = 0;
        for (int32_t k = 0; k < links; ++k) {
            const DSP::StereoChain c = cascades[k]->chain();
            std::copy(states + at, states + at + c.count, c.states);
            at += c.count;
        }
    }
}
