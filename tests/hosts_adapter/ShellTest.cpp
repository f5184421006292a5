/*
 * Checks whether the adapter becomes a shell enumerator or a real plug-in, depending on the host's
 * shell support, the identifier it asks for and the number of descriptors in the library. These
 * are settled when the adapter is made, so each test sets them before `makeAdapter`. The outcome
 * is then read through the record and the dispatcher, as a host would see it.
 */
#include "tests/hosts_adapter/AdapterFixture.h"

namespace adaptertest {
namespace {

class ShellTest : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        // More than one descriptor is what makes the library a shell; the last test sets the count
        // back to 1.
        StandInLibrary::descriptorCount = 2;
    }

    std::pair<int32_t, std::string> nextShellPlugin()
    {
        char name[64];
        // The filler shows whether the name was really written: an empty result needs a zero
        // stored at the front. strnlen keeps the read within the buffer even if no terminator
        // arrives.
        std::memset(name, 'x', sizeof name);
        const auto id = static_cast<int32_t>(dispatch(effShellGetNextPlugin, 0, 0, name));
        return {id, std::string(name, strnlen(name, sizeof name))};
    }
};

TEST_F(ShellTest, ShellHostAskingForIdentifierZeroGetsAnEnumeratorThatWrapsAround)
{
    host.shellHost = true;
    host.currentId = 0;
    makeAdapter();
    EXPECT_TRUE(adapter->isShellEnumerator());
    EXPECT_EQ(record->uniqueID, 0);
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategShell);
    // The name has 50 characters and must arrive uncut.
    EXPECT_EQ(nextShellPlugin(), std::make_pair(StandInLibrary::kFirstId, std::string("Stand-in Effect With A Name Longer Than Thirty-Two")));
    // The category is shell only until enumeration starts; after the first request it is unknown.
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(nextShellPlugin(), std::make_pair(StandInLibrary::kSecondId, std::string("Second")));
    // Identifier 0 with an empty name marks the end, and the request after it starts again at the
    // first plug-in.
    EXPECT_EQ(nextShellPlugin(), std::make_pair(0, std::string()));
    EXPECT_EQ(nextShellPlugin().first, StandInLibrary::kFirstId);
}

TEST_F(ShellTest, EnumeratorAnswersInstanceRequestsHarmlessly)
{
    host.shellHost = true;
    // `currentId` keeps its default of 0, which makes this adapter the enumerator.
    makeAdapter();
    char text[64] = "unchanged";
    dispatch(effGetParamName, 0, 0, text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(record->getParameter(record, 0), 0.0f);
    record->setParameter(record, 0, 0.5f);
    void* data = nullptr;
    EXPECT_EQ(dispatch(effGetChunk, 1, 0, &data), 0);
    std::vector<float> left(8, 1.0f), right(8, 1.0f);
    float* channels[] = {left.data(), right.data()};
    // The same buffers serve as input and output, so the ones must be overwritten with silence.
    record->processReplacing(record, channels, channels, 8);
    EXPECT_EQ(left[7], 0.0f);
    // The comma operator runs the dispatch first and then hands over the filled text.
    EXPECT_STREQ((dispatch(effGetVendorString, 0, 0, text), text), "Stand-in Vendor");
}

TEST_F(ShellTest, ShellHostAskingForASecondIdentifierGetsThatPlugin)
{
    host.shellHost = true;
    host.currentId = StandInLibrary::kSecondId;
    makeAdapter();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(StandInLibrary::lastRequestedId, StandInLibrary::kSecondId);
    EXPECT_EQ(record->uniqueID, StandInLibrary::kSecondId);
    // The library still counts as a shell, although this adapter reports an ordinary category.
    EXPECT_TRUE(adapter->isShell());
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategUnknown);
    char name[64] = {};
    dispatch(effGetEffectName, 0, 0, name);
    EXPECT_STREQ(name, "Second");
}

TEST_F(ShellTest, HostWithoutShellSupportGetsTheFirstPlugin)
{
    host.shellHost = false;
    // Zero selects the enumerator only for a host with shell support; here it leads to the first
    // descriptor.
    host.currentId = 0;
    makeAdapter();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(StandInLibrary::lastRequestedId, StandInLibrary::kFirstId);
    EXPECT_EQ(record->uniqueID, StandInLibrary::kFirstId);
    EXPECT_EQ(record->numParams, 3);
}

TEST_F(ShellTest, SingleDescriptorLibraryIsNoShell)
{
    StandInLibrary::descriptorCount = 1;
    host.shellHost = true;
    makeAdapter();
    EXPECT_FALSE(adapter->isShell());
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(record->uniqueID, StandInLibrary::kFirstId);
}

} // namespace
} // namespace adaptertest
