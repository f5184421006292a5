/*
 * Checks that the effect's state can be saved, loaded again and refused as a whole. Many tests
 * save a chunk from one instance, load it into a fresh one and compare the parameters. Others
 * build chunks by hand from a parameter block and a container, to cover partial, unusual or
 * damaged input. Where a test needs a link off with an amount set, it writes the amount first,
 * because moving an amount from 0 switches its link on.
 */
#include "effect/PresetState.h"
#include "orvek/ParameterChunk.h"
#include "orvek/PresetStateContainer.h"
#include "tests/effect_state/StateFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace statetest {
namespace {

using namespace ZentraParameter;

// Reads a chunk the way any other reader would, independent of the effect.
PresetStateContainer readContainer(const std::vector<unsigned char>& chunk)
{
    PresetStateContainer state;
    state.setId("TZR-zentra-Preset");
    // EXPECT is used because ASSERT can't appear in a function that returns a value; after a
    // failure the container is returned as it is.
    EXPECT_EQ(state.load(chunk.data(), static_cast<int>(chunk.size())), PresetStateContainer::kLoaded);
    return state;
}

std::string entryText(const PresetStateContainer& state, const char* name, int* size = nullptr)
{
    const void* data = nullptr;
    // The length is 0 when there is no such entry, and the result is then an empty string.
    const int length = state.getSubChunk(name, &data);
    if (size)
        *size = length;
    // Reads up to the terminator, not by length, so this suits only entries stored with their
    // terminating zero.
    return length > 0 ? std::string(static_cast<const char*>(data)) : std::string();
}

// A state holding only the given entries, as another writer could make it.
std::vector<unsigned char> handMadeChunk(const std::vector<Orvek::ParameterChunkEntry>& parameters,
                                         const char* name, const char* limiter = nullptr)
{
    std::vector<uint8_t> block;
    EXPECT_TRUE(Orvek::encodeParameterChunk("TZR zentra", parameters, false, block));
    PresetStateContainer state;
    state.setId("TZR-zentra-Preset");
    state.setName(name);
    state.addSubChunk("Parameters", block.data(), static_cast<int>(block.size()));
    // Without a limiter text the entry is left out entirely, which differs from storing an empty
    // one.
    if (limiter)
        state.addStringSubChunk("GLOBAL.LIMITER.ON", limiter);
    void* data = nullptr;
    const int size = state.build(&data);
    // The bytes are copied into the returned vector before state goes out of scope.
    const auto* bytes = static_cast<const unsigned char*>(data);
    return {bytes, bytes + size};
}

Orvek::ParameterChunkEntry entry(const char* identifier, float value)
{
    // The entry starts zeroed and at most size - 1 characters are copied, so the identifier always
    // ends with a zero; a longer one is cut.
    Orvek::ParameterChunkEntry e{};
    std::strncpy(e.identifier, identifier, sizeof e.identifier - 1);
    e.value = value;
    return e;
}

class EffectState : public StateTest {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with its own effect.
    std::unique_ptr<CZentra> effect = makeEffect();
};

TEST_F(EffectState, ChunkHoldsTheParametersUncompressedAndTheFlags)
{
    const PresetStateContainer state = readContainer(saveChunk(*effect));
    // This must stop the test on failure, because the entries are dereferenced just below. More
    // than three entries are allowed, but the first three are fixed in order.
    ASSERT_GE(state.getEntryCount(), 3);
    EXPECT_STREQ(state.getEntry(0)->name, "Parameters");
    EXPECT_STREQ(state.getEntry(1)->name, "GLOBAL.LIMITER.ON");
    EXPECT_STREQ(state.getEntry(2)->name, "isNewFilterPreset");
    EXPECT_EQ(entryText(state, "isNewFilterPreset"), "TRUE");

    const void* block = nullptr;
    const int size = state.getSubChunk("Parameters", &block);
    // A header and 49 entries of fixed size. If the number of saved parameters changes, this count
    // has to change with it.
    ASSERT_EQ(std::size_t(size), Orvek::ParameterChunk::kHeaderSize + 49 * Orvek::ParameterChunk::kEntrySize);
    // The block begins with a zero-terminated name, so it can be compared as a string.
    EXPECT_STREQ(static_cast<const char*>(block), "TZR zentra");
    EXPECT_EQ(static_cast<const unsigned char*>(block)[Orvek::ParameterChunk::kCompressedOffset], 0);
}

TEST_F(EffectState, GlobalLimiterOffIsSavedAsFalseAndLoadsBack)
{
    effect->globalLimiterProperty().setValue(0.0f);
    const std::vector<unsigned char> chunk = saveChunk(*effect);
    int size = 0;
    // The container is a temporary, which is fine here because entryText() copies the text out
    // before it is destroyed.
    EXPECT_EQ(entryText(readContainer(chunk), "GLOBAL.LIMITER.ON", &size), "FALSE");
    // Five letters and the terminating zero.
    EXPECT_EQ(size, 6);

    auto other = makeEffect();
    // The new instance must start with the limiter on; otherwise the 0 after the load could simply
    // be its starting value.
    ASSERT_EQ(other->globalLimiterProperty().value(), 1.0f);
    ASSERT_TRUE(other->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_EQ(other->globalLimiterProperty().value(), 0.0f);
}

TEST_F(EffectState, WithoutTheLimiterEntryTheGlobalLimiterStaysAsItWas)
{
    // Switches off saving of the limiter, so the chunk has no entry for it.
    effect->setSaveGlobalLimiterState(0);
    effect->globalLimiterProperty().setValue(0.0f);
    const std::vector<unsigned char> chunk = saveChunk(*effect);
    // A length of 0 means the entry is absent; no data pointer is needed to ask.
    EXPECT_EQ(readContainer(chunk).getSubChunk("GLOBAL.LIMITER.ON", nullptr), 0);

    auto other = makeEffect();
    ASSERT_TRUE(other->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    // The saving instance had it off, yet the loading one keeps its own 1, since the chunk says
    // nothing about it.
    EXPECT_EQ(other->globalLimiterProperty().value(), 1.0f);
}

TEST_F(EffectState, LimiterEntryIsReadByItsFirstFourCharacters)
{
    struct Case {
        const char* text;
        float expected;
    };
    // TRUEISH counts as on because only its first four characters are compared. The comparison
    // respects case, so the lower-case text means off, and TRU fails at the fourth position.
    for (const Case& c : {Case{"TRUE", 1.0f}, Case{"TRUEISH", 1.0f}, Case{"FALSE", 0.0f}, Case{"true", 0.0f},
                          Case{"TRU", 0.0f}}) {
        // Starts from the opposite of the expected value, so the load has to change it: an
        // expected 1 starts at 0.
        effect->globalLimiterProperty().setValue(1.0f - c.expected);
        const auto chunk = handMadeChunk({entry("LOWPASSFREQ", 500.0f)}, "Limiter", c.text);
        ASSERT_TRUE(effect->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
        EXPECT_EQ(effect->globalLimiterProperty().value(), c.expected) << c.text;
    }
}

TEST_F(EffectState, SwitchedOffLinksLoadWithoutTheirPercentage)
{
    // The amounts switch their links on; the switches go off after them.
    parameter(*effect, kRingModLinkFreqPercent).setValue(0.5f);
    parameter(*effect, kRingModLinkFreq).setValue(0.0f);
    parameter(*effect, kFreqModLinkFreqPercent).setValue(-0.5f);
    parameter(*effect, kFreqModLinkFreq).setValue(0.0f);
    parameter(*effect, kFreqModLinkMixPercent).setValue(0.25f);
    const auto chunk = saveChunk(*effect);

    auto other = makeEffect();
    ASSERT_TRUE(other->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    // The 0.5 saved with its link off comes back as 0, so the amount can't return when the link is
    // later switched on.
    EXPECT_EQ(parameter(*other, kRingModLinkFreqPercent).value(), 0.0f);
    EXPECT_EQ(parameter(*other, kFreqModLinkFreqPercent).value(), 0.0f);
    // Only the frequency amount hangs on the switch.
    EXPECT_EQ(parameter(*other, kFreqModLinkMixPercent).value(), 0.25f);
}

TEST_F(EffectState, AnAmountSetAloneReloadsWithItsLink)
{
    // The switches are not written here: moving the amounts from 0 switches both links on, and the
    // saved state must hold that.
    parameter(*effect, kRingModLinkFreqPercent).setValue(-0.25f);
    parameter(*effect, kFreqModLinkFreqPercent).setValue(0.3f);
    const auto chunk = saveChunk(*effect);

    auto other = makeEffect();
    ASSERT_TRUE(other->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_TRUE(parameter(*other, kRingModLinkFreq).boolValue());
    EXPECT_EQ(parameter(*other, kRingModLinkFreqPercent).value(), -0.25f);
    EXPECT_TRUE(parameter(*other, kFreqModLinkFreq).boolValue());
    EXPECT_EQ(parameter(*other, kFreqModLinkFreqPercent).value(), 0.3f);
}

// A state that holds an amount with its link off loads gated, whatever order its entries
// come in: loading the amount never switches the link on.
TEST_F(EffectState, AStoredAmountWithItsLinkOffLoadsGated)
{
    // With plain parameter writes this order would go wrong at the amount: it moves from 0 to 0.5
    // and would switch the link back on.
    const std::vector<Orvek::ParameterChunkEntry> switchFirst = {
        entry("RinkModLinkFreq", 0.0f), entry("RinkModLinkFreqPerc.", 0.5f), entry("FreqModLinkFreq", 0.0f),
        entry("FreqModLinkFreqPerc.", 0.5f)};
    // In this order the amount arrives before its switch, so it can't be gated by the switch entry
    // alone at the moment it is read.
    const std::vector<Orvek::ParameterChunkEntry> amountFirst = {
        entry("RinkModLinkFreqPerc.", 0.5f), entry("RinkModLinkFreq", 0.0f), entry("FreqModLinkFreqPerc.", 0.5f),
        entry("FreqModLinkFreq", 0.0f)};
    // Both orders run on the same effect and must end in the same state.
    for (const auto& entries : {switchFirst, amountFirst}) {
        const auto chunk = handMadeChunk(entries, "Gated");
        ASSERT_TRUE(effect->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
        EXPECT_FALSE(parameter(*effect, kRingModLinkFreq).boolValue());
        EXPECT_EQ(parameter(*effect, kRingModLinkFreqPercent).value(), 0.0f);
        EXPECT_FALSE(parameter(*effect, kFreqModLinkFreq).boolValue());
        EXPECT_EQ(parameter(*effect, kFreqModLinkFreqPercent).value(), 0.0f);
    }
}

TEST_F(EffectState, SwitchedOnLinksKeepTheirPercentage)
{
    // The counterpart to the switched-off case: with the links on, the amounts must come back
    // exactly, including the negative one.
    parameter(*effect, kRingModLinkFreq).setValue(1.0f);
    parameter(*effect, kRingModLinkFreqPercent).setValue(0.5f);
    parameter(*effect, kFreqModLinkFreq).setValue(1.0f);
    parameter(*effect, kFreqModLinkFreqPercent).setValue(-0.5f);
    const auto chunk = saveChunk(*effect);

    auto other = makeEffect();
    ASSERT_TRUE(other->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_EQ(parameter(*other, kRingModLinkFreqPercent).value(), 0.5f);
    EXPECT_EQ(parameter(*other, kFreqModLinkFreqPercent).value(), -0.5f);
}

TEST_F(EffectState, EveryValueAndTheNameSurviveARoundTrip)
{
    for (int32_t i = 0; i < kParameterCount; ++i) {
        Orvek::ParameterProperty& p = parameter(*effect, i);
        // 30 percent of the range lies away from both ends; for a range of 0 to 10 it gives 3.
        p.setValue(p.minimum() + (p.maximum() - p.minimum()) * 0.3f);
    }
    // Both links are forced on after the sweep, because a link that is off would load its amount
    // as 0 and break the comparison.
    parameter(*effect, kRingModLinkFreq).setValue(1.0f);
    parameter(*effect, kFreqModLinkFreq).setValue(1.0f);
    // A negative amount also exercises the flip, which is stored apart from the sign.
    parameter(*effect, kRateLinkAmount).setValue(-0.4f);
    effect->setPresetName("Round Trip");
    // Read back after all the edits, because writing one parameter can move others, as the filter
    // mode and the links do.
    const std::vector<float> saved = values(*effect);
    const auto chunk = saveChunk(*effect);

    auto other = makeEffect();
    ASSERT_TRUE(other->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_EQ(values(*other), saved);
    EXPECT_LT(parameter(*other, kRateLinkAmount).value(), 0.0f);
    EXPECT_STREQ(other->getPresetName(), "Round Trip");
}

TEST_F(EffectState, ParametersMissingFromTheChunkFallBackToTheirDefaults)
{
    parameter(*effect, kInputGain).setValue(2.0f);
    parameter(*effect, kLowPassFreq).setValue(900.0f);
    // One known and one unknown identifier: the unknown one is skipped and doesn't make the load
    // fail.
    const auto chunk = handMadeChunk({entry("LOWPASSFREQ", 500.0f), entry("NOSUCHPARAMETER", 3.0f)}, "Partial");
    ASSERT_TRUE(effect->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_EQ(parameter(*effect, kLowPassFreq).value(), 500.0f);
    // The 2.0 set above is gone: a load replaces the whole state, so a parameter without an entry
    // returns to its default and doesn't keep its old value.
    EXPECT_EQ(parameter(*effect, kInputGain).value(), 1.0f);
    EXPECT_EQ(parameter(*effect, kLpRelease).value(), 50.0f);
    EXPECT_STREQ(effect->getPresetName(), "Partial");
}

TEST_F(EffectState, PresetNameEntryOutranksTheContainerName)
{
    std::vector<uint8_t> block;
    const std::vector<Orvek::ParameterChunkEntry> entries{entry("LOWPASSFREQ", 500.0f)};
    ASSERT_TRUE(Orvek::encodeParameterChunk("TZR zentra", entries, false, block));
    PresetStateContainer state;
    state.setId("TZR-zentra-Preset");
    state.setName("Container Name");
    state.addSubChunk("Parameters", block.data(), static_cast<int>(block.size()));
    // Outside input: the name is not terminated inside its entry.
    state.addSubChunk("PRESETNAME", "Entry Name", 10);
    void* data = nullptr;
    const int size = state.build(&data);
    ASSERT_TRUE(effect->setPresetChunk(data, size));
    // The entry is exactly 10 characters long with no terminating zero, so the loader has to take
    // the name by its length.
    EXPECT_STREQ(effect->getPresetName(), "Entry Name");
}

TEST_F(EffectState, RefusedChunksChangeNothing)
{
    // The parameter, the limiter and the name all differ from what the corrupt chunk holds (500,
    // TRUE, Corrupt), so even a partial load would show.
    parameter(*effect, kLowPassFreq).setValue(900.0f);
    effect->globalLimiterProperty().setValue(0.0f);
    effect->setPresetName("Kept");
    const std::vector<float> before = values(*effect);

    std::vector<unsigned char> good = saveChunk(*effect);
    std::vector<unsigned char> corruptParameters =
        handMadeChunk({entry("LOWPASSFREQ", 500.0f)}, "Corrupt", "TRUE");
    {
        // Break the parameter block's version inside an otherwise sound container.
        PresetStateContainer state = readContainer(corruptParameters);
        const void* block = nullptr;
        const int size = state.getSubChunk("Parameters", &block);
        // Copied because the container hands out its data as const.
        std::vector<unsigned char> broken(static_cast<const unsigned char*>(block),
                                          static_cast<const unsigned char*>(block) + size);
        // Only the parameter block is damaged. The container is then built anew around it, so it
        // is consistent in itself and the refusal has to come from the block.
        broken[Orvek::ParameterChunk::kHeaderSizeOffset] = 47;
        PresetStateContainer rebuilt;
        rebuilt.setId("TZR-zentra-Preset");
        rebuilt.setName("Corrupt");
        rebuilt.addSubChunk("Parameters", broken.data(), size);
        rebuilt.addStringSubChunk("GLOBAL.LIMITER.ON", "TRUE");
        void* data = nullptr;
        const int built = rebuilt.build(&data);
        corruptParameters.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + built);
    }
    // The first half only, so the data ends before the container does.
    std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> flipped = good;
    // The exclusive or with a value other than 0 always changes the byte, here the third from the
    // end.
    flipped[flipped.size() - 3] ^= 0x5A;

    // The size is kept apart from the bytes, so that good data can be passed with a wrong size,
    // such as 9 or -1.
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int32_t size;
    };
    const Case cases[] = {
        {"nine bytes of a good chunk", good, 9},
        {"ten bytes of garbage", std::vector<unsigned char>(10, 0xAB), 10},
        {"a truncated chunk", truncated, static_cast<int32_t>(truncated.size())},
        {"a damaged payload", flipped, static_cast<int32_t>(flipped.size())},
        {"a refused parameter block", corruptParameters, static_cast<int32_t>(corruptParameters.size())},
        {"a negative size", good, -1},
    };
    // The cases share one effect, so anything a refused chunk left behind would also show in the
    // cases after it.
    for (const Case& c : cases) {
        EXPECT_FALSE(effect->setPresetChunk(c.bytes.data(), c.size)) << c.what;
        // Checked after each refusal: the effect has to judge the whole chunk before it applies
        // any of it.
        EXPECT_EQ(values(*effect), before) << c.what;
        EXPECT_STREQ(effect->getPresetName(), "Kept") << c.what;
        EXPECT_EQ(effect->globalLimiterProperty().value(), 0.0f) << c.what;
    }
    // A null pointer is refused even though the size given is positive.
    EXPECT_FALSE(effect->setPresetChunk(nullptr, 100));
}

TEST_F(EffectState, LongProgramNamesAreCutTo255Characters)
{
    const std::string longName(300, 'n');
    effect->setPresetName(longName.c_str());
    // 300 characters go in and the first 255 remain.
    EXPECT_EQ(std::string(effect->getPresetName()), longName.substr(0, 255));
    effect->setPresetName(nullptr);
    // A null name is ignored: the 255 characters set before are still there.
    EXPECT_EQ(std::strlen(effect->getPresetName()), 255u);
}

TEST_F(EffectState, NameChangesAreToldToThePresetNameListeners)
{
    // Counts the calls, so that both a missing and a doubled notification are caught.
    struct Counter : Orvek::ParameterChangeListener {
        void parameterChanged(Orvek::ParameterProperty*) override { ++told; }
        int told = 0;
    } counter;
    effect->presetNameProperty().addListener(&counter, false);
    effect->setPresetName("One");
    EXPECT_EQ(counter.told, 1);
    EXPECT_STREQ(effect->presetNameProperty().textBuffer(), "One");
    // The counter is local and is destroyed before the fixture's effect, so it must be removed or
    // the effect would keep a dangling pointer.
    effect->presetNameProperty().removeListener(&counter);
}

// Each load, whoever starts it, ends by asking the host once to re-read every parameter;
// a refused one asks nothing.
TEST_F(EffectState, EachLoadAsksTheHostToReReadTheDisplayOnce)
{
    // Hides the fixture's effect on purpose or not, this is the instance that all the loads below
    // run on.
    auto effect = makeEffect();
    parameter(*effect, ZentraParameter::kLowPassFreq).setValue(800.0f);
    const std::vector<unsigned char> state = saveChunk(*effect);
    // The same size as the good state, so it is the content and not the length that gets it
    // refused.
    const std::vector<unsigned char> refused(state.size(), 0);
    struct Load {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        bool (*run)(CZentra& effect, const std::vector<unsigned char>& data);
    };
    const Load loads[] = {
        {"state", [](CZentra& e, const std::vector<unsigned char>& d) {
             return e.setPresetChunk(d.data(), static_cast<int32_t>(d.size()));
         }},
        {"bank", [](CZentra& e, const std::vector<unsigned char>& d) {
             // The bank load is given the same bytes as the state load and has to accept them.
             return e.setBankChunk(d.data(), static_cast<int32_t>(d.size()));
         }},
        {"Init program", [](CZentra& e, const std::vector<unsigned char>&) { e.runInitProgram(); return true; }},
        {"Init preset", [](CZentra& e, const std::vector<unsigned char>&) { e.loadInitPreset(); return true; }},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        // Reset before each load, so that updates caused by the setup or an earlier load aren't
        // counted.
        host.displayUpdates = 0;
        EXPECT_TRUE(load.run(*effect, state));
        EXPECT_EQ(host.displayUpdates, 1);
    }
    host.displayUpdates = 0;
    EXPECT_FALSE(effect->setPresetChunk(refused.data(), static_cast<int32_t>(refused.size())));
    // A refused load changes nothing, so there is nothing for the host to read again.
    EXPECT_EQ(host.displayUpdates, 0);
}

TEST_F(EffectState, InitProgramRestoresEveryDefault)
{
    // Moves the parameters to their maximum, so that the defaults below have to be restored and
    // aren't just left over.
    for (int32_t i = 0; i < kParameterCount; ++i)
        parameter(*effect, i).setValue(parameter(*effect, i).maximum());
    effect->globalLimiterProperty().setValue(0.0f);
    effect->runInitProgram();
    for (int32_t i = 0; i < kParameterCount; ++i)
        EXPECT_EQ(parameter(*effect, i).value(), kParameterTable[i].defaultValue) << kParameterTable[i].identifier;
    EXPECT_STREQ(effect->getPresetName(), "Init");
    // The limiter isn't in the parameter table, and the Init program leaves it as it was.
    EXPECT_EQ(effect->globalLimiterProperty().value(), 0.0f);
}

} // namespace
} // namespace statetest
