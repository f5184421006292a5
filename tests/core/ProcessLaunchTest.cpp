#include "core/ChildProcess.h"
#include "core/ProcessLaunch.h"
#include "core/Threads.h"

#include "FakeProgram.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using coretest::FakePrograms;

struct SplitCase {
    const char* line;
    std::vector<std::string> arguments;
};

class SplitCommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, Splits)
{
    EXPECT_EQ(Core::splitCommandLine(GetParam().line), GetParam().arguments);
}

// Quotes group text and vanish, even inside a word: a"b c"d becomes ab cd. A backslash before a
// quote stays an ordinary character, so a quoted folder may end in one. Shell characters have no
// meaning: the semicolon and the tilde come through as they are.
INSTANTIATE_TEST_SUITE_P(Table, SplitCommandLine,
    ::testing::Values(SplitCase{"prog a  b", {"prog", "a", "b"}},
                      SplitCase{"explorer \"C:\\My Presets\\\"", {"explorer", "C:\\My Presets\\"}},
                      SplitCase{"a \"\" b", {"a", "", "b"}},
                      SplitCase{"a\"b c\"d", {"ab cd"}},
                      SplitCase{"  ", {}},
                      SplitCase{"x; rm -rf ~", {"x;", "rm", "-rf", "~"}}));

// Waits for a program started in the background to have logged its arguments.
bool waitUntilRan(const FakePrograms& programs, const std::string& name)
{
    // Waits at most 500 times 10 ms, about 5 seconds. The script renames its finished log into
    // place, so once the log exists it is complete.
    for (int i = 0; i < 500 && !programs.ran(name); ++i)
        Core::Threads::sleepMs(10);
    return programs.ran(name);
}

TEST(LaunchProcess, StartsTheProgramWithItsArguments)
{
    FakePrograms programs;
    programs.add("tool", 0);
    ASSERT_TRUE(Core::launchProcess("tool --flag \"two words\""));
    ASSERT_TRUE(waitUntilRan(programs, "tool"));
    EXPECT_EQ(programs.arguments("tool"), (std::vector<std::string>{"--flag", "two words"}));
}

TEST(LaunchProcess, ExplorerOpensTheFolderWithTheDesktop)
{
    FakePrograms programs;
    programs.add("xdg-open", 0);
    // The word explorer selects the desktop's opener, and the backslashes of the folder become
    // slashes.
    ASSERT_TRUE(Core::launchProcess("explorer \"\\home\\u\\My Presets\\\""));
    ASSERT_TRUE(waitUntilRan(programs, "xdg-open"));
    EXPECT_EQ(programs.arguments("xdg-open"), (std::vector<std::string>{"/home/u/My Presets/"}));
}

// A started program is waited for by no thread of ours, which could outlive the library;
// an ended one is reaped at the next start.
TEST(LaunchProcess, NoThreadWaitsForAStartedProgram)
{
    auto threads = [] {
        std::size_t count = 0;
        // On Linux this folder has one entry for each thread of the process.
        for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            ++count;
        return count;
    };
    const std::size_t before = threads();
    ASSERT_TRUE(Core::spawnProcess({"/bin/sleep", "0.2"}));
    EXPECT_EQ(threads(), before);
    // Longer than the 0.2 seconds of the first sleep, so the second start finds an ended child to
    // reap.
    Core::Threads::sleepMs(300);
    ASSERT_TRUE(Core::spawnProcess({"/bin/sleep", "0.2"}));
    EXPECT_EQ(threads(), before);
}

TEST(LaunchProcess, FailsForMissingProgramsAndEmptyLines)
{
    FakePrograms programs;
    EXPECT_FALSE(Core::launchProcess("no-such-program"));
    EXPECT_FALSE(Core::launchProcess(""));
    EXPECT_FALSE(Core::launchProcess(nullptr));
    EXPECT_FALSE(Core::openWithDesktop(""));
}

TEST(LaunchProcess, OptionLikeTargetsAreNotOptions)
{
    FakePrograms programs;
    programs.add("xdg-open", 0);
    ASSERT_TRUE(Core::openWithDesktop("--help"));
    ASSERT_TRUE(waitUntilRan(programs, "xdg-open"));
    // The ./ prefix makes the target a path, so xdg-open cannot take it for an option.
    EXPECT_EQ(programs.arguments("xdg-open"), (std::vector<std::string>{"./--help"}));
}

TEST(RunProcess, CollectsOutputAndExitCode)
{
    FakePrograms programs;
    programs.add("tool", 3, "hello");
    const Core::ProcessResult result = Core::runProcess({"tool", "x"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "hello");
    EXPECT_FALSE(Core::runProcess({"no-such-program"}).started);
    EXPECT_TRUE(Core::isProgramOnPath("tool"));
    EXPECT_FALSE(Core::isProgramOnPath("no-such-program"));
}

} // namespace
