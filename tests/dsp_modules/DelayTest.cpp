/*
 * Pins down the delay classes: note lengths, mono and stereo delays, the vibrato's swept delay and
 * the resizable delay-line buffers. The delays are measured from outside, by impulses, ramps and
 * held values, and by the lengths they report. Settings that are NaN, infinite or out of range are
 * fed in as well, and the object must stay usable. The vibrato tests compare its block path with
 * its per-sample path, and one storms it with settings from a second thread while audio runs.
 */
#include "dsp/FXDelayLine.h"
#include "dsp/MonoDelay.h"
#include "dsp/StereoDelay.h"
#include "dsp/TempoSync.h"
#include "dsp/Vibrato.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

using DSP::DELAY::CSimpleMonoDelay;
using DSP::DELAY::CSimpleStereoDelay;
using DSP::FX::CVibrato;

// Index of the first non-zero output for an impulse at sample 0.
int impulseArrival(CSimpleMonoDelay& delay, int frames)
{
    for (int i = 0; i < frames; ++i) {
        if (delay.processSampleDelay(i == 0 ? 1.0f : 0.0f) != 0.0f)
            return i;
    }
    // Nothing came out within the given frames. No test expects a delay of -1, so this fails the
    // caller's comparison.
    return -1;
}

TEST(TempoSyncLength, GivesNoteLengthsInSamples)
{
    struct Case {
        float bpm;
        int code;
        float sampleRate;
        int length;
    };
    // At 120 bpm and 44100 Hz a beat is 22050 samples: code 5 gives one beat, code 3 four and code
    // 1 sixteen. Code 11 is a 64th of a beat, 344.53, cut to 344. The unknown code 99 gives the
    // same as code 3, and a tempo that is zero, negative or NaN gives length 0.
    for (const Case c : {Case{120, 3, 44100, 88200}, Case{120, 5, 44100, 22050}, Case{120, 1, 44100, 352800},
                         Case{120, 2, 48000, 192000}, Case{120, 11, 44100, 344}, Case{120, 99, 44100, 88200},
                         Case{90, 6, 44100, 14700}, Case{0, 3, 44100, 0}, Case{-120, 3, 44100, 0},
                         Case{std::numeric_limits<float>::quiet_NaN(), 3, 44100, 0}}) {
        EXPECT_EQ(DSP::tempoSyncLength(c.bpm, c.code, c.sampleRate), c.length) << c.bpm << " bpm, code " << c.code;
    }
}

TEST(MonoDelay, DelaysByItsLengthInSamples)
{
    struct Case {
        int length, arrival;
    };
    // Length 0 must pass the impulse straight through in the same call.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 7}, Case{441, 441}}) {
        CSimpleMonoDelay delay;
        delay.setDelaySamples(c.length);
        EXPECT_EQ(delay.getDelaySamples(), c.length);
        EXPECT_EQ(impulseArrival(delay, 1000), c.arrival) << c.length;
    }
}

TEST(MonoDelay, MillisecondsAddOneSampleAndTheStereoDelayDoesNot)
{
    CSimpleMonoDelay mono;
    mono.setDelayMs(10.0f);
    // 10 ms at 44100 Hz is 441 samples, and the mono delay adds one.
    EXPECT_EQ(mono.getDelaySamples(), 442);
    EXPECT_EQ(mono.getDelayMs(), 10);
    CSimpleStereoDelay stereo;
    stereo.setDelayMs(10.0f);
    EXPECT_EQ(stereo.getDelaySamples(), 441);
}

TEST(MonoDelay, RateChangesComeBackToTheSameLength)
{
    CSimpleMonoDelay fromMs;
    fromMs.setDelayMs(10.0f);
    CSimpleMonoDelay fromSamples;
    fromSamples.setDelaySamples(221);
    struct Step {
        float rate;
        int fromMs, fromSamples;
    };
    // 221 samples become 240.5 at 48000 Hz, rounded to 241, and 481 at 96000 Hz. Doubling the
    // rounded 241 would give 482, so rounding must not build up from one rate to the next. Rate 0
    // leaves the lengths as they were.
    for (const Step s : {Step{48000, 481, 241}, Step{96000, 961, 481}, Step{0, 961, 481}, Step{44100, 442, 221}}) {
        fromMs.setSampleRate(s.rate);
        fromSamples.setSampleRate(s.rate);
        EXPECT_EQ(fromMs.getDelaySamples(), s.fromMs) << s.rate;
        EXPECT_EQ(fromSamples.getDelaySamples(), s.fromSamples) << s.rate;
    }
    EXPECT_EQ(impulseArrival(fromSamples, 1000), 221);
}

TEST(MonoDelay, ShrinkingKeepsStaleSamplesAndGrowingStartsSilent)
{
    CSimpleMonoDelay delay;
    delay.setDelaySamples(8);
    for (int i = 0; i < 16; ++i)
        delay.processSampleDelay(1.0f);
    // Shrinking keeps the buffer of 8 and its contents, so the next output is still one of the old
    // ones.
    delay.setDelaySamples(4);
    EXPECT_EQ(delay.capacity(), 8);
    EXPECT_EQ(delay.processSampleDelay(0.0f), 1.0f);

    // 16 exceeds the capacity. The grown buffer must hold none of the old ones: 16 zeros come out,
    // then the first 0.5.
    delay.setDelaySamples(16);
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(delay.processSampleDelay(0.5f), 0.0f);
    EXPECT_EQ(delay.processSampleDelay(0.0f), 0.5f);
}

TEST(MonoDelay, RefusesUnusableSettingsAndStaysUsable)
{
    CSimpleMonoDelay delay;
    delay.setDelaySamples(5);
    // These four calls are refused and leave the length at 5 and the rate at 44100, whereas the
    // negative sample count further down is clamped to 0.
    delay.setDelayMs(std::numeric_limits<float>::quiet_NaN());
    delay.setDelayMs(-3.0f);
    delay.setSampleRate(std::numeric_limits<float>::infinity());
    delay.setSampleRate(-44100.0f);
    EXPECT_EQ(delay.getDelaySamples(), 5);
    EXPECT_EQ(delay.getSampleRate(), 44100.0f);
    delay.setDelaySamples(-9);
    EXPECT_EQ(delay.getDelaySamples(), 0);
    std::vector<float> block = {0.25f, 0.5f};
    delay.processBlockInPlace(block.data(), 2);
    EXPECT_EQ(block[1], 0.5f);
    delay.setSampleRate(0.0f);
    EXPECT_EQ(delay.getDelayMs(), 0);
}

TEST(StereoDelay, DelaysBothChannelsInPlace)
{
    CSimpleStereoDelay delay;
    delay.setDelaySamples(3);
    std::vector<float> left = {1, 2, 3, 4, 5, 6};
    std::vector<float> right = {-1, -2, -3, -4, -5, -6};
    for (std::size_t i = 0; i < left.size(); ++i)
        delay.processSampleStereoInPlace(&left[i], &right[i]);
    EXPECT_EQ(left, (std::vector<float>{0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(right, (std::vector<float>{0, 0, 0, -1, -2, -3}));
    // Without the reset the next left output would be 4, the input from three frames back.
    delay.reset();
    float l = 9.0f;
    float r = 9.0f;
    delay.processSampleStereoInPlace(&l, &r);
    EXPECT_EQ(l, 0.0f);
}

std::unique_ptr<CVibrato> vibrato(float depth, float sampleRate = 44100.0f)
{
    auto v = std::make_unique<CVibrato>();
    // The rate is set before the depth because the depth becomes an excursion in samples at the
    // rate then in force, and a later rate change does not rescale it.
    v->setSampleRate(sampleRate);
    v->setParameter(CVibrato::kDepth, depth);
    return v;
}

TEST(Vibrato, DepthZeroIsAOneSampleDelay)
{
    auto v = vibrato(0.0f);
    float previous = 0.0f;
    // 70000 frames take the 4096-sample ring through its wrap 17 times.
    for (int i = 0; i < 70000; ++i) {
        const float input = std::sin(0.01f * static_cast<float>(i));
        float left = 0.0f;
        float right = 0.0f;
        v->process(input, -input, &left, &right);
        ASSERT_EQ(left, previous) << i;
        ASSERT_EQ(right, -previous) << i;
        previous = input;
    }
}

TEST(Vibrato, ExcursionFollowsTheSquaredDepthUpTo50Ms)
{
    struct Case {
        float depth, sampleRate, excursion;
    };
    // The target is 0.025 * rate * depth squared: 1102.5 at full depth and 44100 Hz. Depth 0.5
    // gives 275.625, lowered to the half sample 275.5. Depth 2 counts as 1, and extreme rates stop
    // at 65526.
    for (const Case c : {Case{1.0f, 44100, 1102.5f}, Case{0.5f, 44100, 275.5f}, Case{0.0f, 44100, 0.0f},
                         Case{2.0f, 48000, 1200.0f}, Case{1.0f, 5e6f, 65526.0f},
                         Case{1.0f, 1e30f, 65526.0f}}) {
        EXPECT_EQ(vibrato(c.depth, c.sampleRate)->excursionTarget(), c.excursion) << c.depth;
    }
}

TEST(Vibrato, SweptDelayStaysWithinTwiceTheExcursionAndInsideTheRing)
{
    struct Case {
        float sampleRate, limit;
    };
    for (const Case c : {Case{44100, 2 * 1102.5f}, Case{5e6f, 65535.0f}}) {
        auto v = vibrato(1.0f, c.sampleRate);
        v->setParameter(CVibrato::kRate, 50.0f);
        float largest = 0.0f;
        for (int i = 0; i < 200000; ++i) {
            float left = 0.0f;
            float right = 0.0f;
            v->process(1.0f, 1.0f, &left, &right);
            ASSERT_TRUE(std::isfinite(left));
            largest = std::fmax(largest, v->delay());
        }
        EXPECT_LE(largest, c.limit) << c.sampleRate;
        // The lower bound proves that the sweep really moved; a delay stuck near zero would
        // satisfy the upper one.
        EXPECT_GT(largest, 0.5f * c.limit) << c.sampleRate;
    }
}

TEST(FXDelayLine, LengthsMakeTwoFloatsPerSampleAndStretchPerChannel)
{
    CFXDelayLine line;
    line.setLengthA(4.0f);
    ASSERT_EQ(line.sizeA(), 8);
    EXPECT_TRUE(line.changed());
    // Clears the flag, so that the check after the next resize sees that resize and not the first.
    line.acknowledgeChange();
    for (int frame = 0; frame < 4; ++frame) {
        line.bufferA()[2 * frame] = static_cast<float>(frame);
        line.bufferA()[2 * frame + 1] = -static_cast<float>(frame);
    }
    line.setLengthA(8.0f);
    ASSERT_EQ(line.sizeA(), 16);
    EXPECT_TRUE(line.changed());
    // Stretching 4 frames to 8 reads the old buffer at half steps and interpolates: frame 1 sits
    // at 0.5 and frame 5 at 2.5. Frame 7 would sit at 3.5, past the last old frame, and repeats
    // its value 3.
    const std::vector<float> expected = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3};
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_EQ(line.bufferA()[2 * frame], expected[static_cast<std::size_t>(frame)]) << frame;
        EXPECT_EQ(line.bufferA()[2 * frame + 1], -expected[static_cast<std::size_t>(frame)]) << frame;
    }
    // From 8 frames to 2 the step is 4, so frame 1 takes old frame 4, which holds 2.
    line.setLengthA(2.0f);
    EXPECT_EQ(line.bufferA()[2], 2.0f);
    EXPECT_EQ(line.bufferA()[3], -2.0f);
}

TEST(FXDelayLine, ShortLengthsFreeAndBadOnesAreIgnored)
{
    CFXDelayLine line;
    line.setLengthB(3.0f);
    line.setLengthB(std::numeric_limits<float>::quiet_NaN());
    line.setLengthB(std::numeric_limits<float>::infinity());
    EXPECT_EQ(line.sizeB(), 6);
    line.setSampleRate(48000.0f);
    EXPECT_EQ(line.sizeB(), 6);
    line.bufferB()[0] = 1.0f;
    line.clear();
    EXPECT_EQ(line.bufferB()[0], 0.0f);
    // A length below one sample releases the buffer, so callers must expect a null pointer. The
    // next usable length starts again from silence.
    line.setLengthB(0.5f);
    EXPECT_EQ(line.bufferB(), nullptr);
    EXPECT_EQ(line.sizeB(), 0);
    line.setLengthB(2.0f);
    EXPECT_EQ(line.sizeB(), 4);
    EXPECT_EQ(line.bufferB()[0], 0.0f);
}

} // namespace

namespace {

// The block path at depth 0 is a copy through the rings once the sweep has settled: the
// same samples as the per-sample path, also across the rings' wrap and after the depth
// comes back.
TEST(Vibrato, SettledBlockAtDepthZeroIsTheSampleByteForByte)
{
    auto bySample = vibrato(0.3f);
    auto byBlock = vibrato(0.3f);
    std::vector<float> l(300), r(300), sl(300), sr(300);
    unsigned seed = 1;
    int settledBlocks = 0;
    for (int block = 0; block < 900; ++block) {
        // Blocks 100 to 799 run at depth 0, which gives the sweep time to settle and the copy path
        // time to be used before the depth returns.
        const float depth = block < 100 ? 0.3f : block < 800 ? 0.0f : 0.5f;
        for (CVibrato* v : {bySample.get(), byBlock.get()})
            v->setParameter(CVibrato::kDepth, depth);
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1664525u + 1013904223u;
            l[i] = sl[i] = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            // The right channel is a scaled, inverted left, so swapped channels would show.
            r[i] = sr[i] = -0.5f * l[i];
        }
        for (int i = 0; i < 300; ++i)
            bySample->process(sl[i], sr[i], &sl[i], &sr[i]);
        // Asked before the block is processed, so it tells the state in which the block starts.
        settledBlocks += byBlock->isSettledAtZeroDepth() ? 1 : 0;
        byBlock->processBlock(l.data(), r.data(), 300);
        if (block < 800) {
            ASSERT_EQ(l, sl) << "block " << block;
            ASSERT_EQ(r, sr) << "block " << block;
        } else {
            for (int i = 0; i < 300; ++i)
                ASSERT_NEAR(l[i], sl[i], 1e-4f) << "block " << block << " frame " << i;
        }
    }
    // Without this count the comparison could pass although the settled path was hardly taken.
    EXPECT_GT(settledBlocks, 500);
}

TEST(Vibrato, RingsHoldTheLongestDelayOfTheRate)
{
    struct Case {
        float sampleRate;
        int ring;
    };
    // The ring must hold twice the largest excursion: 2205 samples at 44100 Hz need 4096, and 9600
    // at 192000 Hz need 16384.
    for (const Case c : {Case{44100.0f, 4096}, Case{48000.0f, 4096}, Case{96000.0f, 8192}, Case{192000.0f, 16384}}) {
        CVibrato v;
        v.setSampleRate(c.sampleRate);
        EXPECT_EQ(v.ringSize(), c.ring) << c.sampleRate;
    }
    // A depth set at a high rate keeps its excursion when the rate falls, and its room.
    CVibrato v;
    v.setSampleRate(192000.0f);
    v.setParameter(CVibrato::kDepth, 1.0f);
    v.setSampleRate(44100.0f);
    // 4800 is the full excursion at 192000 Hz, 0.025 * 192000.
    EXPECT_GE(v.ringSize(), 2 * 4800 + 1);
}

// Settings from another thread are published whole: however the writes interleave with
// the audio, once they rest the sweep is the one a calm instance gives.
TEST(Vibrato, SettingsFromAnotherThreadNeverTearTheSweep)
{
    auto stormed = vibrato(1.0f);
    std::atomic<bool> done{false};
    std::thread setter([&] {
        unsigned seed = 7;
        while (!done.load()) {
            seed = seed * 1664525u + 1013904223u;
            // The rates written run from 0.5 to 41.45 and the phase offsets from 0 to just under
            // 1.
            stormed->setParameter(CVibrato::kRate, 0.5f + static_cast<float>(seed >> 20) / 100.0f);
            stormed->setParameter(CVibrato::kPhaseOffset, static_cast<float>(seed >> 24) / 256.0f);
        }
    });
    std::vector<float> l(64, 0.0f), r(64, 0.0f);
    for (int block = 0; block < 20000; ++block)
        stormed->processBlock(l.data(), r.data(), 64);
    done.store(true);
    // Joining before the measurement ensures that no late write can change the settings swing()
    // makes.
    setter.join();

    auto calm = vibrato(1.0f);
    const auto swing = [&](CVibrato& v) {
        v.setParameter(CVibrato::kRate, 5.0f);
        v.setParameter(CVibrato::kPhaseOffset, 0.0f);
        // 256000 frames, nearly six seconds, let the sweep settle on the new settings before it is
        // measured.
        for (int block = 0; block < 4000; ++block)
            v.processBlock(l.data(), r.data(), 64);
        float low = 1e30f, high = -1e30f;
        for (int i = 0; i < 44100; ++i) {
            float a = 0.0f, b = 0.0f;
            v.process(0.0f, 0.0f, &a, &b);
            low = std::min(low, v.delay());
            high = std::max(high, v.delay());
        }
        // The width of the sweep is compared and not its position, since the two instances have
        // run for different times and may stand at different phases.
        return high - low;
    };
    const float expected = swing(*calm);
    // Rules out two motionless sweeps that agree; full depth allows up to 2205 samples.
    EXPECT_GT(expected, 1500.0f);
    EXPECT_NEAR(swing(*stormed), expected, expected * 1e-3f);
}

} // namespace
