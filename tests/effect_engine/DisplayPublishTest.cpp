/*
 * Checks what the effect publishes for the editor's displays: one pass per processed block, with
 * meter peaks and a reset mark, plus the output samples that belong to it. Each test attaches a
 * reader to the feed, renders a signal and then drains the feed with takeAll. Whether the reader
 * attaches before or after a render matters, since blocks processed without one leave no passes.
 */
#include "tests/effect_engine/EngineFixture.h"

#include "effect/DisplayFeed.h"

#include <vector>

namespace enginetest {
namespace {

// The effect's side of the display feed, read as the editor's display timer reads it.
class DisplayPublish : public EngineTest {
protected:
    std::vector<DisplayPass> takeAll(DisplayFeed& feed, Stereo* samples = nullptr)
    {
        std::vector<DisplayPass> passes;
        DisplayPass pass;
        while (feed.takePass(pass)) {
            passes.push_back(pass);
            // The samples of a pass are taken even when the caller wants none, so that passes and
            // samples stay in step. Appending `n` frames at a time works however many pieces they
            // arrive in.
            feed.takeSamples(pass.frames, [&](const float* left, const float* right, int32_t n) {
                if (samples) {
                    samples->left.insert(samples->left.end(), left, left + n);
                    samples->right.insert(samples->right.end(), right, right + n);
                }
            });
        }
        return passes;
    }
};

TEST_F(DisplayPublish, EverySubBlockIsOnePassWithTheOutputAsItsSamples)
{
    auto effect = makeEffect();
    DisplayFeed& feed = effect->displayFeed();
    feed.attach();
    Stereo in = sine(88 * 40, 440.0, 44100.0, 0.5f);
    const Stereo out = render(*effect, in, 88);
    Stereo shown;
    const std::vector<DisplayPass> passes = takeAll(feed, &shown);
    // 3520 frames in blocks of 88 make 40 passes. They are drained only after the render, so the
    // feed has to hold them all.
    ASSERT_EQ(passes.size(), 40u);
    for (const DisplayPass& pass : passes) {
        EXPECT_EQ(pass.frames, 88);
        EXPECT_EQ(pass.reset, 0);
    }
    EXPECT_EQ(shown.left, out.left);
    EXPECT_EQ(shown.right, out.right);
    // A half-scale sine through the default chain: the input meter sees its peak.
    EXPECT_NEAR(passes.back().inputPeak[0], 0.5f, 0.05f);
    DisplayValues values;
    EXPECT_TRUE(feed.readValues(values));
}

TEST_F(DisplayPublish, NothingIsBuiltWithoutAReader)
{
    auto effect = makeEffect();
    DisplayFeed& feed = effect->displayFeed();
    Stereo in = sine(88 * 4, 440.0, 44100.0, 0.5f);
    render(*effect, in, 88);
    // Attached only after four blocks have been processed; none of them may show up now.
    feed.attach();
    EXPECT_TRUE(takeAll(feed).empty());
}

TEST_F(DisplayPublish, AFullResetClearsTheDisplaysBeforeTheNextPass)
{
    auto effect = makeEffect();
    DisplayFeed& feed = effect->displayFeed();
    feed.attach();
    Stereo in(88 * 3);
    render(*effect, in, 88);
    // Falls between the third and the fourth block, so only the pass at index 3 carries the reset
    // mark, and it carries it once.
    effect->reset();
    render(*effect, in, 88);
    const std::vector<DisplayPass> passes = takeAll(feed);
    ASSERT_EQ(passes.size(), 6u);
    for (std::size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(passes[i].reset, i == 3 ? 1 : 0) << i;
}

TEST_F(DisplayPublish, BypassedBothMetersTakeTheSameBypassPeaks)
{
    auto effect = makeEffect();
    effect->setBypass(true);
    DisplayFeed& feed = effect->displayFeed();
    Stereo in = sine(88 * 60, 440.0, 44100.0, 0.5f);
    // These 5280 frames run before the reader attaches and take the effect past its bypass ramp,
    // so the passes collected later show steady bypass.
    render(*effect, in, 88);
    feed.attach();
    render(*effect, in, 88);
    const std::vector<DisplayPass> passes = takeAll(feed);
    ASSERT_FALSE(passes.empty());
    const DisplayPass& last = passes.back();
    EXPECT_GT(last.inputPeak[0], 0.4f);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(last.outputPeak[c], last.inputPeak[c]) << c;
}

} // namespace
} // namespace enginetest
