#include "editor/display/MultiDisplay.h"

#include "editor/display/LineVUBar.h"
#include "editor/display/PlotDisplay.h"
#include "editor/pages/EnvelopeWindow.h"
#include "editor/pages/FreqModWindow.h"
#include "editor/pages/LimiterWindow.h"
#include "editor/pages/RingModWin.h"

#include "effect/DisplayFeed.h"

namespace Velmo {

void CMultiDisplay::setFeed(DisplayFeed* feed) noexcept
{
    if (feed_)
        feed_->detach();
    feed_ = feed;
    if (feed_)
        feed_->attach();
}

void CMultiDisplay::resetFedViews() noexcept
{
    if (plot_)
        plot_->resetAnalyser();
    for (CLineVUBar* bar : {leftBar_, rightBar_}) {
        if (bar)
            bar->reset();
    }
    if (envelope_)
        envelope_->resetHistory();
}

void CMultiDisplay::pullFeed() noexcept
{
    if (!feed_)
        return;
    // Pass by pass, as the audio thread made them: the meters' followers, the envelope
    // history and the limiter bar step once per pass.
    DisplayPass pass;
    bool fed = false;
    while (feed_->takePass(pass)) {
        fed = true;
        if (pass.reset)
            resetFedViews();
        if (leftBar_)
            leftBar_->setLevels(pass.inputPeak[0], pass.inputPeak[1]);
        if (rightBar_)
            rightBar_->setLevels(pass.outputPeak[0], pass.outputPeak[1]);
        feed_->takeSamples(pass.frames, [this](const float* left, const float* right, int32_t frames) {
            if (plot_)
                plot_->addAnalyserSamples(left, right, frames);
        });
        if (envelope_)
            envelope_->addEnvelopeValues(pass.envelope[0], pass.envelope[1]);
        if (limiter_)
            limiter_->setGainReduction(pass.limiterGain);
    }
    // The values as they stand after the last pass; before any pass there are none.
    DisplayValues values;
    if (!fed || !feed_->readValues(values))
        return;
    if (plot_) {
        plot_->setModulatedFrequencies(values.envelopeFrequency[0], values.envelopeFrequency[1]);
        plot_->setModulatedFrequencies2(values.lfoFrequency[0], values.lfoFrequency[1]);
    }
    if (ringMod_)
        ringMod_->setRootFrequency(values.ringFrequency);
    if (freqMod_)
        freqMod_->setLinkedValues(values.fmFrequency, values.fmMix);
}

} // namespace Velmo
