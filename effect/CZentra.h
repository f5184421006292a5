#pragma once

#include "dsp/Distortion.h"
#include "dsp/EnvelopeFollower.h"
#include "dsp/FXLimiter.h"
#include "dsp/FXRingMod.h"
#include "dsp/LFO.h"
#include "dsp/RateReduction.h"
#include "dsp/SmoothedGain.h"
#include "dsp/Vibrato.h"
#include "effect/BiquadCascade.h"
#include "effect/DisplayFeed.h"
#include "effect/FilterSection.h"
#include "effect/SamplerEffect.h"
#include "effect/StereoBiquad.h"
#include "orvek/AudioStereoBus.h"
#include "orvek/NChannelBuffer.h"
#include "orvek/OrvekOS.h"
#include "orvek/ParameterProperty.h"
#include "orvek/PresetStateContainer.h"
#include "orvek/PropertyManager.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>

// The effect: owns every module of the signal chain, its 49 host parameters, the program
// name and state container, and the fixed delays that give every signal path the same
// latency. Always created on the heap (the filter design caches and the frequency
// modulator's ring are large).
//
// Threads: process runs on the audio thread. Parameter changes arrive on any thread and
// write the plain settings (atomics) and module settings directly. Structural changes
// (filter slopes, filter mode, reset, and through them a state load) and the LFO's and
// envelope followers' settings are only recorded off the audio thread; process applies
// them at the start of its next block, so a block never meets a half-written coefficient
// set or an oscillator changed under it.
//
// The editor comes from the factory the plug-in library hands in (none without one), so
// the effect never knows the toolkit; the audio thread only publishes what the editor's
// displays show into the display feed, which the editor pulls from on its own timer.
class CZentra : public Orvek::OrvekOS, public ISamplerEffect {
public:
    using EditorFactory = std::unique_ptr<Orvek::IPluginEditor> (*)(CZentra& effect);

    explicit CZentra(Orvek::OrvekCallback* host, EditorFactory createEditor = nullptr);
    ~CZentra() override;
    CZentra(const CZentra&) = delete;
    CZentra& operator=(const CZentra&) = delete;

    // ParameterChangeListener
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // OrvekOS
    Orvek::ParameterProperty* findParameterByIdentifier(const char* identifier) override;
    Orvek::ParameterProperty* getParameter(int32_t position) override;
    Orvek::ParameterProperty* findParameterByIndex(int32_t index) override;
    Orvek::ParameterProperty* getHostParameter(int32_t hostIndex) override;
    int32_t getNumParameters() override;
    int32_t getNumHostParameters() override;
    void process(Orvek::ProcessData& data) override;
    void setSampleRate(float sampleRate) override;
    void setBlockSize(int32_t blockSize) override;
    int32_t getPresetChunk(void** data) override;
    bool setPresetChunk(const void* data, int32_t size) override;
    // Any thread: the running state is cleared at the start of the next block.
    void reset() override;
    void beginStateChange() override;
    void endStateChange() override;
    // The host's bypass: shown by "Bypass" and held until the host lifts it; processing
    // is bypassed while the host holds it or "Bypass" is on.
    void setBypass(bool on) override;
    int32_t getMaxSubBlockSize() override;
    // The latency every signal path carries (the limiter's lookahead plus the frequency
    // modulator's one-sample delay).
    int32_t getLatency() override;

    // ISamplerEffect
    void getEditorRect(Orvek::EditorRect* rect) override;
    void openEditor(void* parentWindow) override;
    void closeEditor() override;

    // Added after the base's virtual operations: the routing of one parameter change.
    virtual void onParameterChanged(Orvek::ParameterProperty* parameter);

    // Program name and state.
    void setPresetName(const char* name);
    const char* getPresetName() const noexcept { return presetName; }
    void loadInitPreset();
    void runInitProgram();

    // What the editor's displays show; its reading side belongs to the editor.
    DisplayFeed& displayFeed() noexcept { return displayFeed_; }

    Orvek::ParameterProperty& presetNameProperty() noexcept { return presetNameParameter; }
    Orvek::ParameterProperty& globalLimiterProperty() noexcept { return globalLimiterParameter; }
    int32_t getSaveGlobalLimiterState() const noexcept { return saveGlobalLimiterState.load(); }
    void setSaveGlobalLimiterState(int32_t save) noexcept { saveGlobalLimiterState.store(save); }
    bool isRestoringState() const noexcept { return restoringState.load(); }

    // Delays the two channels in place by `length` frames through a ring of `length` frames
    // per channel, whose next frame is at `position` (kept between calls). Nothing happens
    // when length <= 0.
    static void delayStereo(int32_t frames, float* left, float* right, float* historyLeft, float* historyRight,
                            int32_t length, int32_t& position) noexcept;

    // Only when the limiter's lookahead is exact can the delay of the other paths match it.
    static constexpr int32_t kFrequencyModulatorDelay = 1;
    static constexpr float kBypassRampSeconds = 0.015f;

private:
    // Reads the routing state in tests.
    friend class CZentraRoutingProbe;

    enum ResetRequest : int32_t { kNoReset = 0, kQuietReset = 1, kFullReset = 2 };

    // Construction steps.
    void setUpFilters();
    void registerHostParameters();
    void setUpStateParameters();
    void recordHostInterface();

    // Latency histories and the reported latency, recomputed together.
    void resizeLatencyHistories();
    void reportLatency();
    int32_t pathLatency() const noexcept { return lookaheadSamples + kFrequencyModulatorDelay; }

    // Structural requests (any thread) and their application (audio thread, block start).
    void requestLowPassSlope(int32_t dbPerOctave) noexcept;
    void requestHighPassSlope(int32_t dbPerOctave) noexcept;
    void requestFilterMode(int32_t mode) noexcept;
    void requestMeasurePoint(float hz) noexcept;
    // Quiet resets leave the editor's displays alone (state loads, mode changes).
    void requestReset(bool quiet) noexcept;
    void applyPendingChanges() noexcept;
    void applyLfoChanges() noexcept;
    void resetNow(bool quiet) noexcept;
    void resetModules() noexcept;
    void resetAfterBypass() noexcept;
    void recoverFromNonFinite(int32_t frames, Orvek::AudioStereoBus& output) noexcept;

    // Block processing steps.
    bool ensureCapacity(int32_t frames) noexcept;
    void detectEnvelopes(int32_t frames) noexcept;
    void stepLfo(int32_t frames, float tempo, bool playing, double songPosition) noexcept;
    void scheduleLfoRestart(float tempo, double songPosition) noexcept;
    void runPreFilterEffects(int32_t frames, const Orvek::AudioStereoBus& input, float wetTarget) noexcept;
    void filterBlock(int32_t frames, const Orvek::AudioStereoBus& input, Orvek::AudioStereoBus& output,
                     bool mixAsleep) noexcept;
    void filterMixPath(int32_t frames) noexcept;
    void recordMixInput(int32_t frames) noexcept;
    void wakeMixPath() noexcept;
    void runPostFilterEffects(int32_t frames, Orvek::AudioStereoBus& output) noexcept;
    void runDistortion(int32_t frames, const Orvek::AudioStereoBus& bus) noexcept;
    void runRateReduction(int32_t frames, const Orvek::AudioStereoBus& bus) noexcept;
    void runRingModulator(int32_t frames, const Orvek::AudioStereoBus& bus) noexcept;
    void mixDryWet(int32_t frames, Orvek::AudioStereoBus& output, float wetTarget) noexcept;
    void runBypassRamp(int32_t frames, Orvek::AudioStereoBus& output) noexcept;
    // What "Bypass" asks for: the crossfade starts when the state changes.
    void switchBypass(bool on);
    void holdHostBypass();
    void startPendingBypassRamp() noexcept;
    // The display feed's pass of one sub-block (audio thread).
    void feedEditor(int32_t frames, const Orvek::AudioStereoBus& output) noexcept;
    void resetEditorDisplays() noexcept;
    // Reads of the running state for the feed (audio thread); taking the peaks zeroes them.
    void takePeaks(DisplayPass& pass) noexcept;
    void envelopeFrequencies(float& lowPass, float& highPass) const noexcept;
    void lfoFrequencies(float& lowPass, float& highPass) const noexcept;
    void envelopeValues(float& lowPass, float& highPass) const noexcept;

    // Routing (one parameter change each) and the per-block filter update.
    void updateRateReduction() noexcept;
    void updateRingModulator() noexcept;
    void updateFrequencyModulator() noexcept;
    void updateLfoRate() noexcept;
    void changeFilterMode(int32_t mode);
    void exchangeFilterPairs();
    void switchOnLinkFor(int32_t linkSwitch, float previousAmount, float amount);
    void linkFrequency(int32_t changedIndex);
    void updateFilters() noexcept;
    static float lfoMod(float frequency, float lfoValue, float depth) noexcept;
    static void smoothFrequency(FilterSection& section, StereoBiquad& resonanceFilter, float& smoothed,
                                float target, float inertia) noexcept;
    static void updateResonance(StereoBiquad& filter, float& smoothed, float target, float width,
                                float& appliedWidth, float frequency) noexcept;

    FilterSection lowPassSection;
    FilterSection highPassSection;
    std::unique_ptr<Orvek::CPropertyManager> hostParameters;
    DisplayFeed displayFeed_;
    Orvek::AudioStereoBus wetBus;
    Orvek::AudioStereoBus notchBus;
    Orvek::AudioStereoBus mixBus;
    DSP::CSmoothedGain inputGain;
    DSP::CSmoothedGain outputGain;
    DSP::CLFO lfo;

    // LFO block state.
    float lfoValue = 0.0f;
    std::atomic<int32_t> lfoSyncNote{0};
    std::atomic<bool> lfoSync{false};
    std::atomic<float> lfoDepthLowPass{0.0f};
    std::atomic<float> lfoDepthHighPass{0.0f};
    bool lfoSyncedWhilePlaying = false;
    std::atomic<bool> lfoRestartRequested{false};
    // LFO settings from the routing, taken over by the audio thread at its next block:
    // the oscillator's state is only ever touched there.
    enum LfoChange : uint32_t { kLfoShapeChanged = 1, kLfoRateChanged = 2, kLfoShiftChanged = 4 };
    std::atomic<uint32_t> pendingLfoChanges{0};
    std::atomic<int32_t> lfoWaveformRequest{DSP::CLFO::kSine};
    std::atomic<float> lfoRateRequest{1.0f};
    std::atomic<float> lfoPhaseOffsetRequest{0.0f};
    int32_t lfoRestartCountdown = -1;
    double lfoScheduledPosition = -10.0;
    float lastLfoTempo = 1.0f;

    StereoBiquad lowPassResonance;
    StereoBiquad highPassResonance;
    StereoBiquad envelopeBandPass;

    // Filter settings (targets from the routing) and their running copies.
    std::atomic<float> filterInertia{1.0f};
    std::atomic<int32_t> filterMode{0};
    // The low-pass and high-pass pairs before and after the last mode change's exchange
    // (frequency, resonance, width, slope): the change back restores what a range clamped.
    struct PairExchange {
        std::array<std::atomic<float>, 8> before{};
        std::array<std::atomic<float>, 8> after{};
        std::atomic<bool> valid{false};
    };
    PairExchange lastPairExchange;
    std::atomic<float> lowPassFrequency{22000.0f};
    std::atomic<float> highPassFrequency{5.0f};
    std::atomic<float> lowPassQ{0.0f};
    std::atomic<float> highPassQ{0.0f};
    std::atomic<float> lowPassQWidth{0.9f};
    std::atomic<float> highPassQWidth{0.9f};
    float smoothedLowPassFrequency = 22050.0f;
    // The audio thread's smoothed low-pass cut-off as the links on other threads read it.
    std::atomic<float> sharedLowPassFrequency{22050.0f};
    float smoothedHighPassFrequency = 20.0f;
    float smoothedLowPassQ = 0.0f;
    float smoothedHighPassQ = 0.0f;
    float appliedLowPassQWidth = 0.9f;
    float appliedHighPassQWidth = 0.9f;
    std::atomic<float> modulatedLowPassFrequency{0.0f};
    std::atomic<float> modulatedHighPassFrequency{0.0f};
    std::atomic<float> envelopeLowPassFrequency{0.0f};
    std::atomic<float> envelopeHighPassFrequency{0.0f};

    EnvelopeFollower lowPassEnvelope;
    EnvelopeFollower highPassEnvelope;

    // Envelope settings; the followers take the times at the start of each block.
    std::atomic<float> lowPassAttack{0.5f};
    std::atomic<float> lowPassRelease{0.5f};
    std::atomic<float> highPassAttack{0.5f};
    std::atomic<float> highPassRelease{0.5f};
    std::atomic<float> lowPassEnvelopeStrength{0.0f};
    std::atomic<float> highPassEnvelopeStrength{0.0f};
    float lowPassEnvelopeOutput = 0.0f;
    float highPassEnvelopeOutput = 0.0f;
    std::atomic<float> envelopeBoostGain{1.0f};
    std::atomic<bool> envelopeBandPassOn{false};

    // Rate-reduction settings.
    std::atomic<bool> rateFollowsLowPass{false};
    std::atomic<float> rateLinkFrequency{22050.0f};
    std::atomic<float> rateReduceLevel{1.0f};
    std::atomic<float> rateLinkAmount{0.0f};
    std::atomic<bool> rateLinkFlip{false};

    std::atomic<bool> parametersLoading{false};

    // Filter link.
    std::atomic<bool> filtersLinked{false};
    std::atomic<bool> linkInProgress{false};
    std::atomic<float> linkRatio{1.0f};

    DSP::FX::CDistortion distortion;
    std::atomic<bool> distortionAfterFilters{false};
    DSP::FX::CRateReduction rateReduction;
    std::atomic<bool> rateReductionAfterFilters{false};
    CFXLimiter limiter;
    std::atomic<bool> limiterOn{true};
    std::atomic<int32_t> lfoBpmOverride{29};
    std::atomic<bool> restoringState{false};

    char presetName[256] = {};
    Orvek::ParameterProperty presetNameParameter;
    PresetStateContainer presetState;

    DSP::FX::CFXRingMod ringModulator;
    std::atomic<float> ringModFrequency{1.0f};
    std::atomic<float> ringModMix{0.0f};
    std::atomic<float> appliedRingModFrequency{200.0f};
    // "RinkModLinkFreq": without it the link amount has no effect.
    std::atomic<bool> ringModFollowsLowPass{true};
    std::atomic<float> ringModLinkAmount{0.1f};

    Orvek::ParameterProperty globalLimiterParameter;
    std::atomic<bool> globalLimiterOn{true};
    std::atomic<int32_t> saveGlobalLimiterState{1};

    // Copies of the all-pass cascades for mixBus (low-pass, then high-pass), both channels each.
    BiquadCascade mixCascades[2];
    // Fully wet and settled, the dry path sleeps: only its input is remembered, and on
    // waking its all-pass copies and latency delay are run over that history, so the dry
    // signal comes back as it would have been.
    static constexpr int32_t kMixHistoryFrames = 8192;
    // Poles inside this radius fall to 1e-9 within the history (room for chained equal
    // poles), so that a replay from silence matches the running path.
    static inline const double kSlowestReplayedPole = std::pow(1e-9, 1.0 / kMixHistoryFrames);
    Orvek::CNChannelBuffer mixInputHistory;
    int32_t mixInputWrite = 0;
    // Frames recorded since it fell asleep (or was last reset), at most one past the history.
    int32_t mixFramesAsleep = 0;
    // Whether what came before a whole history has died away in the all-pass copies, so
    // that a replay from silence gives the state they would have had (else it stays awake).
    bool mixHistoryOutlastsDecay = false;
    bool mixPathAsleep = false;
    bool mixPathMaySleep = true;
    bool mixInputInRange = true;

    std::atomic<float> dryWetTarget{1.0f};
    float dryWetCurrent = 1.0f;
    std::atomic<float> bypassPeakLeft{0.0f};
    std::atomic<float> bypassPeakRight{0.0f};
    std::atomic<int32_t> lowPassSlopeDb{12};
    std::atomic<int32_t> highPassSlopeDb{12};
    Orvek::AudioStereoBus dryBus;

    // Fixed delays that give every path the same latency.
    Orvek::CNChannelBuffer outputDelayHistory;
    Orvek::CNChannelBuffer inputDelayHistory;
    Orvek::CNChannelBuffer mixDelayHistory;
    int32_t outputDelayAt = 0;
    int32_t inputDelayAt = 0;
    int32_t mixDelayAt = 0;
    int32_t lookaheadSamples = 0;

    // Bypass crossfade (audio thread); setBypass leaves its step in pendingBypassStep.
    float bypassRampStep = 0.0f;
    float bypassRampPosition = 1.0f;
    bool bypassRampIdle = true;
    std::atomic<float> pendingBypassStep{0.0f};
    // Set by the host's bypass request, cleared only by the host; a load keeps "Bypass" on
    // while it is set.
    std::atomic<bool> hostBypassHeld{false};

    DSP::FX::CVibrato frequencyModulator;
    std::atomic<float> fmMix{0.0f};
    std::atomic<float> fmFrequency{1.0f};
    std::atomic<float> fmAppliedFrequency{0.0f};
    std::atomic<float> fmAppliedMix{0.0f};
    std::atomic<float> fmLinkFrequencyAmount{0.0f};
    // "FreqModLinkFreq": without it the frequency link amount has no effect.
    std::atomic<bool> fmLinkFrequencyOn{false};
    std::atomic<float> fmLinkMixAmount{0.0f};

    // Structural requests waiting for the next block (0 / -1: none).
    std::atomic<int32_t> pendingLowPassSlopeDb{0};
    std::atomic<int32_t> pendingHighPassSlopeDb{0};
    std::atomic<int32_t> pendingFilterMode{-1};
    std::atomic<float> pendingMeasurePoint{-1.0f};
    std::atomic<int32_t> pendingReset{kNoReset};
    // The mode the sections run in; changed only where the requests are applied.
    int32_t activeFilterMode = 0;

    std::atomic<int32_t> reportedLatency{0};
    bool constructed = false;
};
