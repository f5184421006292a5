/*
 * Opens the built plug-in as a host would, through its exported names, and checks what comes back.
 * An entry point run by start() yields an AEffect, which the tests then drive through its
 * dispatcher and parameter functions. The fixture's host plays the other side: its answers
 * (version, shellHost, currentId) are set before start(), and what it recorded (ioChanged,
 * automation) is compared afterwards. The editor and shell tests load the probe binary, which
 * exports a hook for editor changes and lists a second plug-in; the others load kPlugin.
 */
#include "tests/plugin_e2e/E2EFixture.h"

#include "hosts/native/Exports.h"
#include "hosts/vst2/sdk/VstProperties.h"
#include "orvek/OrvekOS.h"
#include "tests/plugin_e2e/probe/ProbeInterface.h"

#include <cmath>
#include <cstring>

namespace e2e {
namespace {

TEST_F(PluginTest, OnlyTheFiveEntriesAreVisible)
{
    OpenedLibrary library(kPlugin);
    for (const char* name : {"VSTPluginMain", "main", "createOrvekInstance", "getOrvekPluginListPTR",
                             "getSamplerInterface"})
        EXPECT_NE(library.symbol<void*>(name), nullptr) << name;
    EXPECT_EQ(library.symbol<void*>("runVstEntry"), nullptr);
    // This is the mangled form of Orvek::OrvekVST::create with its callback and PluginLibrary
    // parameters. The string has to follow that signature: after a change to the parameters the
    // old spelling would be absent anyway, and the check would prove nothing.
    EXPECT_EQ(library.symbol<void*>("_ZN5Orvek8OrvekVST6createEPFlP7AEffectiilPvfERKNS_13PluginLibraryE"), nullptr);
}

TEST_F(PluginTest, HostAnsweringVersionZeroGetsNothingFromEitherEntry)
{
    OpenedLibrary library(kPlugin);
    // Must be set before start(), because the refusal shows only as the null pointer that start()
    // returns.
    host.version = 0;
    EXPECT_EQ(library.start("VSTPluginMain"), nullptr);
    EXPECT_EQ(library.start("main"), nullptr);
}

TEST_F(PluginTest, BothEntriesGiveTheSamePlugin)
{
    OpenedLibrary library(kPlugin);
    AEffect* first = library.start("VSTPluginMain");
    AEffect* second = library.start("main");
    ASSERT_TRUE(first && second);
    // Each entry call has to make an instance of its own, so that closing or changing one leaves
    // the other alone.
    EXPECT_NE(first, second);
    for (AEffect* effect : {first, second}) {
        EXPECT_EQ(effect->magic, kEffectMagic);
        EXPECT_EQ(effect->uniqueID, kZentraId);
        EXPECT_EQ(effect->numParams, kNumParameters);
        EXPECT_EQ(effect->numInputs, 2);
        EXPECT_EQ(effect->numOutputs, 2);
        EXPECT_EQ(effect->numPrograms, 1);
        EXPECT_EQ(effect->initialDelay, first->initialDelay);
        EXPECT_TRUE(effect->flags & effFlagsProgramChunks);
    }
    EXPECT_GT(first->initialDelay, 0);
    // The latency is already in initialDelay when the host receives the effect, so no I/O change
    // may be announced for it.
    EXPECT_EQ(host.ioChanged, 0);
}

TEST_F(PluginTest, NamesPinsAndCategory)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    EXPECT_EQ(textOf(effect, effGetEffectName), "TZR Zentra XL");
    EXPECT_EQ(textOf(effect, effGetVendorString), "Morvalent");
    EXPECT_EQ(textOf(effect, effGetProductString), "Morvalent Calderwick");
    EXPECT_EQ(dispatch(effect, effGetVendorVersion), 0x00010208);
    EXPECT_EQ(dispatch(effect, effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(dispatch(effect, effGetVstVersion), 2400);
    for (int32_t index : {0, 1}) {
        VstPinProperties pin{};
        ASSERT_EQ(dispatch(effect, effGetOutputProperties, index, 0, &pin), 1);
        EXPECT_STREQ(pin.label, "TZR Zentra XL");
        // Equality, not a bit test: a further flag on the pin would fail here as well.
        EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
        EXPECT_EQ(dispatch(effect, effGetInputProperties, index, 0, &pin), 1);
    }
    VstPinProperties pin{};
    // Index 2 is the first one past the stereo pair, and the answer 0 tells a host that counts
    // pins to stop.
    EXPECT_EQ(dispatch(effect, effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(dispatch(effect, effGetInputProperties, 2, 0, &pin), 0);
}

TEST_F(PluginTest, CanDoTable)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    struct Case {
        const char* text;
        intptr_t answer;
    };
    // The match is case-sensitive, so "bypass" gets 1 and "Bypass" gets 0. In VST 2 an answer of 0
    // means "don't know", while a firm no would be -1.
    for (const Case& c : {Case{"bypass", 1}, Case{"Bypass", 0}, Case{"receiveVstTimeInfo", 1},
                          Case{"receiveVstMidiEvent", 0}, Case{"sendVstMidiEvent", 0}, Case{"receiveVstEvents", 0},
                          Case{"", 0}})
        EXPECT_EQ(dispatch(effect, effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << c.text;
}

TEST_F(PluginTest, ParameterPropertiesAndAutomation)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    int automatable = 0;
    for (int32_t i = 0; i < effect->numParams; ++i) {
        VstParameterProperties properties;
        // The non-zero fill makes a missing terminator or a field left unwritten visible; zeroed
        // memory would pass for an empty label and cleared flags.
        std::memset(&properties, 0x55, sizeof properties);
        ASSERT_EQ(dispatch(effect, effGetParameterProperties, i, 0, &properties), 1) << i;
        // strnlen returns the full array size when it finds no terminator, so "less than" proves
        // there is one. This has to hold before strlen may run on the same label.
        EXPECT_LT(strnlen(properties.label, sizeof properties.label), sizeof properties.label) << i;
        EXPECT_GT(std::strlen(properties.label), 0u) << i;
        EXPECT_EQ(properties.displayIndex, i);
        EXPECT_EQ(properties.flags, 0);
        EXPECT_LT(textOf(effect, effGetParamName, i).size(), 64u);
        EXPECT_LT(textOf(effect, effGetParamDisplay, i).size(), 64u);
        automatable += static_cast<int>(dispatch(effect, effCanBeAutomated, i));
    }
    // Adding up the answers of 0 or 1 leaves exactly one parameter that cannot be automated: of 49
    // parameters, 48 count.
    EXPECT_EQ(automatable, kNumParameters - 1);
    VstParameterProperties properties{};
    EXPECT_EQ(dispatch(effect, effGetParameterProperties, kNumParameters, 0, &properties), 0);
}

TEST_F(PluginTest, ChunkRoundTripThroughTheHost)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    effect->setParameter(effect, 1, 0.3f);
    effect->setParameter(effect, 9, 0.7f);
    const std::vector<float> saved = allParameters(effect);
    void* data = nullptr;
    // Index 1 asks for the chunk of the current program, 0 would ask for the whole bank. The
    // plug-in sets the pointer and keeps ownership of the memory.
    const auto size = static_cast<int32_t>(dispatch(effect, effGetChunk, 1, 0, &data));
    ASSERT_GT(size, 0);
    ASSERT_NE(data, nullptr);
    // Copied at once, since the plug-in may reuse its buffer in the calls that follow.
    std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);

    // Both values move away from the saved 0.3 and 0.7, so only a chunk that was really applied
    // can bring them back.
    effect->setParameter(effect, 1, 0.9f);
    effect->setParameter(effect, 9, 0.1f);
    ASSERT_EQ(dispatch(effect, effSetChunk, 1, size, chunk.data()), size);
    EXPECT_EQ(allParameters(effect), saved);

    // Parameter 1 now differs from the chunk (0.9 against 0.3). A rejected chunk that was applied
    // in part would therefore show in the last comparison.
    effect->setParameter(effect, 1, 0.9f);
    const std::vector<float> before = allParameters(effect);
    std::vector<char> garbage(chunk.size(), 'x');
    EXPECT_EQ(dispatch(effect, effSetChunk, 1, static_cast<intptr_t>(garbage.size()), garbage.data()), 0);
    // The first half is genuine data, unlike the garbage above, so this case checks that an
    // incomplete chunk is refused as a whole.
    std::vector<char> cut(chunk.begin(), chunk.begin() + chunk.size() / 2);
    EXPECT_EQ(dispatch(effect, effSetChunk, 1, static_cast<intptr_t>(cut.size()), cut.data()), 0);
    EXPECT_EQ(allParameters(effect), before);
}

TEST_F(PluginTest, OutOfRangeSetParameterChangesNothing)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    const std::vector<float> before = allParameters(effect);
    // The first index past the end, one far beyond it and a negative one cover both sides of the
    // range.
    for (int32_t index : {kNumParameters, 1000, -1})
        effect->setParameter(effect, index, 0.77f);
    EXPECT_EQ(allParameters(effect), before);
    EXPECT_EQ(effect->getParameter(effect, kNumParameters), 0.0f);
    effect->setParameter(effect, 1, 0.25f);
    // Processing a block after the bad indices shows that the plug-in still runs and that audio
    // does not disturb the valid 0.25.
    processRamp(effect, 256);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.25f);
}

TEST_F(PluginTest, EditorChangeGivesOneAutomationMessageAndTheEchoIsIgnored)
{
    OpenedLibrary library(kProbePlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    auto editorChange = library.symbol<probe::EditorChangeProc>("zxProbeEditorChange");
    ASSERT_NE(editorChange, nullptr);
    // Plays a host that answers each automation message by writing a different value back. For 0.4
    // it sends 0.6, so an echo that got through would change the parameter, and one that was
    // reported again would add a second message.
    host.onAutomate = [](AEffect* plugin, int32_t index, float value) {
        plugin->setParameter(plugin, index, 1.0f - value);
    };
    ASSERT_EQ(editorChange(effect, 1, 0.4f), 1);
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].index, 1);
    EXPECT_FLOAT_EQ(host.automation[0].value, 0.4f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.4f);

    host.onAutomate = nullptr;
    // A change made by the host itself must not be reported back, so the count stays at the one
    // message from the editor.
    effect->setParameter(effect, 2, 0.6f);
    EXPECT_EQ(host.automation.size(), 1u);
}

TEST_F(PluginTest, ShellEnumerationWrapsAround)
{
    OpenedLibrary library(kProbePlugin);
    // Both fields must be set before start(): with an id of 0 a shell host gets the shell itself,
    // and with a plug-in's id it gets that plug-in.
    host.shellHost = true;
    host.currentId = 0;
    AEffect* shell = library.start();
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->uniqueID, 0);
    EXPECT_EQ(dispatch(shell, effGetPlugCategory), kPlugCategShell);
    struct Expected {
        int32_t id;
        const char* name;
    };
    // The shell keeps its place between calls. An id of 0 ends the list, and the second round
    // shows that the next call begins again at the first plug-in.
    for (int round = 0; round < 2; ++round) {
        for (const Expected& expected : {Expected{kZentraId, "TZR Zentra XL"}, Expected{probe::kSecondId, probe::kSecondName},
                                         Expected{0, ""}}) {
            char name[64];
            // Filled so that the name compared is one written by this call, terminator included,
            // and not a leftover from the call before.
            std::memset(name, 'x', sizeof name);
            EXPECT_EQ(dispatch(shell, effShellGetNextPlugin, 0, 0, name), expected.id) << round;
            EXPECT_STREQ(name, expected.name) << round;
        }
    }

    host.currentId = probe::kSecondId;
    AEffect* second = library.start();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->uniqueID, probe::kSecondId);
    EXPECT_EQ(textOf(second, effGetEffectName), probe::kSecondName);
    EXPECT_EQ(second->numParams, kNumParameters);
}

TEST_F(PluginTest, MakersDoorListsOneDescriptorAndMakesInstances)
{
    OpenedLibrary library(kPlugin);
    auto list = library.symbol<GetOrvekPluginListProc>("getOrvekPluginListPTR");
    auto create = library.symbol<CreateOrvekInstanceProc>("createOrvekInstance");
    auto sampler = library.symbol<GetSamplerInterfaceProc>("getSamplerInterface");
    ASSERT_TRUE(list && create && sampler);
    Orvek::PluginDescriptorList* first = list();
    Orvek::PluginDescriptorList* second = list();
    // Asking again must return the same list without adding to it, hence the count of 1 after two
    // calls.
    ASSERT_EQ(first, second);
    ASSERT_EQ(second->count(), 1);
    EXPECT_EQ(second->get(0)->uniqueId, kZentraId);
    EXPECT_STREQ(second->get(0)->name, "TZR Zentra XL");
    EXPECT_EQ(sampler(nullptr), nullptr);
    // The caller owns the instance. It is declared after library and so is deleted first, while
    // the code of its destructor is still loaded.
    std::unique_ptr<Orvek::OrvekOS> instance(create(nullptr, kZentraId));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getNumHostParameters(), kNumParameters);
    EXPECT_NE(sampler(instance.get()), nullptr);
}

} // namespace
} // namespace e2e
