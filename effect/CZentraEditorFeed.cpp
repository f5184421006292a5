/*
 * Pushes the effect's running state straight into the editor's widgets and clears their histories
 * on a reset. Each widget pointer is tested before use, so a display may lack any of them. The
 * reset finds the editor through zentraEditor and goes ahead only if it gets the editor's lock
 * without waiting.
 */
#include "effect/CZentra.h"

#include "editor/EnvelopeWindow.h"
#include "editor/FreqModWindow.h"
#include "editor/LimiterWindow.h"
#include "editor/LineVUBar.h"
#include "editor/MultiDisplay.h"
#include "editor/PlotDisplay.h"
#include "editor/RingModWindow.h"
#include "editor/ZentraEditor.h"

#include "core/Mutex.h"

// Hands out the remembered pointer only while the base still holds the same editor, so callers
// must expect null.
CZentraEditor* CZentra::zentraEditor() const noexcept
{
    // A subclass may hand the base another editor; this one is then no longer alive.
    return Orvek::OrvekOS::editor() == editor ? editor : nullptr;
}

void CZentra::feedDisplay(Velmo::CMultiDisplay& display) noexcept
{
    float inLeft = 0.0f, inRight = 0.0f;
    takeInputPeaks(inLeft, inRight);
    // Bypassed, both take the same pair of bypass peaks, which a take also zeroes.
    float outLeft = inLeft, outRight = inRight;
    // Out of bypass the copied input levels are replaced by the output's own peaks.
    if (!isBypassed())
        takeOutputPeaks(outLeft, outRight);
    if (Velmo::CLineVUBar* bar = display.leftBar())
        bar->setLevels(inLeft, inRight);
    if (Velmo::CLineVUBar* bar = display.rightBar())
        bar->setLevels(outLeft, outRight);

    if (Velmo::CPlotDisplay* plot = display.plot()) {
        // Null pointers and a zero count are what the plot receives if the analyser block fills in
        // nothing.
        float* samples[2] = {nullptr, nullptr};
        int32_t frames = 0;
        analyserBlock(samples, frames);
        plot->addAnalyserSamples(samples[0], samples[1], frames);
        float lowPass = 0.0f, highPass = 0.0f;
        envelopeFrequencies(lowPass, highPass);
        plot->setModulatedFrequencies(lowPass, highPass);
        // The same two locals now take the LFO pair, so the envelope pair has to be handed to the
        // plot before this call.
        lfoFrequencies(lowPass, highPass);
        plot->setModulatedFrequencies2(lowPass, highPass);
    }
    if (Velmo::CEnvelopeWindow* window = display.envelopeWindow()) {
        float lowPass = 0.0f, highPass = 0.0f;
        envelopeValues(lowPass, highPass);
        window->addEnvelopeValues(lowPass, highPass);
    }
    if (Velmo::CLimiterWindow* window = display.limiterWindow())
        window->setGainReduction(limiterGain());
    if (Velmo::CRingModWin* window = display.ringModWindow())
        window->setRootFrequency(appliedRingFrequency());
    if (Velmo::CFreqModWindow* window = display.freqModWindow())
        window->setLinkedValues(appliedFmFrequency(), appliedFmMix());
    // Marked last, when every widget present has its new values.
    display.setDirty(true);
}

void CZentra::resetEditorDisplays() noexcept
{
    CZentraEditor* view = zentraEditor();
    if (!view)
        return;
    // If the lock is held elsewhere, the reset is dropped rather than waited for; the displays
    // then keep their contents and the caller is not held up.
    Core::CTryLock guard(view->lock());
    if (!guard)
        return;
    Velmo::CMultiDisplay* display = view->getDisplay();
    if (!display)
        return;
    if (Velmo::CPlotDisplay* plot = display->plot())
        plot->resetAnalyser();
    for (Velmo::CLineVUBar* bar : {display->leftBar(), display->rightBar()}) {
        if (bar)
            bar->reset();
    }
    if (Velmo::CEnvelopeWindow* window = display->envelopeWindow())
        window->resetHistory();
}
