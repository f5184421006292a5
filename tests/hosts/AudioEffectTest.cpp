/*
 * Checks the VST2 effect base class and the plug-in entry from the host's side, with small doubles
 * standing in for host, editor and effect. Requests go through the function pointers of the
 * effect's AEffect record, and the doubles note what arrives. Host calls land in one static list
 * that the fixture empties before its tests. The later tests cover ownership: who deletes the
 * effect once its record has been handed over.
 */
#include "hosts/vst2/sdk/AEffEditor.h"
#include "hosts/vst2/sdk/AudioEffectX.h"
#include "hosts/vst2/sdk/VstEntry.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Host calls an effect made in-process sends, recorded.
struct RecordingHost {
    static inline std::vector<int32_t> opcodes;
    static intptr_t callback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        opcodes.push_back(opcode);
        // A non-zero version is needed for runVstEntry to go on; the tests below show that an
        // answer of 0 makes it refuse.
        return opcode == audioMasterVersion ? 2400 : 0;
    }
};

class RecordingEditor : public AEffEditor {
public:
    using AEffEditor::AEffEditor;
    bool getRect(ERect** rect) override
    {
        *rect = &rect_;
        return true;
    }
    bool open(void* parent) override
    {
        parent_ = parent;
        return true;
    }
    // The parent pointer doubles as the open flag, so a test has to open the editor with a
    // non-null parent.
    void close() override { parent_ = nullptr; }
    bool isOpen() const override { return parent_ != nullptr; }
    void idle() override { ++idles; }
    bool onKeyDown(VstKeyCode& key) override
    {
        lastKey = key;
        return true;
    }
    bool setKnobMode(int32_t mode) override { return mode == kLinearMode; }

    int idles = 0;
    VstKeyCode lastKey{};
    void* parent_ = nullptr;
    // The fourth value is the right edge, which the rectangle test reads back as 534.
    ERect rect_{0, 0, 488, 534};
};

class SmallEffect : public AudioEffectX {
public:
    explicit SmallEffect(bool* destroyed = nullptr)
        : AudioEffectX(RecordingHost::callback, 1, 1), destroyed_(destroyed)
    {
        setNumInputs(2);
    }
    // The flag is the caller's and must outlive the effect, as it is written during destruction.
    ~SmallEffect() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }
    // Adds up the frames without touching the buffers, so even a negative count that slipped
    // through would show in the sum.
    void processReplacing(float**, float**, int32_t frames) override { processedFrames += frames; }
    void suspend() override { ++suspends; }
    void resume() override
    {
        ++resumes;
        // The base class makes the request for MIDI events that MainsChangedSuspendsAndResumes
        // looks for; without this call the list would stay empty.
        AudioEffectX::resume();
    }
    int32_t canDo(const char* text) override
    {
        // Gives ThrowingOperationAnswersZero a way to raise an exception from inside a dispatched
        // call.
        if (std::string(text) == "boom")
            throw std::runtime_error("boom");
        return std::string(text) == "receiveVstMidiEvent" ? kVstCanDoYes : kVstCanDoNo;
    }

    int suspends = 0;
    int resumes = 0;
    int32_t processedFrames = 0;

private:
    bool* destroyed_;
};

class AudioEffectTest : public ::testing::Test {
protected:
    // Runs after the effect member is constructed, so calls made during construction are dropped
    // as well. The list is static and would otherwise carry over from earlier tests.
    void SetUp() override { RecordingHost::opcodes.clear(); }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        AEffect* record = effect.getAeffect();
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }

    SmallEffect effect;
};

TEST_F(AudioEffectTest, MainsChangedSuspendsAndResumes)
{
    dispatch(effMainsChanged, 0, 1);
    dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(effect.resumes, 1);
    EXPECT_EQ(effect.suspends, 1);
    // Taking MIDI events, the resume asked the host for them.
    EXPECT_EQ(RecordingHost::opcodes, std::vector<int32_t>{audioMasterWantMidi});
}

TEST_F(AudioEffectTest, SampleRateAndBlockSizeAreStored)
{
    dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    dispatch(effSetBlockSize, 0, 256);
    EXPECT_FLOAT_EQ(effect.getSampleRate(), 96000.0f);
    EXPECT_EQ(effect.getBlockSize(), 256);
}

TEST_F(AudioEffectTest, EditorRequestsReachTheEditor)
{
    RecordingEditor editor(&effect);
    // Asked before an editor is attached, so the dispatcher has to cope without one.
    EXPECT_EQ(dispatch(effEditIdle), 0);
    effect.setEditor(&editor);
    EXPECT_TRUE(effect.getAeffect()->flags & effFlagsHasEditor);
    ERect* rect = nullptr;
    ASSERT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right, 534);
    int parent = 0;
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_TRUE(editor.isOpen());
    dispatch(effEditIdle);
    EXPECT_EQ(editor.idles, 1);
    // The key arrives spread over three arguments: character in the index, virtual key in the
    // value, modifier in the float.
    EXPECT_EQ(dispatch(effEditKeyDown, 'a', 3, nullptr, MODIFIER_SHIFT), 1);
    EXPECT_EQ(editor.lastKey.character, 'a');
    EXPECT_EQ(editor.lastKey.virt, 3);
    EXPECT_EQ(editor.lastKey.modifier, MODIFIER_SHIFT);
    EXPECT_EQ(dispatch(effSetEditKnobMode, 0, kLinearMode), 1);
    dispatch(effEditClose);
    EXPECT_FALSE(editor.isOpen());
    // The effect belongs to the fixture and outlives this local editor, so it must let go of the
    // pointer before the test returns.
    effect.setEditor(nullptr);
    EXPECT_FALSE(effect.getAeffect()->flags & effFlagsHasEditor);
}

TEST_F(AudioEffectTest, ProcessThunkRefusesMissingBuffers)
{
    AEffect* record = effect.getAeffect();
    float left[4] = {};
    float right[4] = {};
    float* channels[] = {left, right};
    // Three refusals in turn: no inputs, no outputs, a negative length. The valid call afterwards
    // proves that the counter does move.
    record->processReplacing(record, nullptr, channels, 4);
    record->processReplacing(record, channels, nullptr, 4);
    record->processReplacing(record, channels, channels, -1);
    EXPECT_EQ(effect.processedFrames, 0);
    record->processReplacing(record, channels, channels, 4);
    EXPECT_EQ(effect.processedFrames, 4);
}

TEST_F(AudioEffectTest, ThrowingOperationAnswersZero)
{
    // A writable array, because the dispatcher takes a plain void pointer.
    char text[] = "boom";
    EXPECT_EQ(dispatch(effCanDo, 0, 0, text), 0);
}

TEST_F(AudioEffectTest, UnknownOpcodesAnswerZero)
{
    // Mixes numbers outside the opcode range with named opcodes that this effect does not answer.
    // The explicit element type lets enumerators and plain integers share one list.
    for (int32_t opcode : std::initializer_list<int32_t>{-1, effGetVu, effOfflineNotify, effGetMidiKeyName, 80, 1000})
        EXPECT_EQ(dispatch(opcode), 0) << opcode;
}

TEST_F(AudioEffectTest, IoChangedWaitsForTheHandOver)
{
    // Before releaseToHost a change of inputs or outputs stays silent; afterwards the same call
    // reaches the host. The fixture still destroys the effect, as no effClose is sent here.
    EXPECT_FALSE(effect.isHandedToHost());
    effect.ioChanged();
    EXPECT_TRUE(RecordingHost::opcodes.empty());
    EXPECT_EQ(effect.releaseToHost(), effect.getAeffect());
    effect.ioChanged();
    EXPECT_EQ(RecordingHost::opcodes, std::vector<int32_t>{audioMasterIOChanged});
}

TEST(AudioEffectClose, EffCloseDeletesTheEffect)
{
    bool destroyed = false;
    // On the heap, because effClose deletes it. Neither effect nor record may be used after that
    // call, so the outcome is read from the outside flag.
    auto* effect = new SmallEffect(&destroyed);
    AEffect* record = effect->releaseToHost();
    EXPECT_EQ(record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_TRUE(destroyed);
}

} // namespace

namespace {

struct EntryFactories {
    static inline int made = 0;
    static std::unique_ptr<AudioEffect> make(audioMasterCallback)
    {
        ++made;
        return std::make_unique<SmallEffect>();
    }
    static std::unique_ptr<AudioEffect> fail(audioMasterCallback) { throw std::bad_alloc(); }
    static intptr_t versionZero(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }
};

TEST(VstEntryBody, RefusesWithoutAnswerOrOnFailure)
{
    // The counter is static, so it is reset before use. Its staying at 0 shows that a missing
    // callback or a version of 0 is refused before the factory runs, while the last case has the
    // factory throw and still expects a plain null.
    EntryFactories::made = 0;
    EXPECT_EQ(runVstEntry(nullptr, EntryFactories::make), nullptr);
    EXPECT_EQ(runVstEntry(EntryFactories::versionZero, EntryFactories::make), nullptr);
    EXPECT_EQ(EntryFactories::made, 0);
    EXPECT_EQ(runVstEntry(RecordingHost::callback, EntryFactories::fail), nullptr);
}

TEST(VstEntryBody, HandsTheRecordOver)
{
    AEffect* record = runVstEntry(RecordingHost::callback, EntryFactories::make);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(static_cast<AudioEffect*>(record->object)->isHandedToHost());
    // Nothing else owns the effect after the hand-over; closing it is what frees it.
    record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
}

} // namespace
