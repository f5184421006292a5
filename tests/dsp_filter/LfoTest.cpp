/*
 * Ticks the low-frequency oscillator and compares its output with closed formulas, or with a twin
 * set up the same way. The first tick already lies one phase step past the start, so tick n stands
 * for phase n * rate / sampleRate. Comparing twins relies on new oscillators starting in the same
 * state, random waveforms included. The closing tests check that skipping ticks in one call
 * matches taking them singly.
 */
#include "dsp/LFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using DSP::CLFO;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

CLFO makeLfo(int waveform, double rate, double sampleRate = 1000.0)
{
    CLFO lfo;
    lfo.setSampleRate(sampleRate);
    lfo.setRate(rate);
    lfo.setWaveform(waveform);
    return lfo;
}

// Takes the oscillator by reference, so successive calls continue where the last one stopped.
std::vector<double> run(CLFO& lfo, int ticks)
{
    std::vector<double> out(static_cast<std::size_t>(ticks));
    for (double& x : out)
        x = lfo.tick();
    return out;
}

TEST(Lfo, SyncRatesAtOneHundredTwentyBeatsPerMinute)
{
    // Beats per cycle for notes 1..8; 9..16 last two thirds of that, 17..24 three halves.
    const double beats[] = {16.0, 12.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25};
    for (int note = 1; note <= 24; ++note) {
        // At 120 bpm two beats pass per second. Note 14 has index 13 % 8 = 5, one beat, and as a
        // number from 9 to 16 lasts two thirds of it, so the rate is 2 / (2 / 3) = 3 Hz.
        const double cycleBeats = beats[(note - 1) % 8] * (note > 16 ? 1.5 : note > 8 ? 2.0 / 3.0 : 1.0);
        EXPECT_NEAR(CLFO::tempoSyncRate(note, 120.0), 2.0 / cycleBeats, 1e-7 * 2.0 / cycleBeats) << "note " << note;
    }
    // The value for note 22 differs from 4/3 by about 4e-8, which is why the loop above allows a
    // relative error of 1e-7. Notes outside 1 to 24 fall back to 1 Hz.
    const struct {
        int note;
        double hz;
    } named[] = {{6, 2.0}, {8, 8.0}, {14, 3.0}, {22, 1.3333333730697632}, {25, 1.0}, {0, 1.0}, {-4, 1.0}};
    for (const auto& c : named)
        EXPECT_DOUBLE_EQ(CLFO::tempoSyncRate(c.note, 120.0), c.hz) << "note " << c.note;
}

TEST(Lfo, SyncedCycleLastsTheNoteValue)
{
    // At 4800 ticks per second and 120 bpm one beat is 2400 ticks.
    const struct {
        int note;
        int ticksPerCycle;
    } cases[] = {{4, 9600}, {6, 2400}, {8, 600}, {14, 1600}, {16, 400}, {21, 7200}};
    for (const auto& c : cases) {
        CLFO lfo;
        lfo.setSampleRate(4800.0);
        lfo.setTempo(120.0);
        lfo.setSyncNote(c.note);
        lfo.setWaveform(CLFO::kSaw);
        double previous = lfo.tick();
        int wrapAt = 0;
        // The saw falls within a cycle, so the first rise marks the wrap. A full cycle after tick
        // 1 is tick ticksPerCycle + 1, give or take one for rounding. If no wrap is found, wrapAt
        // stays 0 and the check fails.
        for (int n = 2; n <= 20000 && wrapAt == 0; ++n) {
            const double x = lfo.tick();
            if (x > previous)
                wrapAt = n;
            previous = x;
        }
        EXPECT_NEAR(wrapAt, c.ticksPerCycle + 1, 1) << "note " << c.note;
    }
}

TEST(Lfo, RateWhileSyncedHoldsUntilTheNextSyncChange)
{
    CLFO lfo;
    lfo.setSyncNote(6);
    EXPECT_DOUBLE_EQ(lfo.getRate(), 2.0);
    lfo.setRate(5.0);
    EXPECT_DOUBLE_EQ(lfo.getRate(), 5.0);
    // A tempo change recomputes the rate from the note and discards the 5 Hz set by hand: one beat
    // per cycle at 60 bpm is 1 Hz.
    lfo.setTempo(60.0);
    EXPECT_DOUBLE_EQ(lfo.getRate(), 1.0);
    lfo.setRate(7.0);
    lfo.setSyncNote(8);
    EXPECT_DOUBLE_EQ(lfo.getRate(), 4.0);
    // Note 0 ends syncing but keeps the last rate, so the new tempo no longer has an effect.
    lfo.setSyncNote(0);
    lfo.setTempo(240.0);
    EXPECT_DOUBLE_EQ(lfo.getRate(), 4.0);
}

TEST(Lfo, WaveformsStartFromTheirClosedForms)
{
    const double rate = 3.0;
    const double inc = rate / 1000.0;
    const double w = kTwoPi * inc;
    const struct {
        int waveform;
        double (*expected)(int n, double inc, double w);
    } cases[] = {
        {CLFO::kSine, [](int n, double, double w) { return std::sin(n * w); }},
        {CLFO::kTriangle,
         [](int n, double inc, double) {
             const double p = std::fmod(n * inc, 1.0);
             return p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
         }},
        {CLFO::kSaw, [](int n, double inc, double) { return 1.0 - 2.0 * std::fmod(n * inc, 1.0); }},
        {CLFO::kSineOctave, [](int n, double, double w) { return 0.5 * (std::sin(n * w) + std::sin(2.0 * n * w)); }},
        {CLFO::kHalfRectifiedSine,
         [](int n, double, double w) {
             // The negative half is turned upwards at half height: a sine of -1 gives 0.5.
             const double s = std::sin(n * w);
             return s >= 0.0 ? s : -0.5 * s;
         }},
        {CLFO::kSquare, [](int n, double inc, double) { return std::fmod(n * inc, 1.0) < 0.5 ? 1.0 : -1.0; }},
    };
    for (const auto& c : cases) {
        CLFO lfo = makeLfo(c.waveform, rate);
        for (int n = 1; n <= 900; ++n) {
            const double x = lfo.tick();
            if (c.waveform == CLFO::kSquare && std::fabs(std::fmod(n * inc, 0.5)) < 1e-4)
                continue; // single-precision phase may land on either side of an edge
            ASSERT_NEAR(x, c.expected(n, inc, w), 1e-9) << "waveform " << c.waveform << " tick " << n;
        }
    }
}

TEST(Lfo, NewOrUnknownWaveformIsSilent)
{
    CLFO fresh;
    EXPECT_EQ(fresh.tick(), 0.0);
    CLFO unknown = makeLfo(9, 5.0);
    for (double x : run(unknown, 50))
        EXPECT_EQ(x, 0.0);
}

TEST(Lfo, SettingTheSameWaveformDoesNotRestart)
{
    CLFO lfo = makeLfo(CLFO::kSine, 5.0);
    CLFO reference = makeLfo(CLFO::kSine, 5.0);
    run(lfo, 37);
    run(reference, 37);
    // Both have run 37 ticks, so a restart here would put this one out of step with its twin.
    lfo.setWaveform(CLFO::kSine);
    EXPECT_EQ(run(lfo, 20), run(reference, 20));
}

TEST(Lfo, FirstRandomValueComesFromTheDefaultState)
{
    // One step per tick: the first tick draws.
    CLFO lfo = makeLfo(CLFO::kRandomStep, 1.0, 4.0);
    // Pins the default random state: a change to the seed or the generator changes this number and
    // the ramp expected in the next test.
    EXPECT_DOUBLE_EQ(lfo.tick(), 0.244375);
    for (double x : run(lfo, 1000)) {
        EXPECT_GE(x, -1.0);
        EXPECT_LT(x, 1.0);
    }
}

TEST(Lfo, SmoothRandomRampsFromTheOldValueToTheNew)
{
    CLFO lfo = makeLfo(CLFO::kRandomSmooth, 1.0, 16.0);
    const std::vector<double> out = run(lfo, 8);
    const double v = 0.244375;
    // The smooth form holds 0 for four ticks, then climbs in four equal steps and reaches the
    // drawn value on the eighth.
    const double expected[] = {0.0, 0.0, 0.0, 0.0, 0.25 * v, 0.5 * v, 0.75 * v, v};
    for (int n = 0; n < 8; ++n)
        EXPECT_NEAR(out[n], expected[n], 1e-12) << n;
}

TEST(Lfo, RandomWaveformsIgnorePhaseOffsets)
{
    for (int waveform : {CLFO::kRandomStep, CLFO::kRandomSmooth}) {
        CLFO shifted = makeLfo(waveform, 50.0);
        CLFO plain = makeLfo(waveform, 50.0);
        for (double offset : {0.25, 0.5, 0.9}) {
            shifted.setPhaseOffset(offset);
            // Exact equality also shows that setting an offset uses up no random draw.
            EXPECT_EQ(run(shifted, 40), run(plain, 40));
        }
    }
}

TEST(Lfo, PhaseOffsetsOnARunningSineRotateItWithUnitAmplitude)
{
    const double w = kTwoPi * 7.0 / 1000.0;
    CLFO lfo = makeLfo(CLFO::kSine, 7.0);
    int n = 0;
    for (double offset : {0.1, 0.35, -0.2, 0.2, 1.75, 0.0, 0.5}) {
        for (int i = 0; i < 53; ++i) {
            ++n;
            // The offset is absolute and does not add up: going from 0.1 to 0.35 turns the sine by
            // a quarter cycle. The count n runs on across changes, so a change must not restart
            // the wave.
            ASSERT_NEAR(lfo.tick(), std::sin(n * w + kTwoPi * lfo.getPhaseOffset()), 1e-9) << "tick " << n;
        }
        lfo.setPhaseOffset(offset);
    }
}

TEST(Lfo, ManyPhaseOffsetsLeaveTheSineAtFullAmplitude)
{
    CLFO lfo = makeLfo(CLFO::kSine, 10.0);
    for (int i = 0; i < 20000; ++i) {
        lfo.setPhaseOffset(0.37 * i);
        run(lfo, 3);
    }
    // 100 ticks at 10 Hz make one full cycle. Samples are 0.01 cycle apart, so the highest is at
    // least cos(0.01 * pi) = 0.9995, within the tolerance if the many rotations did not alter the
    // amplitude.
    double peak = 0.0;
    for (double x : run(lfo, 100))
        peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 1.0, 1e-3);
}

TEST(Lfo, RestartStartsAtTheCurrentPhaseOffset)
{
    const double w = kTwoPi * 5.0 / 1000.0;
    CLFO lfo = makeLfo(CLFO::kSine, 5.0);
    lfo.setPhaseOffset(0.25);
    run(lfo, 77);
    lfo.retrigger();
    // One step past the offset, as for any first tick. The resync below must leave the phase alone
    // because no sync note is set, so the next value is step two.
    EXPECT_NEAR(lfo.tick(), std::sin(w + kTwoPi * 0.25), 1e-12);

    lfo.resync(); // free running: no restart
    EXPECT_NEAR(lfo.tick(), std::sin(2.0 * w + kTwoPi * 0.25), 1e-12);
}

TEST(Lfo, PhaseOffsetsJumpTheTriangleSawAndSquare)
{
    const double inc = 2.0 / 1000.0;
    const struct {
        int waveform;
        double offset;
        double firstTick;
    } cases[] = {
        {CLFO::kTriangle, 0.25, 1.0 - 4.0 * inc},
        {CLFO::kTriangle, 0.5, -4.0 * inc},
        {CLFO::kTriangle, 0.8, 4.0 * 0.05 - 1.0 + 4.0 * inc},
        {CLFO::kSaw, 0.5, 1.0 - 2.0 * (0.5 + inc)},
        {CLFO::kSaw, 1.25, 1.0 - 2.0 * (0.25 + inc)},
        {CLFO::kSquare, 0.5, -1.0},
        {CLFO::kSquare, 1.2, 1.0},
    };
    for (const auto& c : cases) {
        CLFO lfo = makeLfo(c.waveform, 2.0);
        // These waveforms jump to the offset itself and forget the phase run so far, unlike the
        // sine: after 123 ticks the next value is still offset plus one step. Whole cycles drop
        // out, so 1.25 acts as 0.25.
        run(lfo, 123);
        lfo.setPhaseOffset(c.offset);
        EXPECT_NEAR(lfo.tick(), c.firstTick, 1e-6) << "waveform " << c.waveform << " offset " << c.offset;
    }
}

TEST(Lfo, RefusedSettingsKeepItRunning)
{
    CLFO lfo = makeLfo(CLFO::kSine, 5.0);
    CLFO reference = makeLfo(CLFO::kSine, 5.0);
    lfo.setRate(std::numeric_limits<double>::quiet_NaN());
    lfo.setSampleRate(0.0);
    lfo.setSampleRate(-1.0);
    lfo.setSampleRate(std::numeric_limits<double>::infinity());
    lfo.setTempo(std::numeric_limits<double>::quiet_NaN());
    lfo.setPhaseOffset(std::numeric_limits<double>::infinity());
    // A refused value must not disturb the phase either, hence the exact match with an untouched
    // twin.
    EXPECT_EQ(run(lfo, 300), run(reference, 300));
}

TEST(Lfo, NegativeRatesStandStillInsteadOfRunningAway)
{
    // Relies on the waveform constants being consecutive from kSine to kSquare.
    for (int waveform = CLFO::kSine; waveform <= CLFO::kSquare; ++waveform) {
        CLFO lfo = makeLfo(waveform, -50.0);
        for (double x : run(lfo, 2000)) {
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_LE(std::fabs(x), 1.0);
        }
    }
}

} // namespace

namespace {

// Skipping ticks reaches the phase the ticks would have reached and sums their values.
TEST(Lfo, AdvanceMatchesTheTicksItStandsFor)
{
    for (int waveform = CLFO::kSine; waveform <= CLFO::kSquare; ++waveform) {
        CLFO ticked = makeLfo(waveform, 3.7, 44100.0);
        CLFO skipped = makeLfo(waveform, 3.7, 44100.0);
        ticked.setPhaseOffset(0.3);
        skipped.setPhaseOffset(0.3);
        const bool closedForm = waveform == CLFO::kSine || waveform == CLFO::kSineOctave;
        // The two sine forms may differ by rounding; for the other waveforms the tolerance is 0,
        // so the sum from advance must equal the added ticks exactly.
        const double tolerance = closedForm ? 1e-9 : 0.0;
        // The blocks run one after another on the same pair, so a phase error left by one shows up
        // in the next.
        for (int block : {88, 88, 1, 255, 88, 4096}) {
            double sum = 0.0;
            for (int i = 0; i < block; ++i)
                sum += ticked.tick();
            EXPECT_NEAR(skipped.advance(block), sum, tolerance * block) << "waveform " << waveform;
        }
        for (int i = 0; i < 100; ++i)
            ASSERT_NEAR(skipped.tick(), ticked.tick(), tolerance) << "waveform " << waveform << " tick " << i;
    }
}

TEST(Lfo, AdvanceTakesAPendingPhaseJumpFirst)
{
    CLFO ticked = makeLfo(CLFO::kSine, 2.0, 1000.0);
    CLFO skipped = makeLfo(CLFO::kSine, 2.0, 1000.0);
    for (CLFO* lfo : {&ticked, &skipped}) {
        run(*lfo, 37);
        lfo->setPhaseOffset(0.25);
    }
    // The offset was set while running and no tick has followed yet, so advance has to apply the
    // jump before it skips, just as the first of these ten ticks does.
    run(ticked, 10);
    skipped.advance(10);
    EXPECT_NEAR(skipped.tick(), ticked.tick(), 1e-12);
    EXPECT_EQ(skipped.advance(0), 0.0);
}

} // namespace
