// How the current user's settings store is treated as a file: what is never opened, never
// waited for and never written, and what a write keeps as it was.
#include "core/Registry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The trailing backslash belongs to the key as callers pass it; in the file the section header
// stands without it, as the expected texts below show.
constexpr const char* kKey = "Software\\MORVALENT\\zentraXL\\";
// Spent only when a call blocks; a passing test returns long before it.
constexpr auto kGenerousWait = std::chrono::seconds(10);

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, so a symlink is described itself rather than what it points to.
struct stat statusOf(const fs::path& path)
{
    // Zeroed first, so that a failing lstat yields inode 0 and mode 0 instead of stray stack
    // contents.
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

class SettingsStore : public ::testing::Test {
protected:
    std::string read(const char* name, const char* fallback = "default") const
    {
        std::string value;
        Core::readRegistryString(kKey, name, value, fallback);
        return value;
    }

    // Runs call; should it block, release is called (again and again) after a generous
    // wait until it returns, so that the test fails instead of hanging.
    static bool returnsUnblocked(const std::function<void()>& call, const std::function<void()>& release)
    {
        // The future of std::async waits for its task when destroyed, so leaving here with the
        // call still blocked would hang the test. That is why the failure path below must first
        // see the call end.
        auto done = std::async(std::launch::async, call);
        if (done.wait_for(kGenerousWait) == std::future_status::ready)
            return true;
        // Once may not be enough: a call that reads and then writes can block a second time after
        // the first release.
        do
            release();
        while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
        return false;
    }

    // Opens the other end of a FIFO at the store, which ends a reader's or writer's wait.
    void openTheFifosOtherEnd() const
    {
        // Neither open can block. The write end opens only if a reader is already waiting
        // (otherwise ENXIO, and end is negative); the read end opens at once and frees a waiting
        // writer. Closing right away gives a freed reader its end of file.
        for (const int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK})
            if (const int end = ::open(store.c_str(), flags); end >= 0)
                ::close(end);
    }

    // Must stay above store: members are initialised in declaration order, so the settings path is
    // asked for only once home exists.
    zxtest::IsolatedHome home;
    fs::path store = Core::currentUserSettingsPath();
};

// Read and write run inside one bounded call, because either could block in opening a FIFO. The
// read must give the fallback, the write must report false, and the object at the path must still
// be of its own kind.
TEST_F(SettingsStore, AStoreThatIsNoRegularFileIsReadAsEmptyAndNeverWritten)
{
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type kind; // what stays at the path
    } cases[] = {
        {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"link to a FIFO",
         [](const fs::path& at) {
             // A fatal assertion leaves only this lambda, not the test. The link made next is
             // relative, so it resolves to this FIFO in the same folder.
             ASSERT_EQ(::mkfifo((at.parent_path() / "pipe").c_str(), 0600), 0);
             fs::create_symlink("pipe", at);
         },
         fs::file_type::symlink},
        {"dangling link", [](const fs::path& at) { fs::create_symlink("nowhere.ini", at); }, fs::file_type::symlink},
        {"folder", [](const fs::path& at) { fs::create_directories(at); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, including the extra pipe, then restores the parent
        // folder that each maker except the last relies on.
        fs::remove_all(store.parent_path());
        fs::create_directories(store.parent_path());
        c.make(store);
        std::string value;
        // Starts as true so that the check for false can pass only if the write really returned
        // it.
        bool written = true;
        EXPECT_TRUE(returnsUnblocked(
            [&] {
                value = read("A");
                written = Core::writeRegistryString(kKey, "A", "x");
            },
            [this] { openTheFifosOtherEnd(); }))
            << c.name;
        EXPECT_EQ(value, "default") << c.name;
        EXPECT_FALSE(written) << c.name;
        // symlink_status does not follow links; status would report the FIFO behind the link, or
        // nothing for the dangling one.
        EXPECT_EQ(fs::symlink_status(store).type(), c.kind) << c.name;
    }
}

TEST_F(SettingsStore, ALockHeldElsewhereIsWaitedForBrieflyThenTheWriteIsSkippedAndSaid)
{
    // Gives the store a value to keep, and creates the folder in which the lock file is opened
    // next.
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "1"));
    const std::string before = readText(store);
    // The lock is taken on a file beside the store, not on the store itself.
    int holder = ::open((store.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    // A flock belongs to the open file description, not to the process, so this descriptor shuts
    // out another open of the same file even within this test.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0); // as another program would hold it
    // May run several times, as a repeated release and once more below; the -1 keeps it from
    // closing a descriptor number that has since been reused.
    const auto letGo = [&holder] {
        if (holder >= 0)
            ::close(holder);
        holder = -1;
    };
    ::testing::internal::CaptureStderr();
    bool written = true;
    std::string value;
    EXPECT_TRUE(returnsUnblocked(
        [&] {
            written = Core::writeRegistryString(kKey, "A", "2");
            value = read("A"); // reading never waits for the lock
        },
        letGo));
    const std::string said = ::testing::internal::GetCapturedStderr();
    letGo();
    EXPECT_FALSE(written);
    EXPECT_EQ(value, "1");
    EXPECT_EQ(readText(store), before);
    EXPECT_NE(said.find("locked"), std::string::npos) << said;
    // The first line break is also the last character, so there is exactly one line. With no
    // output both sides would be npos and match; the check above rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said; // said once
    EXPECT_TRUE(Core::writeRegistryString(kKey, "A", "2")); // and written once it is free
    EXPECT_EQ(read("A"), "2");
}

// Covers bytes that a parse and rewrite would lose: malformed escapes, comments, CRLF and the
// spelling of names. A new value goes after the last entry of its section, before the blank line;
// a missing final line end is added before a new section; and "100%" is stored as 100%25 under the
// name as already spelled.
TEST_F(SettingsStore, AChangeKeepsEveryOtherByteAsItStood)
{
    const struct {
        const char* name;
        std::string before;
        const char* value;
        std::string after;
    } cases[] = {
        {"CRLF, odd names, comments",
         "; keep me\r\n[100%]\r\n%zz=%41\r\n[Software\\MORVALENT\\zentraXL]\r\nA=old\r\nB=%2\r\n\r\n[X]\r\ny=1\r\n", "new",
         "; keep me\r\n[100%]\r\n%zz=%41\r\n[Software\\MORVALENT\\zentraXL]\r\nA=new\r\nB=%2\r\n\r\n[X]\r\ny=1\r\n"},
        {"new value in a CRLF file", "[software\\morvalent\\ZENTRAXL]\r\nB=1\r\n\r\n[X]\r\n", "new",
         "[software\\morvalent\\ZENTRAXL]\r\nB=1\r\nA=new\r\n\r\n[X]\r\n"},
        {"no line end at the end", "[Other]\nq=%zz", "new", "[Other]\nq=%zz\n[Software\\MORVALENT\\zentraXL]\nA=new\n"},
        {"name spelled otherwise", "[Software\\MORVALENT\\zentraXL]\r\na=old\r\n", "100%",
         "[Software\\MORVALENT\\zentraXL]\r\na=100%25\r\n"},
    };
    for (const auto& c : cases) {
        writeText(store, c.before);
        EXPECT_TRUE(Core::writeRegistryString(kKey, "A", c.value)) << c.name;
        EXPECT_EQ(readText(store), c.after) << c.name;
    }
}

TEST_F(SettingsStore, ModeAndSymlinkAreKept)
{
    const fs::path target = home.root() / "dotfiles" / "settings.ini";
    writeText(target, "[Software\\MORVALENT\\zentraXL]\nA=1\n");
    // chmod sets the exact mode, whatever the umask made of the new file.
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    fs::create_directories(store.parent_path());
    fs::create_symlink(target, store);

    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "2"));
    EXPECT_TRUE(fs::is_symlink(store));
    EXPECT_EQ(fs::read_symlink(store), target);
    EXPECT_EQ(readText(target), "[Software\\MORVALENT\\zentraXL]\nA=2\n");
    // The mask drops the file type bits and leaves the permissions, with the set-id and sticky
    // bits.
    EXPECT_EQ(statusOf(target).st_mode & 07777, 0644u);
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(entry.path().filename(), "settings.ini"); // no temporary left behind
}

// Renaming a new file over the old one needs write permission on the folder only, so mode 0444
// alone would not prevent it. The unchanged inode shows that no such replacement took place.
TEST_F(SettingsStore, AReadOnlyStoreIsNeverReplaced)
{
    const std::string text = "[Software\\MORVALENT\\zentraXL]\nA=1\n";
    writeText(store, text);
    ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
    const ino_t inode = statusOf(store).st_ino;
    EXPECT_FALSE(Core::writeRegistryString(kKey, "A", "2"));
    EXPECT_FALSE(Core::writeRegistryString(kKey, "New", "2"));
    EXPECT_EQ(read("Other"), "default");
    EXPECT_EQ(statusOf(store).st_ino, inode);
    EXPECT_EQ(readText(store), text);
    EXPECT_EQ(statusOf(store).st_mode & 07777, 0444u);
}

TEST_F(SettingsStore, NothingIsWrittenWhenNoValueChanged)
{
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "1"));
    // A day back, so that any rewrite moves the time by far more than a coarse file clock could
    // hide.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(store, old);
    const ino_t inode = statusOf(store).st_ino;
    // The same value, the same value under differently cased key and name, and a read whose
    // fallback differs from the stored value and must not be stored.
    const std::function<void()> unchanging[] = {
        [] { EXPECT_TRUE(Core::writeRegistryString(kKey, "A", "1")); },
        [] { EXPECT_TRUE(Core::writeRegistryString("software\\morvalent\\zentraxl", "a", "1")); },
        [this] { EXPECT_EQ(read("A", "other default"), "1"); },
    };
    for (const auto& call : unchanging) {
        call();
        // A new inode would betray a replaced file, a new time one rewritten in place.
        EXPECT_EQ(statusOf(store).st_ino, inode);
        EXPECT_EQ(fs::last_write_time(store), old);
    }
}

} // namespace
