// The plug-in as a host drives it from its threads: this thread is the GUI thread (open,
// idle, a few edits, close), another sets every parameter as automation does, and an
// audio thread processes. The sanitizer builds look for use after free and races.

#include "tests/editor/EditorFixture.h"

#include "editor/display/MultiDisplay.h"
#include "hosts/native/PluginLibrary.h"
#include "hosts/vst2/HeadlessEditorWindow.h"
#include "hosts/vst2/OrvekVST.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "orvek/OrvekOS.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/views/Frame.h"
#include "velmo/views/ParameterSubscription.h"
#include "velmo/views/VelmorraEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// Answers the version question with 2400, which stands for VST 2.4, and everything else with 0, so
// the plug-in gets no further help from its host.
intptr_t quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class EditorThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ownership moves from the unique pointer to the effect record. From there on the adapter
        // pointer is only borrowed, and effClose in TearDown ends the life of both.
        std::unique_ptr<Orvek::OrvekVST> made = Orvek::OrvekVST::create(quietHost, Orvek::thisPluginLibrary());
        ASSERT_TRUE(made);
        adapter = made.get();
        record = made.release()->releaseToHost();
        // The headless window has to be in place before the first effEditOpen, so that opening
        // needs no display server.
        ASSERT_TRUE(adapter->useEditorWindow(std::make_unique<Vst2Host::HeadlessEditorWindow>()));
        // Rate and block size are set while the effect is still switched off. The audio thread's
        // blocks of 256 frames stay within the 512 announced here.
        dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        dispatch(effSetBlockSize, 0, 512);
        dispatch(effMainsChanged, 0, 1);
    }
    void TearDown() override
    {
        // The threads call through the record, so they must be joined before effClose. The record
        // is null when SetUp failed early, and then there is nothing to close.
        stopThreads();
        if (record)
            dispatch(effClose);
    }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }
    Velmo::CVelmorraEditor* toolkitEditor() const
    {
        return dynamic_cast<Velmo::CVelmorraEditor*>(adapter->instance()->editor());
    }

    // Every parameter, one after another, to values that sweep the range.
    void startAutomation()
    {
        threads.emplace_back([this] {
            uint32_t noise = 12345u;
            while (!stop.load(std::memory_order_relaxed)) {
                for (int32_t i = 0; i < record->numParams; ++i) {
                    // The product wraps around at 32 bits, which is well defined for unsigned
                    // numbers. The upper 24 bits divided by 2^24 give values from 0 up to 16777215
                    // / 16777216, just below 1, all of them exact in a float.
                    noise = noise * 1664525u + 1013904223u;
                    record->setParameter(record, i, static_cast<float>(noise >> 8) / 16777216.0f);
                }
                // Counted after a whole sweep, so a count above zero means that each parameter was
                // set at least once. Relaxed order is enough, as the test reads the count after
                // the join.
                automationRounds.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    void startAudio()
    {
        threads.emplace_back([this] {
            std::vector<float> left(256, 0.25f), right(256, -0.25f), outLeft(256), outRight(256);
            float* inputs[] = {left.data(), right.data()};
            float* outputs[] = {outLeft.data(), outRight.data()};
            while (!stop.load(std::memory_order_relaxed))
                record->processReplacing(record, inputs, outputs, 256);
        });
    }
    void stopThreads()
    {
        // The flag must be raised before the joins or they would wait forever. A second call, as
        // from TearDown after a test has stopped the threads itself, finds an empty list and does
        // nothing. The flag stays raised, so threads started later would end at once.
        stop.store(true);
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
    }

    // A click on the title of a page of the display area, when the editor has one.
    void clickPage(int page)
    {
        Velmo::CVelmorraEditor* editor = toolkitEditor();
        Velmo::CFrame* frame = editor ? editor->getFrame() : nullptr;
        auto* window = frame ? dynamic_cast<Velmo::HeadlessFrame*>(frame->getPlatformFrame()) : nullptr;
        Velmo::CMultiDisplay* display = nullptr;
        for (int i = 0; frame && i < frame->viewCount() && !display; ++i)
            display = dynamic_cast<Velmo::CMultiDisplay*>(frame->viewAt(i));
        // Without an open editor, a headless frame or a display area the click is quietly left
        // out.
        if (!window || !display)
            return;
        const Velmo::CRect title = Velmo::CMultiDisplay::pageRects(page).title;
        const Velmo::CRect& area = display->viewSize();
        const Velmo::CPoint at(area.left + (title.left + title.right) / 2, area.top + (title.top + title.bottom) / 2);
        window->pressButton(at, Velmo::kLButton);
        window->releaseButton(at, 0);
    }

    Orvek::OrvekVST* adapter = nullptr;
    AEffect* record = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<int> automationRounds{0};
    std::vector<std::thread> threads;
};

TEST_F(EditorThreads, EditorOpensDrivesAndClosesWhileAnotherThreadSetsEveryParameter)
{
    ASSERT_NE(toolkitEditor(), nullptr);
    startAutomation();
    startAudio();
    // A made-up handle that is not null. It points to no memory and must not be followed.
    void* parent = reinterpret_cast<void*>(0x77);
    constexpr int kCycles = 200;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ASSERT_EQ(dispatch(effEditOpen, 0, 0, parent), 1) << cycle;
        dispatch(effEditIdle);
        clickPage(cycle % Velmo::CMultiDisplay::kPageCount);
        // Writes every seventh parameter from the GUI thread while the automation thread writes
        // them too. The start moves with the cycle, so seven cycles in a row reach all of them:
        // cycle 9 sets 2, 9, 16 and so on to 0.9.
        for (int32_t i = cycle % 7; i < record->numParams; i += 7)
            record->setParameter(record, i, static_cast<float>(cycle % 11) / 10.0f);
        dispatch(effEditIdle);
        dispatch(effEditClose);
    }
    // Both threads worked through all the openings and closings and stop only here.
    stopThreads();
    EXPECT_GT(automationRounds.load(), 0);
}

// The product editor on this thread, its parameters set from another.
class EditorParameterThreads : public editortest::EditorTest {
protected:
    // Matches by the address of the bound parameter and gives null when no animated knob shows it.
    Velmo::Velmo_AnimKnob* knobOf(Orvek::ParameterProperty* bound) const
    {
        for (int i = 0; i < frame()->viewCount(); ++i) {
            auto* knob = dynamic_cast<Velmo::Velmo_AnimKnob*>(frame()->viewAt(i));
            if (knob && knob->getParameter() == bound)
                return knob;
        }
        return nullptr;
    }
};

TEST_F(EditorParameterThreads, AChangeFromAnotherThreadReachesTheViewsAtTheNextIdleOnly)
{
    open();
    settle(2);
    Orvek::ParameterProperty* gain = parameter(ZentraParameter::kInputGain);
    Velmo::Velmo_AnimKnob* knob = knobOf(gain);
    ASSERT_NE(knob, nullptr);
    const float before = knob->getValue();
    // The join in the same statement ends all eleven writes before the knob is read, so the check
    // below is not a race. The last value written is 1.0, and that is what one idle must bring to
    // the knob.
    std::thread([gain] {
        for (int i = 0; i <= 10; ++i)
            gain->setNormalizedValue(static_cast<float>(i) / 10.0f);
    }).join();
    EXPECT_FLOAT_EQ(knob->getValue(), before) << "no view is touched on the setting thread";
    editor->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
}

TEST_F(EditorParameterThreads, CloseLetsGoOfEveryParameter)
{
    // The count may already include subscriptions from elsewhere, so it is compared with its value
    // before opening.
    const std::size_t before = Velmo::subscribedParameterCount();
    open();
    // Shows that opening really subscribed to more than half of the parameters; otherwise the
    // checks after closing would prove nothing.
    EXPECT_GT(Velmo::subscribedParameterCount(), before + ZentraParameter::kParameterCount / 2);
    editor->close();
    EXPECT_EQ(Velmo::subscribedParameterCount(), before);
    for (int32_t i = 0; i < ZentraParameter::kParameterCount; ++i)
        EXPECT_EQ(parameter(static_cast<ZentraParameter::Index>(i))->viewListenerCount(), 0u) << i;
}

} // namespace
