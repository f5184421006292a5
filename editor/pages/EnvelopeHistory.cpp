/*
 * Collects pairs of levels into columns of peaks and hands the finished history to the drawing
 * side without locks. add and reset change the working buffers and publish them; takeLatest picks
 * up the newest snapshot. back_, middle_ and front_ start as 0, 1 and 2 and are only ever swapped,
 * so the two sides never hold the same snapshot.
 */
#include "editor/pages/EnvelopeHistory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Velmo {

namespace {

float levelOrZero(float level) noexcept
{
    return std::isnan(level) ? 0.0f : level;
}

} // namespace

CEnvelopeHistory::CEnvelopeHistory(int32_t length)
    : length_(std::max<int32_t>(length, 1)), slots_(static_cast<size_t>(length_) * 2u * 3u, 0.0f)
{
    lowPassWork_.allocate(length_);
    highPassWork_.allocate(length_);
}

void CEnvelopeHistory::setPassesPerColumn(int32_t passes) noexcept
{
    passesPerColumn_.store(std::clamp(passes, kMinPassesPerColumn, kMaxPassesPerColumn), std::memory_order_relaxed);
}

bool CEnvelopeHistory::add(float lowPass, float highPass) noexcept
{
    lowPassPeak_ = std::max(lowPassPeak_, levelOrZero(lowPass));
    highPassPeak_ = std::max(highPassPeak_, levelOrZero(highPass));
    // The test is not for equality because the setting can drop in between: at count 7, a change
    // from 15 to 3 completes the column on the next pass.
    if (++passCounter_ < passesPerColumn())
        return false;
    const size_t older = static_cast<size_t>(length_ - 1);
    float* lp = lowPassWork_.data();
    float* hp = highPassWork_.data();
    // The ranges overlap, hence memmove; with a length of 1 nothing moves and the single value is
    // replaced.
    std::memmove(lp, lp + 1, older * sizeof(float));
    std::memmove(hp, hp + 1, older * sizeof(float));
    lp[older] = lowPassPeak_;
    hp[older] = highPassPeak_;
    lowPassPeak_ = 0.0f;
    highPassPeak_ = 0.0f;
    passCounter_ = 0;
    publish();
    return true;
}

void CEnvelopeHistory::reset() noexcept
{
    lowPassWork_.clear();
    highPassWork_.clear();
    lowPassPeak_ = 0.0f;
    highPassPeak_ = 0.0f;
    passCounter_ = 0;
    publish();
}

void CEnvelopeHistory::publish() noexcept
{
    float* into = snapshot(back_);
    const size_t bytes = static_cast<size_t>(length_) * sizeof(float);
    std::memcpy(into, lowPassWork_.data(), bytes);
    std::memcpy(into + length_, highPassWork_.data(), bytes);
    // The release half of the exchange makes the copied floats visible before their index. First
    // call: middle_ goes from 1 to 0 | 4, and back_ becomes 1.
    const uint8_t previous = middle_.exchange(static_cast<uint8_t>(back_ | kFresh), std::memory_order_acq_rel);
    back_ = previous & kIndexMask;
}

bool CEnvelopeHistory::takeLatest() noexcept
{
    if ((middle_.load(std::memory_order_relaxed) & kFresh) == 0)
        return false;
    // A publish may slip in after the check; the exchange then simply takes the newer snapshot,
    // since only this side clears kFresh.
    const uint8_t previous = middle_.exchange(front_, std::memory_order_acq_rel);
    front_ = previous & kIndexMask;
    return true;
}

} // namespace Velmo
