/*
 * Tests the path on which an audio thread hands its levels, samples and current values to the
 * display, and the two lock-free containers that are tested here with it. The ring must deliver a
 * sequence complete and in order, and the sequence-locked value must be read whole or not at all.
 * The feed is used from both ends: a reader attaches, the writer asks whether anything is wanted
 * before it publishes, and the reader takes a pass and then as many samples as that pass names.
 * Most data are counted numbers, so a lost, repeated or mixed item shows up as a wrong value.
 */
#include "effect/DisplayFeed.h"
#include "effect/SeqlockValue.h"
#include "effect/SpscRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// A writer that gives way while the ring is full, as a reader that keeps up lets it.
void writeAll(SpscRing<uint32_t>& ring, uint32_t count)
{
    // Chunk lengths run from 1 to 97 and start over, and the last chunk is cut to end at the
    // count. The changing lengths move the place where a write meets the end of the ring.
    std::vector<uint32_t> chunk;
    uint32_t next = 0;
    for (uint32_t size = 1; next < count; size = size % 97 + 1) {
        chunk.clear();
        for (uint32_t i = 0; i < size && next + i < count; ++i)
            chunk.push_back(next + i);
        std::size_t done = 0;
        while (done < chunk.size()) {
            // A write may take only part of the chunk, so the rest is offered again from where it
            // stopped.
            done += ring.write(chunk.data() + done, chunk.size() - done);
            if (done < chunk.size())
                std::this_thread::yield();
        }
        next += static_cast<uint32_t>(chunk.size());
    }
}

TEST(SpscRing, ACountedSequenceArrivesWholeAcrossThreads)
{
    constexpr uint32_t kCount = 400000;
    SpscRing<uint32_t> ring(256);
    std::thread writer([&] { writeAll(ring, kCount); });
    uint32_t expected = 0;
    bool inOrder = true;
    while (expected < kCount && inOrder) {
        ring.read(53, [&](const uint32_t* items, std::size_t n) {
            // After the first mismatch the short circuit stops the counting, so the number in the
            // failure message stays near the place where the order broke.
            for (std::size_t i = 0; i < n; ++i)
                inOrder = inOrder && items[i] == expected++;
        });
    }
    writer.join();
    EXPECT_TRUE(inOrder) << "near " << expected;
    EXPECT_EQ(expected, kCount);
    EXPECT_EQ(ring.available(), 0u);
}

TEST(SpscRing, AFullRingTakesWhatFitsAndAClearDropsAll)
{
    // A requested size of 5 becomes 8, and all eight slots can be filled: ten items offered, eight
    // taken. After one pop exactly one push fits again, and after the clear the ring takes eight
    // once more.
    SpscRing<uint32_t> ring(5);
    ASSERT_EQ(ring.capacity(), 8u);
    const uint32_t items[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(ring.write(items, 10), 8u);
    EXPECT_FALSE(ring.push(8));
    uint32_t first = 99;
    ASSERT_TRUE(ring.pop(first));
    EXPECT_EQ(first, 0u);
    EXPECT_TRUE(ring.push(8));
    ring.clear();
    EXPECT_EQ(ring.available(), 0u);
    EXPECT_FALSE(ring.pop(first));
    EXPECT_EQ(ring.write(items, 10), 8u);
}

// Twelve words are too many for one atomic store, and the writer gives them all the same number,
// so a read that mixes two stores shows unequal words.
struct Stamped {
    uint32_t words[12];
};

TEST(SeqlockValue, AReaderNeverSeesATornValue)
{
    SeqlockValue<Stamped> value;
    std::atomic<bool> stop{false};
    std::atomic<bool> writing{false};
    std::thread writer([&] {
        Stamped s{};
        for (uint32_t k = 1; !stop.load(std::memory_order_relaxed); ++k) {
            std::fill(std::begin(s.words), std::end(s.words), k);
            value.store(s);
            // Tells the reader that storing has begun, so that it does not use up its attempts
            // before there is a writer to compete with. It does not order the value itself.
            writing.store(true, std::memory_order_relaxed);
            // A short gap, as between a real writer's blocks, so that reads also succeed.
            for (int gap = 0; gap < 32; ++gap)
                std::atomic_signal_fence(std::memory_order_seq_cst); // kept by the compiler
        }
    });
    uint32_t last = 0;
    int torn = 0, backwards = 0, reads = 0;
    while (!writing.load())
        std::this_thread::yield();
    // A load fails when it collides with a store, so attempts and successes are bounded
    // separately: the loop ends even if few reads get through.
    for (int attempt = 0; attempt < 2000000 && reads < 50000; ++attempt) {
        Stamped s{};
        if (!value.load(s))
            continue;
        ++reads;
        torn += std::any_of(std::begin(s.words), std::end(s.words), [&](uint32_t w) { return w != s.words[0]; });
        // The stamps only rise, so a smaller one than the last would be an old value coming back.
        // Reading the same stamp twice is allowed.
        backwards += s.words[0] < last;
        last = s.words[0];
    }
    stop.store(true);
    writer.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
}

// Gives all level fields the same number, so that one comparison can find a mixed pass. Whole
// numbers of this size are exact in a float.
DisplayPass passNumber(uint32_t k, int32_t frames)
{
    DisplayPass pass;
    pass.inputPeak[0] = pass.inputPeak[1] = static_cast<float>(k);
    pass.outputPeak[0] = pass.outputPeak[1] = static_cast<float>(k);
    pass.envelope[0] = pass.envelope[1] = static_cast<float>(k);
    pass.limiterGain = static_cast<float>(k);
    pass.frames = frames;
    return pass;
}

DisplayValues valuesNumber(uint32_t k)
{
    const auto v = static_cast<float>(k);
    return DisplayValues{{v, v}, {v, v}, v, v, v};
}

// The audio thread's side: passes of 1 to 400 frames whose samples count on from the
// last, published while the reader is at most `lead` passes behind (it keeps up).
void publishCounted(DisplayFeed& feed, uint32_t passes, const std::atomic<uint32_t>& taken, uint32_t lead)
{
    std::vector<float> left(400), right(400);
    float sample = 0.0f;
    for (uint32_t k = 0; k < passes; ++k) {
        // The reader cannot have taken more passes than were published, so the unsigned difference
        // never wraps. With a lead of 100, pass 101 waits until one has been taken.
        while (k - taken.load() > lead)
            std::this_thread::yield();
        // Lengths jump about but can be worked out again by the reader: 1, 320, 239 for the first
        // three passes. As 7919 and 400 share no factor, 400 passes in a row use each length from
        // 1 to 400 once.
        const auto frames = static_cast<int32_t>(k * 7919u % 400u + 1u);
        for (int32_t i = 0; i < frames; ++i) {
            left[i] = sample;
            right[i] = -sample;
            // 30000 passes make 75 rounds of 80200 frames, 6015000 samples in all. That is below
            // 2^24, so the float still counts in exact steps of 1.
            sample += 1.0f;
        }
        ASSERT_TRUE(feed.wanted());
        feed.publish(passNumber(k, 0), left.data(), right.data(), frames, valuesNumber(k));
    }
}

TEST(DisplayFeed, PassesSamplesAndValuesArriveWholeWhileTheReaderKeepsUp)
{
    constexpr uint32_t kPasses = 30000;
    DisplayFeed feed;
    feed.attach();
    std::atomic<uint32_t> taken{0};
    std::thread audio([&] { publishCounted(feed, kPasses, taken, 100); });

    uint32_t expected = 0;
    float sample = 0.0f;
    int wrongPasses = 0, wrongSamples = 0, tornValues = 0;
    int64_t frames = 0;
    while (expected < kPasses) {
        DisplayPass pass;
        if (feed.takePass(pass)) {
            wrongPasses += pass.inputPeak[0] != static_cast<float>(expected) || pass.limiterGain != pass.inputPeak[0]
                           || pass.envelope[1] != pass.inputPeak[0] || pass.reset != 0
                           || pass.frames != static_cast<int32_t>(expected * 7919u % 400u + 1u);
            int32_t got = 0;
            // The pass comes first because it says how many samples belong to it. They may arrive
            // in several pieces, so the pieces are summed and compared with the pass.
            feed.takeSamples(pass.frames, [&](const float* left, const float* right, int32_t n) {
                for (int32_t i = 0; i < n; ++i) {
                    wrongSamples += left[i] != sample || right[i] != -sample;
                    sample += 1.0f;
                }
                got += n;
            });
            wrongSamples += got != pass.frames;
            frames += got;
            // Reported only after the samples are out as well, so that the writer's lead counts
            // room that is really free again.
            taken.store(++expected);
        }
        DisplayValues values;
        // The values are a latest state and not a queue. They need not match the pass just taken,
        // so they are only compared with each other.
        if (feed.readValues(values)) {
            const float v = values.envelopeFrequency[0];
            tornValues += values.envelopeFrequency[1] != v || values.lfoFrequency[0] != v || values.lfoFrequency[1] != v
                          || values.ringFrequency != v || values.fmFrequency != v || values.fmMix != v;
        }
    }
    audio.join();
    EXPECT_EQ(wrongPasses, 0);
    EXPECT_EQ(wrongSamples, 0);
    EXPECT_EQ(tornValues, 0);
    EXPECT_EQ(static_cast<float>(frames), sample);
    DisplayPass extra;
    EXPECT_FALSE(feed.takePass(extra));
}

TEST(DisplayFeed, NothingIsPublishedWhileNoReaderIsAttached)
{
    DisplayFeed feed;
    EXPECT_FALSE(feed.wanted());
    feed.attach();
    EXPECT_TRUE(feed.wanted());
    feed.detach();
    EXPECT_FALSE(feed.wanted());
}

// At 192 kHz the display timer's 15 ms are 2880 frames; the rings hold far more.
TEST(DisplayFeed, HoldsOverATenthOfASecondAt192kHz)
{
    // A tenth of a second at 192 kHz is 19200 frames. With blocks of 20 frames that makes 960
    // passes, which the second limit covers.
    EXPECT_GE(DisplayFeed::kSampleCapacity, 19200u);
    EXPECT_GE(DisplayFeed::kPassCapacity, 1000u);
}

TEST(DisplayFeed, PassesThatDoNotFitAreMergedWithTheirPeaksKept)
{
    DisplayFeed feed;
    feed.attach();
    const std::vector<float> silence(8, 0.0f);
    const uint32_t overflow = DisplayFeed::kPassCapacity + 50;
    for (uint32_t k = 0; k < overflow; ++k) {
        ASSERT_TRUE(feed.wanted());
        // The 999 lies among the 50 passes that come after the ring is full, while the others stay
        // below 100. It can therefore reach the reader only by being merged.
        DisplayPass pass = passNumber(k == DisplayFeed::kPassCapacity + 20 ? 999 : k % 100, 0);
        feed.publish(pass, silence.data(), silence.data(), 8, valuesNumber(k));
    }
    DisplayPass pass;
    uint32_t count = 0;
    while (feed.takePass(pass))
        ++count;
    EXPECT_EQ(count, DisplayFeed::kPassCapacity);
    // The next pass that fits carries the highest peak of those that did not, and the
    // latest of the rest.
    ASSERT_TRUE(feed.wanted());
    // Room is free again, so this pass gets through with what was held back: peaks max(999, 3) =
    // 999, envelope and limiter gain its own 3.
    feed.publish(passNumber(3, 0), silence.data(), silence.data(), 8, valuesNumber(0));
    ASSERT_TRUE(feed.takePass(pass));
    EXPECT_EQ(pass.inputPeak[0], 999.0f);
    EXPECT_EQ(pass.outputPeak[1], 999.0f);
    EXPECT_EQ(pass.envelope[0], 3.0f);
    EXPECT_EQ(pass.limiterGain, 3.0f);
    EXPECT_FALSE(feed.takePass(pass));
}

TEST(DisplayFeed, AttachingDropsWhatWasLeftAndAResetReachesOnlyTheViewsItWasFor)
{
    DisplayFeed feed;
    const float samples[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    feed.attach();
    ASSERT_TRUE(feed.wanted());
    feed.publish(passNumber(1, 0), samples, samples, 4, valuesNumber(1));
    feed.detach();
    // Asked for while no views were there: the next views start fresh anyway.
    feed.requestReset();
    feed.attach();
    ASSERT_TRUE(feed.wanted());
    // Starts at the third sample, so the reader must get 3 and 4. Samples left from the first pass
    // would show up as 1 and 2 before them.
    feed.publish(passNumber(2, 0), samples + 2, samples + 2, 2, valuesNumber(2));
    feed.requestReset();
    ASSERT_TRUE(feed.wanted());
    feed.publish(passNumber(3, 0), samples, samples, 1, valuesNumber(3));

    DisplayPass pass;
    ASSERT_TRUE(feed.takePass(pass));
    EXPECT_EQ(pass.inputPeak[0], 2.0f);
    EXPECT_EQ(pass.reset, 0);
    std::vector<float> got;
    feed.takeSamples(pass.frames, [&](const float* left, const float*, int32_t n) { got.insert(got.end(), left, left + n); });
    EXPECT_EQ(got, (std::vector<float>{3.0f, 4.0f}));
    ASSERT_TRUE(feed.takePass(pass));
    EXPECT_EQ(pass.inputPeak[0], 3.0f);
    // The request came after pass 2 was published, so the mark is on pass 3, the first one
    // published after it.
    EXPECT_EQ(pass.reset, 1);
    EXPECT_EQ(pass.frames, 1);
}

} // namespace
