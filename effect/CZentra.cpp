/*
 * Sets up the plug-in instance and answers the host's calls about parameters, rate, block size,
 * latency, bypass and the editor. Changes to the filters, resets and bypass ramps are not carried
 * out where they are asked for: they are left in atomic variables as requests, and a separate step
 * applies them. Latency flows from the limiter to the delay histories and then to the host, so
 * these are refreshed in that order whenever the rate changes. Loading many parameters at once is
 * bracketed by beginStateChange() and endStateChange(), which hold notifications back until the
 * batch is complete.
 */
#include "effect/CZentra.h"
#include "ProductIdentity.h"

#include "core/ModulePath.h"
#include "core/Registry.h"
#include "effect/FloatingPointGuard.h"
#include "effect/HostParameters.h"
#include "effect/ParameterTable.h"
#include "effect/PresetState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float kInitialSampleRate = 44100.0f;
constexpr int32_t kInitialBlockSize = 512;
constexpr double kFixedFilterRate = 44100.0;
constexpr double kFixedFilterFrequency = 1000.0;
constexpr float kSubBlocksPerSecond = 500.0f;
constexpr double kLfoInitialRate = 1.0;

constexpr const char* kMakerWord = ProductIdentity::kMakerKey;
constexpr const char* kRegisteredPluginsKey = "RegisteredPlugins";
constexpr const char* kDisplayName = ProductIdentity::kDisplayName;

constexpr ParameterDescriptor kGlobalLimiterDescriptor{"GLOBAL.LIMITER", "Global", "", 0.0f, 1.0f, 1.0f, 1.0f,
                                                       false, 0.0f, Orvek::kUnitSwitch,
                                                       ZentraParameter::kGlobalLimiterIndex};

// Kinds not listed, including no host at all, give an empty text rather than null, so the result
// can go straight into a format string.
const char* interfaceName(int32_t type) noexcept
{
    switch (type) {
    case Orvek::kHostInterfaceVst2:
        return "VST";
    case Orvek::kHostInterfaceVst3:
        return "VST3";
    case Orvek::kHostInterfaceRtas:
        return "RTAS";
    case Orvek::kHostInterfaceAu:
        return "AU";
    case Orvek::kHostInterfaceAax:
        return "AAX";
    default:
        return "";
    }
}

} // namespace

CZentra::CZentra(Orvek::OrvekCallback* host, EditorFactory createEditor) : Orvek::OrvekOS(host)
{
    recordHostInterface();
    saveGlobalLimiterState.store(1);
    presetState.setId(PresetState::kContainerId);
    presetState.setName(PresetState::kContainerId);
    presetState.setCompress(true);
    setUpStateParameters();

    setUpFilters();
    // Keeps parametersLoading set while the host parameters are being created.
    beginStateChange();
    registerHostParameters();
    endStateChange();

    // The base owns the editor.
    if (createEditor)
        setEditor(createEditor(*this));

    setBlockSize(kInitialBlockSize);
    lfo.setSampleRate(kInitialSampleRate);
    lfo.setWaveform(DSP::CLFO::kSine);
    lfo.setRate(kLfoInitialRate);
    lfo.setSyncNote(0);
    // Only leaves a request; it takes effect with applyPendingChanges() at the end.
    reset();

    loadInitPreset();

    globalLimiterParameter.setup(kGlobalLimiterDescriptor);
    globalLimiterParameter.setTextFormatter(formatGlobalLimiter);
    globalLimiterParameter.addListener(this, true);

    lookaheadSamples = limiter.getLatency();
    resizeLatencyHistories();
    // Passes the rate to every processor and works out the lookahead and histories again from it.
    // `constructed` is still false, so the latency is stored but not announced.
    setSampleRate(kInitialSampleRate);

    // Nothing runs yet, so what was requested during construction is applied here.
    applyPendingChanges();
    // Set last: from here on a changed latency is reported to the host.
    constructed = true;
}

CZentra::~CZentra()
{
    // The editor goes first: it may still reach the parameters while closing.
    setEditor(nullptr);
    // Destroyed by hand while the other members still exist, because the parameters were created
    // with a pointer to this object. The lookups below test for null and so find nothing
    // afterwards.
    hostParameters.reset();
}

void CZentra::setUpStateParameters()
{
    presetNameParameter.setup(PresetState::kPresetNameDescriptor);
    presetNameParameter.setTextBuffer(presetName, sizeof presetName);
}

void CZentra::setUpFilters()
{
    // The 1000 Hz given here is only a starting value: both sections end at 0.0 once their slopes
    // are set.
    for (FilterSection* section : {&lowPassSection, &highPassSection}) {
        section->setSampleRate(kFixedFilterRate);
        section->setFrequency(kFixedFilterFrequency);
    }
    lowPassSection.setSlope(96);
    lowPassSection.setFrequency(0.0);

    for (StereoBiquad* resonance : {&lowPassResonance, &highPassResonance}) {
        resonance->setQ(0.2f);
        resonance->setBandwidthMode(true);
        resonance->setSampleRate(static_cast<int32_t>(kFixedFilterRate));
        resonance->setType(StereoBiquad::kPeaking);
        // Called after the last setting, as the coefficients have to reflect all of them;
        // setSampleRate() designs these filters again for the same reason.
        resonance->design();
    }

    highPassSection.setComplementary(true);
    highPassSection.setSlope(96);
    highPassSection.setFrequency(0.0);

    // No rate is given here. The constructor's later setSampleRate() supplies it and designs the
    // filter again.
    envelopeBandPass.setType(StereoBiquad::kBandPass);
    envelopeBandPass.setCentre(500.0);
    envelopeBandPass.setQ(0.1f);
    envelopeBandPass.setGainDb(0.0f);
    envelopeBandPass.setBandwidthMode(true);
    envelopeBandPass.design();
    envelopeBandPass.clearStates();
}

void CZentra::registerHostParameters()
{
    hostParameters = createHostParameters(this);
}

void CZentra::recordHostInterface()
{
    Orvek::OrvekCallback* callback = host();
    const int32_t type = callback ? callback->getInterfaceType() : Orvek::kHostInterfaceNone;
    char key[128];
    std::snprintf(key, sizeof key, "Software\\%s\\%s\\", kMakerWord, kRegisteredPluginsKey);
    char valueName[64];
    // The interface is part of the value's name, so a VST3 and an AAX copy each keep their own
    // path instead of overwriting one another's.
    std::snprintf(valueName, sizeof valueName, "%s %s", kDisplayName, interfaceName(type));
    const std::string path = Core::modulePath();
    // With no known path nothing is written, and an earlier entry stays.
    if (!path.empty())
        Core::writeRegistryString(key, valueName, path.c_str());
}

void CZentra::parameterChanged(Orvek::ParameterProperty* parameter)
{
    onParameterChanged(parameter);
}

// Like the other lookups, answers null until the host parameters are registered, so calls during
// construction do no harm. A null identifier finds nothing.
Orvek::ParameterProperty* CZentra::findParameterByIdentifier(const char* identifier)
{
    return hostParameters && identifier ? hostParameters->findByIdentifier(identifier) : nullptr;
}

Orvek::ParameterProperty* CZentra::getParameter(int32_t position)
{
    return hostParameters ? hostParameters->parameter(position) : nullptr;
}

Orvek::ParameterProperty* CZentra::findParameterByIndex(int32_t index)
{
    return hostParameters ? hostParameters->findByIndex(index) : nullptr;
}

Orvek::ParameterProperty* CZentra::getHostParameter(int32_t hostIndex)
{
    return hostParameters ? hostParameters->parameter(hostIndex) : nullptr;
}

int32_t CZentra::getNumParameters()
{
    return hostParameters ? hostParameters->parameterCount() : 0;
}

// Same count as getNumParameters(), and getHostParameter() reads the same positions as
// getParameter(): the host sees the whole list.
int32_t CZentra::getNumHostParameters()
{
    return hostParameters ? hostParameters->parameterCount() : 0;
}

void CZentra::setSampleRate(float sampleRate)
{
    // Zero, negative, infinite and NaN rates are ignored and the old rate stays. Such a value
    // would otherwise reach every filter design and the integer conversion below.
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0f)
        return;
    FloatingPointGuard guard;
    Orvek::OrvekOS::setSampleRate(sampleRate);
    lfo.setSampleRate(sampleRate);
    distortion.setSampleRate(sampleRate);
    rateReduction.setSampleRate(sampleRate);
    limiter.setSampleRate(sampleRate);
    // The biquads take whole hertz, so 44100.5 becomes 44100 for them, while the other processors
    // get the exact rate.
    const auto wholeHertz = static_cast<int32_t>(sampleRate);
    for (StereoBiquad* filter : {&lowPassResonance, &highPassResonance, &envelopeBandPass}) {
        filter->setSampleRate(wholeHertz);
        filter->design();
    }
    lowPassSection.setSampleRate(sampleRate);
    highPassSection.setSampleRate(sampleRate);
    ringModulator.setSampleRate(sampleRate);
    frequencyModulator.setSampleRate(sampleRate);

    // The limiter's lookahead follows the rate; the other paths and the host follow it.
    lookaheadSamples = limiter.getLatency();
    resizeLatencyHistories();
    reportLatency();
}

void CZentra::setBlockSize(int32_t blockSize)
{
    if (blockSize < 1)
        return;
    Orvek::OrvekOS::setBlockSize(blockSize);
    for (Orvek::AudioStereoBus* bus : {&wetBus, &notchBus, &mixBus, &dryBus}) {
        // Buses only grow: after 512 a block size of 256 keeps the larger buffers, while the base
        // class and the limiter are still told 256.
        if (bus->numFrames() < blockSize)
            bus->allocate(blockSize);
    }
    limiter.setBlockSize(blockSize);
}

void CZentra::resizeLatencyHistories()
{
    const int32_t pathFrames = pathLatency();
    inputDelayHistory.allocate(pathFrames, 2);
    mixDelayHistory.allocate(pathFrames, 2);
    // The positions belong to the buffers just allocated; an old one could lie beyond the end of a
    // shorter history.
    inputDelayAt = outputDelayAt = mixDelayAt = 0;
    // Its length does not depend on the latency, so it is allocated once and keeps its contents
    // when the rate changes.
    if (mixInputHistory.numFrames() == 0)
        mixInputHistory.allocate(kMixHistoryFrames, 2);
    if (lookaheadSamples > 0)
        outputDelayHistory.allocate(lookaheadSamples, 2);
    else
        outputDelayHistory.release();
}

void CZentra::reportLatency()
{
    const int32_t latency = pathLatency();
    // Storing and fetching the old value in one step leaves no gap between them. Going from 64 to
    // 64 tells the host nothing; from 64 to 128 tells it once.
    const int32_t previous = reportedLatency.exchange(latency);
    // During construction the host has not got the instance yet; it asks for the latency.
    // The host hears of the latency only when it changes.
    if (constructed && latency != previous)
        Orvek::OrvekOS::setLatency(latency);
}

int32_t CZentra::getLatency()
{
    // The value last stored by reportLatency(), not a fresh calculation.
    return reportedLatency.load();
}

int32_t CZentra::getMaxSubBlockSize()
{
    // Sub-blocks last at most about 2 ms: 44100 / 500 = 88.2 gives 88 frames. A rate below 500
    // would give 0, which the next line raises to 1 so that a block can always advance.
    const auto frames = static_cast<int32_t>(getSampleRate() / kSubBlocksPerSecond);
    return std::max(frames, int32_t{1});
}

void CZentra::setBypass(bool on)
{
    // Stored before the parameter moves, because holdHostBypass() reads it at the end of a batch
    // to decide whether "Bypass" must be on.
    hostBypassHeld.store(on);
    // Through the parameter, so that what it shows (and a saved state carries) is what
    // is heard; directly as well, for when its notifications are held back.
    Orvek::ParameterProperty* bypass = findParameterByIndex(ZentraParameter::kBypass);
    if (bypass)
        bypass->setValue(on ? 1.0f : 0.0f);
    // The parameter is read back, so bypass stays on while the parameter still says so.
    switchBypass(on || (bypass && bypass->boolValue()));
}

void CZentra::switchBypass(bool on)
{
    // Only a real change starts a ramp, so a second call with the same state does not restart it.
    // The test must come before the base class takes the new state.
    if (on != isBypassed()) {
        // The step is the change per frame, negative when bypass goes on: a ramp of 100 frames
        // gives -0.01. At least one frame is used, which keeps the step at 1 or less.
        const float rampFrames = std::max(kBypassRampSeconds * getSampleRate(), 1.0f);
        const float step = 1.0f / rampFrames;
        pendingBypassStep.store(on ? -step : step);
    }
    Orvek::OrvekOS::setBypass(on);
}

// The host's hold bypasses by itself; a load (or the Init program) keeps "Bypass"
// showing it, so the batch ends with "Bypass" on while the host holds it.
void CZentra::holdHostBypass()
{
    if (!hostBypassHeld.load() || !hostParameters)
        return;
    Orvek::ParameterProperty* bypass = hostParameters->parameter(ZentraParameter::kBypass);
    if (bypass && !bypass->boolValue())
        bypass->setValue(1.0f);
}

void CZentra::beginStateChange()
{
    Orvek::OrvekOS::beginStateChange();
    parametersLoading.store(true);
    if (hostParameters)
        hostParameters->suspendNotifications();
}

void CZentra::endStateChange()
{
    // Must run before notifications resume, so that a corrected "Bypass" goes out with the rest of
    // the batch. The base class, told first at the beginning, is told last here.
    holdHostBypass();
    if (hostParameters)
        hostParameters->resumeNotifications();
    parametersLoading.store(false);
    Orvek::OrvekOS::endStateChange();
}

void CZentra::reset()
{
    requestReset(restoringState.load());
}

void CZentra::requestReset(bool quiet) noexcept
{
    // A full reset outranks a quiet one asked for before the same block.
    const int32_t request = quiet ? kQuietReset : kFullReset;
    int32_t pending = pendingReset.load();
    // A failed exchange loads the current value into `pending`, and the comparison is made again.
    // A waiting quiet reset is therefore raised to a full one, but a waiting full reset ends the
    // loop at once.
    while (pending < request && !pendingReset.compare_exchange_weak(pending, request)) {
    }
}

void CZentra::requestLowPassSlope(int32_t dbPerOctave) noexcept
{
    // One slot holds one request: of two slopes asked for before it is read, the later one counts.
    // The high-pass slope and filter mode work alike.
    pendingLowPassSlopeDb.store(dbPerOctave);
}

void CZentra::requestHighPassSlope(int32_t dbPerOctave) noexcept
{
    pendingHighPassSlopeDb.store(dbPerOctave);
}

void CZentra::requestFilterMode(int32_t mode) noexcept
{
    pendingFilterMode.store(mode);
}

void CZentra::requestMeasurePoint(float hz) noexcept
{
    // Negative means none waiting; NaN falls to the lowest centre.
    pendingMeasurePoint.store(hz >= 0.0f ? hz : 0.0f);
}

void CZentra::getEditorRect(Orvek::EditorRect* rect)
{
    Orvek::IPluginEditor* view = Orvek::OrvekOS::editor();
    // Filled separately, so the caller's rectangle stays untouched when there is no editor or it
    // gives no size.
    Orvek::EditorRect zoomed;
    if (view && rect && view->getEditorRect(zoomed))
        *rect = zoomed;
}

void CZentra::openEditor(void* parentWindow)
{
    if (Orvek::IPluginEditor* view = Orvek::OrvekOS::editor(); view && parentWindow)
        view->open(parentWindow);
}

void CZentra::closeEditor()
{
    if (Orvek::IPluginEditor* view = Orvek::OrvekOS::editor())
        view->close();
}

ISamplerEffect* getSamplerInterface(Orvek::OrvekOS* instance)
{
    // Gives null when the instance is null or does not implement the interface, so callers must
    // check the result.
    return dynamic_cast<ISamplerEffect*>(instance);
}
