#pragma once

#include <cstdint>

namespace DSP {

// Low-frequency oscillator: one sample per tick from one of eight waveforms, free running
// in Hz or locked to the host tempo by a note value. Each waveform has its own tick and its
// own rate, restart and phase-offset updates, chosen when the waveform changes.
class CLFO {
public:
    enum Waveform : int {
        kSine = 0,
        kTriangle = 1,
        kSaw = 2,
        kSineOctave = 3,
        kHalfRectifiedSine = 4,
        kRandomStep = 5,
        kRandomSmooth = 6,
        kSquare = 7,
    };

    CLFO() noexcept = default;

    // Ignored when equal to the current waveform; otherwise restarts at the phase offset.
    // Values outside 0..7 select silence.
    void setWaveform(int waveform) noexcept;
    int getWaveform() const noexcept { return waveform_; }

    double tick() noexcept { return routines_->tick(*this); }
    // Moves on by `ticks` without producing them and answers the sum of the values they
    // would have given: the phase that many ticks reach (the sine and sine-plus-octave
    // waveforms turn once by the whole angle and sum in closed form, the others tick).
    double advance(int ticks) noexcept;

    // Non-finite rates are ignored; negative rates run as 0 Hz.
    void setRate(double hz) noexcept;
    double getRate() const noexcept { return rate_; }
    // 0 runs free; 1..24 lock the rate to a note value at the current tempo.
    void setSyncNote(int note) noexcept;
    int getSyncNote() const noexcept { return syncNote_; }
    void setTempo(double bpm) noexcept;
    // Ignored unless above 0 and finite; restarts the waveform.
    void setSampleRate(double sampleRate) noexcept;
    double getSampleRate() const noexcept { return sampleRate_; }

    void retrigger() noexcept;
    // Retriggers only while synced.
    void resync() noexcept;
    // In cycles; non-finite values are ignored.
    void setPhaseOffset(double cycles) noexcept;
    double getPhaseOffset() const noexcept { return phaseOffset_; }

    // Hz for a sync note at a tempo; 1 Hz for notes outside 1..24.
    static double tempoSyncRate(int note, double bpm) noexcept;

private:
    // A unit phasor rotated once per tick, with a prepared value for a pending phase jump.
    struct Phasor {
        double x = 0.0;
        double y = -1.0;
        double cosStep = 1.0;
        double sinStep = 0.0;
        double lastOffset = 0.0;
        double preparedX = 0.0;
        double preparedY = -1.0;
        // The turn of several steps at once, for advance().
        double stepRadians = 0.0;
        int manySteps = 0;
        double cosMany = 1.0;
        double sinMany = 0.0;
        // Sum of the x values of the next manySteps steps, as a factor on (x, y).
        double sumRe = 0.0;
        double sumIm = 0.0;

        void setStep(double radians) noexcept;
        // Turns by `steps` steps; answers the sum of the x values those steps give.
        double turnBy(int steps) noexcept;
        void restart() noexcept;
        // Prepares a jump by `cycles` from the pending value (or the current one).
        bool prepareShift(double cycles, bool pending) noexcept;
        void takePrepared() noexcept;
        double advance() noexcept;
    };

    struct Routines {
        double (*tick)(CLFO&) noexcept;
        void (*updateRate)(CLFO&) noexcept;
        void (*restart)(CLFO&) noexcept;
        void (*updatePhaseOffset)(CLFO&) noexcept;
    };

    static const Routines kSilence;
    static const Routines kRoutines[8];

    static double tickSilence(CLFO&) noexcept { return 0.0; }
    static void noUpdate(CLFO&) noexcept {}

    static double tickSine(CLFO& lfo) noexcept;
    static void rateSine(CLFO& lfo) noexcept;
    static void restartSine(CLFO& lfo) noexcept;
    static void phaseSine(CLFO& lfo) noexcept;

    static double tickTriangle(CLFO& lfo) noexcept;
    static void rateFourSteps(CLFO& lfo) noexcept;
    static void restartTriangle(CLFO& lfo) noexcept;
    static void phaseTriangle(CLFO& lfo) noexcept;

    static double tickSaw(CLFO& lfo) noexcept;
    static void rateSaw(CLFO& lfo) noexcept;
    static void restartSaw(CLFO& lfo) noexcept;
    static void phaseSaw(CLFO& lfo) noexcept;

    static double tickSineOctave(CLFO& lfo) noexcept;
    static double tickHalfRectifiedSine(CLFO& lfo) noexcept;
    static void rateTwoPhasors(CLFO& lfo) noexcept;
    static void restartTwoPhasors(CLFO& lfo) noexcept;
    static void phaseTwoPhasors(CLFO& lfo) noexcept;

    static double tickRandomStep(CLFO& lfo) noexcept;
    static double tickRandomSmooth(CLFO& lfo) noexcept;
    static void restartRandom(CLFO& lfo) noexcept;

    static double tickSquare(CLFO& lfo) noexcept;
    static void rateSquare(CLFO& lfo) noexcept;
    static void restartSquare(CLFO& lfo) noexcept;
    static void phaseSquare(CLFO& lfo) noexcept;

    double increment() const noexcept;
    bool advanceRandomPhase() noexcept;
    double drawRandom() noexcept;
    bool takePendingJump() noexcept;
    void applyRate() noexcept { routines_->updateRate(*this); }
    void restartAtOffset() noexcept;

    double sampleRate_ = 44100.0;
    double rate_ = 10.0;
    int syncNote_ = 0;
    double tempo_ = 120.0;
    double phaseOffset_ = 0.0;
    bool phaseJumpPending_ = false;

    Phasor phasor1_;
    Phasor phasor2_;

    double position_ = 0.0;
    double direction_ = 1.0;
    double step_ = 0.0;
    double cyclePhase_ = 0.0;
    double preparedPosition_ = 0.0;
    double preparedDirection_ = 1.0;
    double preparedCyclePhase_ = 0.0;

    double phase_ = 0.0;
    double lastPhase_ = 0.0;
    double preparedPhase_ = 0.0;

    double randomValue_ = 0.0;
    double randomJump_ = 0.0;

    float squarePhase_ = 0.0f;
    float squareStep_ = 0.0f;

    int waveform_ = -1;
    const Routines* routines_ = &kSilence;
    double (*syncRateFunction_)(int, double) noexcept = &CLFO::tempoSyncRate;
    std::uint32_t randomState_ = 0xcac6701fu;
    std::uint32_t randomMultiplier_ = 0x2e687b5bu;
};

} // namespace DSP
