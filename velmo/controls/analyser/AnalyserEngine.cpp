/*
 * Turns a stream of audio samples into decibel levels per frequency bin, with a smoothed curve and
 * a held peak curve for display. addSamples gathers blocks and hands a full one over through a
 * locked buffer and an atomic flag; processPending fetches it, windows and transforms it and fills
 * latest_. smooth then moves shown_ towards latest_, and updatePeaks derives peak_ from shown_, so
 * they belong in that order. Both sides of the hand-over only try the lock, so neither waits for
 * the other. The curves have no lock of their own.
 */
#include "velmo/controls/analyser/AnalyserEngine.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

namespace Velmo {
namespace {

// Pairs with the 1.02f in the pow calls below; the two have to change together, or positions and
// frequencies no longer match.
constexpr float kLogStep = 0.01980261f; // ln 1.02
constexpr float kDbPerNeper = 8.685889638065037f;
constexpr float kLevelOffsetDb = 40.0f;
constexpr float kCeilingDb = 100.0f;
constexpr float kResetShownDb = -200.0f;
constexpr float kFallFactor = 0.1f;
constexpr float kPeakFallFactor = 0.05f;
constexpr float kAntiDenormal = 1e-24f;
constexpr uint8_t kPeakHold = 10;
constexpr uint8_t kCapturedHold = 100;
// Both the gathering buffer and the shared one have this length and take whole blocks, so kSize
// must not exceed it.
constexpr int kBufferFrames = 4096;

std::vector<float> buildWindow()
{
    std::vector<float> window(CAnalyserEngine::kSize);
    const float step = 1.0f / static_cast<float>(CAnalyserEngine::kSize - 1);
    for (int i = 0; i < CAnalyserEngine::kSize; ++i) {
        const float c = std::cos(6.2831855f * static_cast<float>(i) * step);
        // A Blackman window written with a single cosine, cos 2x being 2c² − 1. At c = 1 the
        // weight is 0, at c = −1 it is 0.16 + 0.5 + 0.34 = 1.
        window[static_cast<std::size_t>(i)] = (0.16f * c - 0.5f) * c + 0.34f;
    }
    return window;
}

// Half a cosine wave, so that a curve drawn between two bins has no corners at them: a quarter of
// the way gives 0.146, halfway 0.5. The table ends just short of 1, where the next bin takes over.
std::vector<float> buildInterpolation()
{
    std::vector<float> table(CAnalyserEngine::kInterpolationSteps);
    for (int j = 0; j < CAnalyserEngine::kInterpolationSteps; ++j)
        table[static_cast<std::size_t>(j)] =
            static_cast<float>((1.0 - std::cos(M_PI * j / CAnalyserEngine::kInterpolationSteps)) * 0.5);
    return table;
}

struct SharedTables {
    std::once_flag once;
    std::vector<float> window;
    std::vector<float> interpolation;
};

SharedTables& sharedTables()
{
    static SharedTables tables;
    std::call_once(tables.once, [] {
        tables.window = buildWindow();
        tables.interpolation = buildInterpolation();
    });
    return tables;
}

} // namespace

// The logarithm to base 1.02 of a tenth of the frequency: 10 gives 0 and 20 gives about 35. The
// frequency must be above 0.
float frequencyScale(float frequency) noexcept
{
    return std::log(0.1f * frequency) / kLogStep;
}

const float* CAnalyserEngine::windowTable() noexcept
{
    return sharedTables().window.data();
}

const float* CAnalyserEngine::interpolationTable() noexcept
{
    return sharedTables().interpolation.data();
}

CAnalyserEngine::CAnalyserEngine(float minimumFrequency, float maximumFrequency)
    : minimumFrequency_(minimumFrequency),
      maximumFrequency_(maximumFrequency),
      accumulation_(kBufferFrames),
      fft_(kSize),
      work_(kSize),
      magnitudes_(kSize),
      latest_(kSize),
      shown_(kSize),
      peak_(kSize),
      hold_(kSize)
{
    if (!input_.allocate(kBufferFrames, 1))
        throw std::bad_alloc();
    // Building the tables here keeps their allocation out of the noexcept methods that read them
    // later.
    sharedTables();
    reset();
}

bool CAnalyserEngine::addSamples(const float* left, const float* right, int count) noexcept
{
    if (!left)
        return false;
    bool handedOver = false;
    while (count > 0) {
        // Takes no more than the block still lacks. A long call goes round again and can complete
        // several blocks; a short one leaves its samples for the next call.
        const int n = std::min(count, kSize - fillPosition_);
        float* block = accumulation_.data() + fillPosition_;
        if (right) {
            for (int i = 0; i < n; ++i)
                block[i] = (left[i] + right[i]) * 0.5f;
            right += n;
        } else {
            std::copy(left, left + n, block);
        }
        left += n;
        count -= n;
        fillPosition_ += n;
        if (fillPosition_ < kSize)
            break;
        // If the lock is taken the block is dropped and gathering goes on. A block that was handed
        // over but not yet fetched is overwritten by the newer one.
        if (input_.tryLock()) {
            const float* source = accumulation_.data();
            input_.copyIn(&source, 1, kSize);
            newBlock_.store(true, std::memory_order_release);
            input_.unlock();
            handedOver = true;
        }
        // No overlap: the hop is the whole block, so nothing of it is kept.
        fillPosition_ = kSize - kHop;
        if (fillPosition_ > 0)
            std::copy(accumulation_.begin() + kHop, accumulation_.begin() + kSize, accumulation_.begin());
    }
    return handedOver;
}

bool CAnalyserEngine::processPending() noexcept
{
    if (!newBlock_.load(std::memory_order_acquire) || !input_.tryLock())
        return false;
    const float* window = windowTable();
    const float* samples = input_.channel(0);
    for (int i = 0; i < kSize; ++i) {
        // A non-finite sample would spread over every bin; it counts as silence.
        const float sample = std::isfinite(samples[i]) ? samples[i] : 0.0f;
        work_[static_cast<std::size_t>(i)] = {window[i] * sample, 0.0f};
    }
    // Cleared while the lock is still held: after the unlock a new block could already have set
    // the flag, and clearing it then would lose that block. The transform below works on work_, so
    // addSamples is shut out only during the copy.
    newBlock_.store(false, std::memory_order_relaxed);
    input_.unlock();

    fft_.forward(work_.data());
    CFft::magnitude(work_.data(), magnitudes_.data(), kSize);
    for (int i = 0; i < kSize; ++i) {
        // Magnitude 1 gives 40 dB, 0.1 gives 20, and 1000 just reaches the ceiling of 100.
        const float db = std::log(magnitudes_[static_cast<std::size_t>(i)]) * kDbPerNeper + kLevelOffsetDb;
        // A zero magnitude gives −inf, which the floor takes.
        latest_[static_cast<std::size_t>(i)] = std::max(kFloorDb, std::min(kCeilingDb, db));
    }
    return true;
}

// A rise is taken over at once, while a fall covers a tenth of the gap per call: from 60 towards
// 20 come 56, then 52.4. The speed of the fall therefore depends on how often this is called.
void CAnalyserEngine::smooth() noexcept
{
    for (int i = 0; i < kSize; ++i) {
        const float v = std::max(kFloorDb, latest_[static_cast<std::size_t>(i)]);
        float& shown = shown_[static_cast<std::size_t>(i)];
        if (v > shown)
            shown = v;
        else
            shown = shown + kAntiDenormal + (v - shown) * kFallFactor;
    }
}

void CAnalyserEngine::updatePeaks() noexcept
{
    bool rose = false;
    for (int i = 0; i < peakBinCount_; ++i) {
        if (shown_[static_cast<std::size_t>(i)] > peak_[static_cast<std::size_t>(i)]) {
            peak_[static_cast<std::size_t>(i)] = shown_[static_cast<std::size_t>(i)];
            rose = true;
        }
    }
    // A separate loop, because one rising bin renews the hold of them all and rose must be final
    // first. The rising call itself uses up one count, leaving 9; nine quiet calls bring that to
    // 0, and the tenth starts the fall, a twentieth of the gap per call.
    for (int i = 0; i < peakBinCount_; ++i) {
        auto& hold = hold_[static_cast<std::size_t>(i)];
        if (rose)
            hold = kPeakHold;
        if (hold > 0) {
            --hold;
        } else {
            float& peak = peak_[static_cast<std::size_t>(i)];
            peak = peak + kAntiDenormal + (shown_[static_cast<std::size_t>(i)] - peak) * kPeakFallFactor;
        }
    }
}

void CAnalyserEngine::capturePeaks() noexcept
{
    std::copy(shown_.begin(), shown_.end(), peak_.begin());
    std::fill(hold_.begin(), hold_.end(), kCapturedHold);
}

// Clears the curves only; a partly gathered block and one waiting to be fetched are kept.
void CAnalyserEngine::reset() noexcept
{
    std::fill(shown_.begin(), shown_.end(), kResetShownDb);
    std::fill(peak_.begin(), peak_.end(), kResetShownDb);
    std::fill(hold_.begin(), hold_.end(), 0);
    std::fill(latest_.begin(), latest_.end(), kFloorDb);
}

// Equal distances multiply the frequency by equal factors: from 20 to 20000 over a width of 300, x
// = 150 gives 20 × √1000, about 632. The negated test also catches a width that is not a number.
float CAnalyserEngine::frequencyAtPosition(float x, float width) const noexcept
{
    if (!(width > 0.0f))
        return minimumFrequency_;
    const float span = frequencyScale(maximumFrequency_) - frequencyScale(minimumFrequency_);
    return minimumFrequency_ * std::pow(1.02f, span / width * x);
}

float CAnalyserEngine::levelAtColumn(const float* levels, int count, int x, int width) const noexcept
{
    if (width <= 0 || sampleRate_ <= 0.0f)
        return kFloorDb;
    const float binWidth = sampleRate_ / static_cast<float>(kSize);
    const float k = (frequencyScale(maximumFrequency_) - frequencyScale(minimumFrequency_)) / static_cast<float>(width);
    const float f = std::pow(1.02f, static_cast<float>(x) * k) * minimumFrequency_;
    const float fb = f / binWidth;
    // Written as a negated range so that a NaN fails it too, before the conversion to int.
    if (!(fb >= 0.0f && fb < static_cast<float>(count)))
        return kFloorDb;
    const int i = static_cast<int>(fb);
    const float lower = levels[i];
    const float upper = i + 1 < count ? levels[i + 1] : lower;
    // A position of 10.25 blends bins 10 and 11 with the weight 0.146, so levels of 20 and 30 give
    // about 21.5. The remainder keeps the index inside the table, and the last bin blends with
    // itself.
    const int j = static_cast<int>((fb - static_cast<float>(i)) * kInterpolationSteps) % kInterpolationSteps;
    return lower + (upper - lower) * interpolationTable()[j];
}

} // namespace Velmo
