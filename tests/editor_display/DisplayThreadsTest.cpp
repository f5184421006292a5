#include "DisplayFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace displaytest {
namespace {

using DisplayThreadsTest = DisplayFixture;

// The feed's side runs on its own thread, as the audio thread does, while the GUI thread
// draws, opens and closes pages and changes the plotted parameters (run it in a
// thread-sanitizer build to see the hand-over is clean).
TEST_F(DisplayThreadsTest, FeedWritesWhileTheGuiDraws)
{
    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    CLineVUBar* in = display->leftBar();
    CLineVUBar* out = display->rightBar();
    CPlotDisplay* plot = display->plot();
    std::thread audio([&] {
        std::vector<float> block(256);
        for (int i = 0; !stop.load(); ++i) {
            for (size_t k = 0; k < block.size(); ++k)
                block[k] = 0.5f * static_cast<float>((k * 7 + static_cast<size_t>(i)) % 64) / 64.0f;
            in->setLevels(block[3], block[5]);
            out->setLevels(block[9], block[11]);
            plot->addAnalyserSamples(block.data(), block.data(), static_cast<int>(block.size()));
            plot->setModulatedFrequencies(1000.0f + static_cast<float>(i % 500), 200.0f);
            plot->setModulatedFrequencies2(3000.0f, 100.0f + static_cast<float>(i % 50));
            display->setDirty(true);
            passes.fetch_add(1);
        }
    });
    Velmo_AttachedWindow* envelope = page("Envelope");
    for (int i = 0; i < 100 || passes.load() < 50; ++i) {
        if (i % 20 == 0)
            clickTitle(envelope);
        param(P::kLowPassFreq).setValue(500.0f + static_cast<float>(i * 10));
        param(P::kLpStrength).setValue((i & 1) ? 0.5f : 0.0f);
        redrawAfter(15);
    }
    stop.store(true);
    audio.join();
    EXPECT_GT(passes.load(), 0);
}

} // namespace
} // namespace displaytest
