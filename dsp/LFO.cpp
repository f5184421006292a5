/*
 * Produces one control value per tick through a table of four routines picked by the waveform, so
 * no waveform test runs per sample. Setters store a value and let the current waveform's routine
 * turn it into step or phase state. Several waveforms share the same step and phase fields in
 * different units, so a waveform change must recompute the rate as well as restart. For the sine,
 * triangle and saw kinds a changed phase offset is prepared aside and marked pending, and the next
 * movement takes it first. The square writes its phase at once, and the random waveforms ignore
 * the offset.
 */
#include "dsp/LFO.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DSP {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A dotted note lasts half as long again, so its rate is two thirds (in single precision,
// as the host's note tables store it); a triplet's rate is three halves.
constexpr double kDottedFactor = 0.6666666865348816;
constexpr double kTripletFactor = 1.5;

// Rounding down keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75.
double fraction(double x) noexcept
{
    return x - std::floor(x);
}

// Whole cycles off until p <= 1, without looping on huge values.
double reduceToCycle(double p) noexcept
{
    // A whole number ends at 1, not 0: 2.0 gives 2.0 - ceil(1.0) = 1.0, while 2.5 gives 0.5.
    // Negative values come back unchanged.
    return p > 1.0 ? p - std::ceil(p - 1.0) : p;
}

// The trip through float also rounds the result to single precision.
double clampUnit(double x, double low) noexcept
{
    return static_cast<double>(std::clamp(static_cast<float>(x), static_cast<float>(low), 1.0f));
}

} // namespace

const CLFO::Routines CLFO::kSilence = {&CLFO::tickSilence, &CLFO::noUpdate, &CLFO::noUpdate, &CLFO::noUpdate};

// Indexed directly by the waveform number, so the rows must stay in the order of the Waveform
// enum.
const CLFO::Routines CLFO::kRoutines[8] = {
    {&CLFO::tickSine, &CLFO::rateSine, &CLFO::restartSine, &CLFO::phaseSine},
    {&CLFO::tickTriangle, &CLFO::rateFourSteps, &CLFO::restartTriangle, &CLFO::phaseTriangle},
    {&CLFO::tickSaw, &CLFO::rateSaw, &CLFO::restartSaw, &CLFO::phaseSaw},
    {&CLFO::tickSineOctave, &CLFO::rateTwoPhasors, &CLFO::restartTwoPhasors, &CLFO::phaseTwoPhasors},
    {&CLFO::tickHalfRectifiedSine, &CLFO::rateTwoPhasors, &CLFO::restartTwoPhasors, &CLFO::phaseTwoPhasors},
    {&CLFO::tickRandomStep, &CLFO::rateFourSteps, &CLFO::restartRandom, &CLFO::noUpdate},
    {&CLFO::tickRandomSmooth, &CLFO::rateFourSteps, &CLFO::restartRandom, &CLFO::noUpdate},
    {&CLFO::tickSquare, &CLFO::rateSquare, &CLFO::restartSquare, &CLFO::phaseSquare},
};

// --- settings ----------------------------------------------------------------------------

void CLFO::setWaveform(int waveform) noexcept
{
    if (waveform == waveform_)
        return;
    waveform_ = waveform;
    routines_ = waveform >= kSine && waveform <= kSquare ? &kRoutines[waveform] : &kSilence;
    // The step left by the previous waveform may be in another unit, cycles for the saw but
    // quarter cycles for the triangle, so it is recomputed before the next tick.
    applyRate();
    restartAtOffset();
}

void CLFO::setRate(double hz) noexcept
{
    if (!std::isfinite(hz))
        return;
    rate_ = hz;
    applyRate();
}

void CLFO::setSyncNote(int note) noexcept
{
    syncNote_ = note;
    // Going back to 0 keeps the last synced rate as the free-running one.
    if (syncNote_ != 0)
        rate_ = syncRateFunction_(syncNote_, tempo_);
    applyRate();
}

void CLFO::setTempo(double bpm) noexcept
{
    if (!std::isfinite(bpm))
        return;
    tempo_ = bpm;
    if (syncNote_ != 0)
        rate_ = syncRateFunction_(syncNote_, tempo_);
    applyRate();
}

void CLFO::setSampleRate(double sampleRate) noexcept
{
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return;
    sampleRate_ = sampleRate;
    applyRate();
    restartAtOffset();
}

double CLFO::advance(int ticks) noexcept
{
    if (ticks < 1)
        return 0.0;
    switch (waveform_) {
    case kSine:
        // The closed form skips tick(), so a pending jump has to be taken here or it would be
        // applied too late.
        if (takePendingJump())
            phasor1_.takePrepared();
        return phasor1_.turnBy(ticks);
    case kSineOctave:
        if (takePendingJump()) {
            phasor1_.takePrepared();
            phasor2_.takePrepared();
        }
        return 0.5 * (phasor1_.turnBy(ticks) + phasor2_.turnBy(ticks));
    default: {
        double sum = 0.0;
        for (int i = 0; i < ticks; ++i)
            sum += tick();
        return sum;
    }
    }
}

void CLFO::retrigger() noexcept
{
    restartAtOffset();
}

void CLFO::resync() noexcept
{
    if (syncNote_ != 0)
        retrigger();
}

void CLFO::setPhaseOffset(double cycles) noexcept
{
    if (!std::isfinite(cycles))
        return;
    phaseOffset_ = cycles;
    routines_->updatePhaseOffset(*this);
}

// Three groups of eight share one table: 1 to 8 plain, 9 to 16 triplet, 17 to 24 dotted. At 120
// bpm there are 2 beats per second, so note 6 gives 2 Hz, note 14 gives 3 Hz and note 22 about
// 1.33 Hz.
double CLFO::tempoSyncRate(int note, double bpm) noexcept
{
    if (note < 1 || note > 24)
        return 1.0;
    const double bps = bpm / 60.0;
    double rate = bps;
    switch ((note - 1) % 8) {
    case 0: rate = bps * 0.0625; break;
    case 1: rate = bps / 12.0; break;
    case 2: rate = bps * 0.125; break;
    case 3: rate = bps * 0.25; break;
    case 4: rate = bps * 0.5; break;
    case 5: rate = bps; break;
    case 6: rate = bps * 2.0; break;
    default: rate = bps * 4.0; break;
    }
    if (note > 16)
        return rate * kDottedFactor;
    if (note > 8)
        return rate * kTripletFactor;
    return rate;
}

// --- shared helpers ----------------------------------------------------------------------

double CLFO::increment() const noexcept
{
    // Cycles per sample; the setter admits only positive sample rates, so the division is sound.
    return std::max(rate_, 0.0) / sampleRate_;
}

void CLFO::restartAtOffset() noexcept
{
    // The flag must be cleared before the offset is applied, or the phasors would build on a jump
    // prepared before the restart instead of on the restarted state.
    phaseJumpPending_ = false;
    routines_->restart(*this);
    routines_->updatePhaseOffset(*this);
}

bool CLFO::takePendingJump() noexcept
{
    const bool pending = phaseJumpPending_;
    phaseJumpPending_ = false;
    return pending;
}

// --- phasor ------------------------------------------------------------------------------

void CLFO::Phasor::setStep(double radians) noexcept
{
    cosStep = std::cos(radians);
    sinStep = std::sin(radians);
    stepRadians = radians;
    // Zero marks the cached multi-step turn as stale, since advance() never asks for fewer than
    // one step. The phasor itself stays put, so a rate change causes no jump in the output.
    manySteps = 0;
}

double CLFO::Phasor::turnBy(int steps) noexcept
{
    // The trigonometry is redone only when the step count or the rate changes; repeated equal
    // block sizes reuse it.
    if (steps != manySteps) {
        const double angle = stepRadians * steps;
        cosMany = std::cos(angle);
        sinMany = std::sin(angle);
        // Sum over k = 1..steps of e^(jkw) = e^(jw) (1 - e^(jnw)) / (1 - e^(jw)).
        const double c = std::cos(stepRadians);
        const double s = std::sin(stepRadians);
        const double numRe = 1.0 - cosMany;
        const double numIm = -sinMany;
        const double denRe = 1.0 - c;
        const double denIm = -s;
        const double den = denRe * denRe + denIm * denIm;
        if (den > 1e-30) {
            const double qRe = (numRe * denRe + numIm * denIm) / den;
            const double qIm = (numIm * denRe - numRe * denIm) / den;
            sumRe = c * qRe - s * qIm;
            sumIm = c * qIm + s * qRe;
        } else {
            // No rotation: every step gives the same value.
            sumRe = steps;
            sumIm = 0.0;
        }
        manySteps = steps;
    }
    // The real part of (x, y) times the summed rotations. With a quarter turn per step and 2 steps
    // the sum is (-1, 1), so a restarted phasor (0, -1) gives 1, matching single steps of 1 and 0.
    const double sum = x * sumRe - y * sumIm;
    const double nextX = x * cosMany - y * sinMany;
    y = y * cosMany + x * sinMany;
    x = nextX;
    return sum;
}

void CLFO::Phasor::restart() noexcept
{
    // The output is x, so starting at (0, -1) makes the first step give sin(step) and the wave
    // rise from zero.
    x = 0.0;
    y = -1.0;
    lastOffset = 0.0;
    preparedX = x;
    preparedY = y;
}

// A rotation keeps the amplitude at 1, so the oscillation never stops or grows.
bool CLFO::Phasor::prepareShift(double offset, bool pending) noexcept
{
    // Only the change since the last offset is turned, so the offset shifts a running wave rather
    // than setting its position. From restart, an offset of 0.25 turns (0, -1) to (1, 0), the
    // peak.
    const double delta = offset - lastOffset;
    // With a jump still pending the new turn is added to the prepared value, so several offset
    // changes between two ticks add up.
    if (!pending) {
        preparedX = x;
        preparedY = y;
    }
    if (delta == 0.0)
        return false;
    const double baseX = preparedX;
    const double baseY = preparedY;
    const double angle = kTwoPi * fraction(delta);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    preparedX = baseX * c - baseY * s;
    preparedY = baseY * c + baseX * s;
    lastOffset = offset;
    return true;
}

void CLFO::Phasor::takePrepared() noexcept
{
    x = preparedX;
    y = preparedY;
}

double CLFO::Phasor::advance() noexcept
{
    // The old x is still needed for y, so the new one waits in a temporary.
    const double nextX = x * cosStep - y * sinStep;
    y = y * cosStep + x * sinStep;
    x = nextX;
    return x;
}

// --- 0 sine ------------------------------------------------------------------------------

double CLFO::tickSine(CLFO& lfo) noexcept
{
    if (lfo.takePendingJump())
        lfo.phasor1_.takePrepared();
    return lfo.phasor1_.advance();
}

void CLFO::rateSine(CLFO& lfo) noexcept
{
    lfo.phasor1_.setStep(kTwoPi * lfo.increment());
}

void CLFO::restartSine(CLFO& lfo) noexcept
{
    lfo.phasor1_.restart();
}

void CLFO::phaseSine(CLFO& lfo) noexcept
{
    if (lfo.phasor1_.prepareShift(lfo.phaseOffset_, lfo.phaseJumpPending_))
        lfo.phaseJumpPending_ = true;
}

// --- 1 triangle --------------------------------------------------------------------------

double CLFO::tickTriangle(CLFO& lfo) noexcept
{
    if (lfo.takePendingJump()) {
        lfo.position_ = lfo.preparedPosition_;
        lfo.direction_ = lfo.preparedDirection_;
        lfo.cyclePhase_ = lfo.preparedCyclePhase_;
    }
    // One cycle is four units of travel, 0 to 1, down to -1 and back to 0, which is why the step
    // is four times the increment.
    lfo.position_ += lfo.direction_ * lfo.step_;
    if (lfo.position_ > 1.0) {
        // The overshoot is folded back and the direction flips: 1.2 becomes 0.8, and below, -1.2
        // becomes -0.8.
        lfo.position_ = 1.0 - fraction(lfo.position_);
        lfo.direction_ = -lfo.direction_;
    } else if (lfo.position_ < -1.0) {
        lfo.position_ = -1.0 + fraction(-lfo.position_);
        lfo.direction_ = -lfo.direction_;
    }
    // Tracks the same motion in cycles, for comparison with the phase offset.
    lfo.cyclePhase_ += 0.25 * lfo.step_;
    if (lfo.cyclePhase_ >= 1.0)
        lfo.cyclePhase_ = fraction(lfo.cyclePhase_);
    return lfo.position_;
}

void CLFO::rateFourSteps(CLFO& lfo) noexcept
{
    lfo.step_ = 4.0 * lfo.increment();
}

void CLFO::restartTriangle(CLFO& lfo) noexcept
{
    lfo.position_ = 0.0;
    lfo.direction_ = 1.0;
    lfo.cyclePhase_ = 0.0;
}

void CLFO::phaseTriangle(CLFO& lfo) noexcept
{
    if (lfo.phaseOffset_ == lfo.cyclePhase_)
        return;
    // Here the offset is an absolute place in the cycle, with negative values taken as 0. For
    // example, 0.3 gives position 0.8 falling, and 0.6 gives -0.4 falling.
    const double p = reduceToCycle(std::max(lfo.phaseOffset_, 0.0));
    double position = 0.0;
    double direction = 1.0;
    if (p < 0.25) {
        position = 4.0 * p;
    } else if (p < 0.5) {
        direction = -1.0;
        position = 1.0 - 4.0 * (p - 0.25);
    } else if (p < 0.75) {
        direction = -1.0;
        position = -4.0 * (p - 0.5);
    } else {
        position = 4.0 * (p - 0.75) - 1.0;
    }
    lfo.preparedPosition_ = clampUnit(position, -1.0);
    lfo.preparedDirection_ = direction;
    lfo.preparedCyclePhase_ = p;
    lfo.phaseJumpPending_ = true;
}

// --- 2 saw -------------------------------------------------------------------------------

double CLFO::tickSaw(CLFO& lfo) noexcept
{
    if (lfo.takePendingJump())
        lfo.phase_ = lfo.preparedPhase_;
    lfo.phase_ += lfo.step_;
    if (lfo.phase_ > 1.0)
        lfo.phase_ = fraction(lfo.phase_);
    // Falls from 1 towards -1 as the phase goes from 0 to 1.
    return 1.0 - 2.0 * lfo.phase_;
}

void CLFO::rateSaw(CLFO& lfo) noexcept
{
    lfo.step_ = lfo.increment();
}

void CLFO::restartSaw(CLFO& lfo) noexcept
{
    lfo.phase_ = 0.0;
    lfo.lastPhase_ = 0.0;
}

void CLFO::phaseSaw(CLFO& lfo) noexcept
{
    if (lfo.phaseOffset_ == lfo.lastPhase_) {
        if (!lfo.phaseJumpPending_)
            lfo.preparedPhase_ = lfo.phase_;
        return;
    }
    const double p = reduceToCycle(lfo.phaseOffset_);
    lfo.lastPhase_ = p;
    // An absolute phase, not a shift of the running one; negative offsets start at 0.
    lfo.preparedPhase_ = clampUnit(p, 0.0);
    lfo.phaseJumpPending_ = true;
}

// --- 3 sine plus octave, 4 half-rectified sine -------------------------------------------

double CLFO::tickSineOctave(CLFO& lfo) noexcept
{
    if (lfo.takePendingJump()) {
        lfo.phasor1_.takePrepared();
        lfo.phasor2_.takePrepared();
    }
    // Halving the sum keeps it within -1 to 1.
    return 0.5 * (lfo.phasor1_.advance() + lfo.phasor2_.advance());
}

double CLFO::tickHalfRectifiedSine(CLFO& lfo) noexcept
{
    if (lfo.takePendingJump()) {
        lfo.phasor1_.takePrepared();
        lfo.phasor2_.takePrepared();
    }
    const double x = lfo.phasor1_.advance();
    // The negative half comes out positive at half height: -0.8 gives 0.4.
    return x >= 0.0 ? x : -0.5 * x;
}

void CLFO::rateTwoPhasors(CLFO& lfo) noexcept
{
    const double w = kTwoPi * lfo.increment();
    lfo.phasor1_.setStep(w);
    lfo.phasor2_.setStep(2.0 * w);
}

void CLFO::restartTwoPhasors(CLFO& lfo) noexcept
{
    lfo.phasor1_.restart();
    lfo.phasor2_.restart();
}

void CLFO::phaseTwoPhasors(CLFO& lfo) noexcept
{
    // Read once, so both phasors start from the same kind of base, prepared or current.
    const bool pending = lfo.phaseJumpPending_;
    lfo.phasor1_.prepareShift(lfo.phaseOffset_, pending);
    // The octave runs twice as fast, so the same shift in time is twice as many of its cycles:
    // 0.25 for the first is 0.5 here.
    lfo.phasor2_.prepareShift(2.0 * lfo.phaseOffset_, pending);
    // Set even when the offset did not change; the prepared values then equal the current ones, so
    // taking them has no effect.
    lfo.phaseJumpPending_ = true;
}

// --- 5 random step, 6 random smooth ------------------------------------------------------

// Four new values per cycle.
bool CLFO::advanceRandomPhase() noexcept
{
    // The step is four times the increment, so this phase wraps once per quarter cycle.
    phase_ += step_;
    if (phase_ < 1.0)
        return false;
    phase_ = fraction(phase_);
    return true;
}

// A value in [-1, 1) from the high half of a linear congruential state.
double CLFO::drawRandom() noexcept
{
    const std::uint32_t r = randomState_;
    // Unsigned overflow wraps modulo 2^32, as the generator needs. The starting state is fixed, so
    // every new object draws the same sequence.
    randomState_ = randomMultiplier_ * r + 1u;
    // The remainder is 0 to 31999, so the result runs from -1 to 15999/16000.
    const auto v = static_cast<int>((r >> 16) % 32000u);
    return (v - 16000) / 16000.0;
}

double CLFO::tickRandomStep(CLFO& lfo) noexcept
{
    if (lfo.advanceRandomPhase())
        lfo.randomValue_ = lfo.drawRandom();
    return lfo.randomValue_;
}

double CLFO::tickRandomSmooth(CLFO& lfo) noexcept
{
    if (lfo.advanceRandomPhase()) {
        const double next = lfo.drawRandom();
        lfo.randomJump_ = next - lfo.randomValue_;
        lfo.randomValue_ = next;
    }
    // A straight line from the previous value at phase 0 to the new one at phase 1: going from 0.2
    // to 0.6, phase 0.5 gives 0.6 - 0.4 * 0.5 = 0.4.
    return lfo.randomValue_ - lfo.randomJump_ * (1.0 - lfo.phase_);
}

void CLFO::restartRandom(CLFO& lfo) noexcept
{
    // The held value and the random state are kept, so a retrigger continues the sequence instead
    // of repeating it.
    lfo.phase_ = 0.0;
}

// --- 7 square ----------------------------------------------------------------------------

double CLFO::tickSquare(CLFO& lfo) noexcept
{
    lfo.squarePhase_ += lfo.squareStep_;
    if (lfo.squarePhase_ >= 1.0f)
        lfo.squarePhase_ -= std::floor(lfo.squarePhase_);
    return lfo.squarePhase_ < 0.5f ? 1.0 : -1.0;
}

void CLFO::rateSquare(CLFO& lfo) noexcept
{
    lfo.squareStep_ = static_cast<float>(lfo.increment());
}

void CLFO::restartSquare(CLFO& lfo) noexcept
{
    lfo.squarePhase_ = 0.0f;
}

void CLFO::phaseSquare(CLFO& lfo) noexcept
{
    // Takes effect without a pending jump; -0.25 becomes 0.75, in the low half.
    lfo.squarePhase_ = static_cast<float>(fraction(lfo.phaseOffset_));
}

} // namespace DSP
