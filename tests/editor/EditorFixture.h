#pragma once

#include "editor/ZentraEditor.h"
#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/EmbeddedResources.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ProcessData.h"
#include "orvek/ResourceStore.h"
#include "tests/support/Golden.h"
#include "tests/support/TempDir.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/platform/headless/ManualClock.h"
#include "velmo/views/Frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace editortest {

// The factory presets the library carries, as paths below the preset folder
// ("Leads/Some Lead.fxp").
inline std::vector<std::string> factoryPresetFiles()
{
    std::vector<std::string> files;
    ResourceStore store;
    const ResourceBlob blob = mainResourceBlob();
    if (!store.openResources(blob.data, blob.size))
        return files;
    for (int i = 0; i < store.resourceCount(); ++i) {
        const std::string name = store.resourceAt(i)->name;
        if (name.rfind("presets/", 0) == 0)
            files.push_back(name.substr(8));
    }
    store.closeResources();
    return files;
}

// The host of one instance: logs the edits it is told of ("begin 3", "automate 3",
// "end 3").
class ScriptedHost : public Orvek::OrvekCallback {
public:
    int32_t beginEdit(int32_t hostIndex) override
    {
        log.push_back("begin " + std::to_string(hostIndex));
        return 1;
    }
    int32_t endEdit(int32_t hostIndex) override
    {
        log.push_back("end " + std::to_string(hostIndex));
        return 1;
    }
    void automate(int32_t hostIndex, float /*normalized*/) override
    {
        if (log.empty() || log.back() != "automate " + std::to_string(hostIndex))
            log.push_back("automate " + std::to_string(hostIndex));
    }
    double getTempo() override { return 120.0; }
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }

    std::vector<std::string> log;
};

// Two channels of one block, a constant level.
struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
    explicit Stereo(std::size_t frames, float level = 0.0f) : left(frames, level), right(frames, level) {}
};

// Runs one block of the effect in place.
inline void processBlock(CZentra& effect, Stereo& block, int32_t frames)
{
    float* channels[2] = {block.left.data(), block.right.data()};
    Orvek::ProcessData data;
    data.setup(channels, 1, channels, 1, frames);
    data.time.tempo = 120.0f;
    effect.process(data);
}

// The real effect with its editor, opened in a headless frame under a manual clock.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = std::make_unique<CZentra>(&host, createZentraEditor);
        effect->setSampleRate(44100.0f);
        effect->setBlockSize(512);
        editor = dynamic_cast<CZentraEditor*>(effect->Orvek::OrvekOS::editor());
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        if (editor)
            editor->close();
    }

    void open()
    {
        ASSERT_TRUE(editor->open(nullptr));
        ASSERT_NE(frame(), nullptr);
    }
    Velmo::CFrame* frame() const { return editor->getFrame(); }
    Velmo::HeadlessFrame* window() const { return static_cast<Velmo::HeadlessFrame*>(frame()->getPlatformFrame()); }
    Orvek::ParameterProperty* parameter(ZentraParameter::Index index) const
    {
        return effect->getParameter(index);
    }
    // Timed views settle: the clock moves on and the frame draws, a few times.
    void settle(int rounds = 30, uint32_t stepMs = 20)
    {
        for (int i = 0; i < rounds; ++i) {
            clock.advance(stepMs);
            editor->idle();
        }
    }
    ::testing::AssertionResult matchesGolden(const std::string& name)
    {
        frame()->drawNow();
        Velmo::CMemoryBitmap* back = frame()->getBackBuffer();
        // The back buffer is stored bottom row first.
        const uint8_t* top = back->bytes() + static_cast<size_t>(back->height() - 1) * back->stride();
        return zxtest::matchesGolden("editor/" + name, top, static_cast<unsigned>(back->width()),
                                     static_cast<unsigned>(back->height()), -back->stride());
    }

    zxtest::IsolatedHome home;
    Velmo::ManualClock clock{100000};
    ScriptedHost host;
    std::unique_ptr<CZentra> effect;
    CZentraEditor* editor = nullptr;
};

} // namespace editortest
