#include "tests/editor/EditorFixture.h"

#include "core/Registry.h"
#include "editor/display/MultiDisplay.h"
#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/presets/PresetInterface.h"
#include "velmo/input/Buttons.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using namespace editortest;
using namespace Velmo;
using P = ZentraParameter::Index;

// The editor fed by the real effect with a deterministic signal: a kick and a hat over a
// chord, loud enough for the limiter, with the envelope and the LFO moving both filters.
class EditorPagesGolden : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        set(P::kInputGain, 0.85f);
        set(P::kLowPassFreq, 0.62f);
        set(P::kHighPassFreq, 0.22f);
        set(P::kLowPassQ, 0.55f);
        set(P::kLpStrength, 0.8f);
        set(P::kHpStrength, 0.35f);
        set(P::kLpStrengthLfo, 0.7f);
        set(P::kHpStrengthLfo, 0.6f);
        set(P::kLfoRate, 0.6f);
        set(P::kRingModStrength, 0.3f);
        set(P::kFreqModStrength, 0.3f);
        parameter(P::kLimiterBypass)->setValue(1.0f);
        // The system page shows the preset folder: a fixed one, not the test's temporary home.
        Core::writeRegistryString(kPresetSettingsKey, kPresetFolderValue, "/home/musician/Music/zentra XL/Presets/");
        open();
        feed(600);
    }
    void set(P index, float normalised) { parameter(index)->setNormalizedValue(normalised); }

    // Sub-blocks of 88 frames; the GUI side idles every 15 ms of audio.
    void feed(int subBlocks)
    {
        Stereo block(88);
        for (int b = 0; b < subBlocks; ++b) {
            for (int i = 0; i < 88; ++i) {
                const double t = (sample_ + i) / 44100.0;
                const double beat = std::fmod(t, 0.25);
                const double burst = std::exp(-beat * 30.0) * std::sin(2.0 * std::numbers::pi * 90.0 * beat);
                noise_ = noise_ * 1664525u + 1013904223u;
                const double hat = std::exp(-std::fmod(t, 0.125) * 40.0)
                                   * (static_cast<double>(noise_ >> 8) / 8388608.0 - 1.0);
                const double chord = 0.25 * (std::sin(2.0 * std::numbers::pi * 220.0 * t)
                                             + std::sin(2.0 * std::numbers::pi * 277.2 * t)
                                             + std::sin(2.0 * std::numbers::pi * 1318.5 * t));
                block.left[i] = static_cast<float>(0.9 * burst + 0.5 * hat + chord);
                block.right[i] = static_cast<float>(0.8 * burst + 0.5 * hat + chord);
            }
            sample_ += 88;
            processBlock(*effect, block, 88);
            if (b % 8 == 7) {
                clock.advance(15);
                editor->idle();
            }
        }
    }
    void openPage(int page)
    {
        const CRect title = CMultiDisplay::pageRects(page).title;
        const CRect& area = editor->getDisplay()->viewSize();
        const CPoint at(area.left + (title.left + title.right) / 2, area.top + (title.top + title.bottom) / 2);
        window()->pressButton(at, kLButton);
        window()->releaseButton(at, 0);
    }

    int64_t sample_ = 0;
    uint32_t noise_ = 12345u;
};

TEST_F(EditorPagesGolden, EachPageOpenOverALiveFeed)
{
    const char* const names[CMultiDisplay::kPageCount] = {"envelope", "lfo", "ringmod", "freqmod",
                                                          "distortion", "limiter", "system"};
    for (int page = 0; page < CMultiDisplay::kPageCount; ++page) {
        SCOPED_TRACE(names[page]);
        openPage(page);
        // Long enough for the page's opening animation to end: the golden shows the page
        // as a musician sees it, not half open.
        feed(480);
        EXPECT_TRUE(matchesGolden(std::string("editor-page-") + names[page]));
        openPage(page);
        settle(20, 15);
    }
}

TEST_F(EditorPagesGolden, FeedShowsOnTheClosedDisplay)
{
    settle(2, 15);
    EXPECT_TRUE(matchesGolden("editor-fed"));
}

} // namespace
