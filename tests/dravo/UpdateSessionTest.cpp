#include "dravo/NotifierHelpers.h"
#include "dravo/UpdateSession.h"

#include "LoopbackServer.h"
#include "StalledResolver.h"

#include "core/MessageBox.h"
#include "core/Registry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Dravo::CUpdateSession;
using dravotest::Reply;
using dravotest::answer;

constexpr const char* kProductKey = "Software\\MORVALENT\\zentraXL\\";
constexpr const char* kDisplayKey = "Software\\MORVALENT\\TZR zentraXL\\";
constexpr uint64_t kNow = 1700000000;
constexpr const char* kQueryPath = "/update_available.php";

class RecordingListener : public Dravo::IDravoSessionListener {
public:
    bool shows = true;
    int available = 0;
    int finished = 0;
    int failed = 0;
    std::vector<float> progress;

    bool showsNotification() override { return shows; }
    void* parentWindow() override { return nullptr; }
    void onUpdateAvailable() override { ++available; }
    void onDownloadProgress(float value) override { progress.push_back(value); }
    void onDownloadFinished() override { ++finished; }
    void onDownloadFailed() override { ++failed; }
};

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string registryValue(const char* key, const char* name)
{
    std::string value;
    Core::readRegistryString(key, name, value, nullptr);
    return value;
}

class UpdateSession : public ::testing::Test {
protected:
    UpdateSession()
    {
        setHost(server.hostAndPort());
        Core::writeRegistryString(kDisplayKey, "LastUpdateCheck", "0");
    }

    static void setHost(const std::string& host) { Core::writeRegistryString(kProductKey, "UpdateHost", host.c_str()); }

    std::string service() const { return "http://" + server.hostAndPort(); }

    void serveAnswer(const std::string& body) { server.setReply(kQueryPath, answer(200, body)); }

    void serveUpdate(const std::string& path, Reply file)
    {
        serveAnswer("UPDATE=1\r\nURL=" + service() + path + "\r\nPRODUCT_PAGE=http://example.invalid/zentra\r\n");
        server.setReply(path, std::move(file));
    }

    std::unique_ptr<CUpdateSession> makeSession()
    {
        auto made = std::make_unique<CUpdateSession>();
        made->setClocks([this] { return wall.load(); }, [this] { return ticks.load(); });
        made->client().setTimeoutMs(300);
        made->configure("TZR zentraXL", "ZENTRAXL", 0x10208, nullptr);
        return made;
    }

    // Ticks past the start delay until the condition holds (or two seconds passed).
    bool tickUntil(CUpdateSession& target, Dravo::IDravoSessionListener* by, const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            target.tick(by);
            ticks += 600;
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    bool runToEnd(CUpdateSession& target, Dravo::IDravoSessionListener* by)
    {
        return tickUntil(target, by, [&] { return target.isDone() || listener.available > 0; });
    }

    bool downloadToEnd()
    {
        return tickUntil(*session, &listener, [&] { return listener.finished + listener.failed > 0; });
    }

    fs::path desktop() const { return home.root() / "ZX_DESKTOP_DIR"; }

    zxtest::IsolatedHome home;
    dravotest::LoopbackServer server;
    std::atomic<uint64_t> wall{kNow};
    std::atomic<uint64_t> ticks{5000};
    RecordingListener listener;
    std::unique_ptr<CUpdateSession> session = makeSession();
};

TEST_F(UpdateSession, AsksTheServiceWithTheProductsQuery)
{
    serveAnswer("UPDATE=0\n");
    ASSERT_TRUE(runToEnd(*session, &listener));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0],
              "GET /update_available.php?WEB_ID=ZENTRAXL&VERSION=1.2.8&INTERFACE=&PLATFORM=LINUX_X64 HTTP/1.1\r\n"
              "Host: " + server.hostAndPort() + "\r\nUser-Agent: TZR zentraXL/1.2.8\r\nAccept: */*\r\n"
              "Connection: close\r\n\r\n");
}

struct AnswerCase {
    const char* name;
    int status;
    const char* body; // "@" stands for the service's own address
    bool offered;
    const char* productPage;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

const AnswerCase kAnswers[] = {
    {"UpdateOnTheServiceHost", 200, "UPDATE=1\r\nURL=@/dir/setup.exe\r\nPRODUCT_PAGE=http://p/z\r\n", true, "http://p/z"},
    {"BareLineFeeds", 200, "PRODUCT_PAGE=http://p/z\nUPDATE=1\nURL=@/setup.exe\n", true, "http://p/z"},
    {"NoContent", 204, "", false, "cached"},
    {"NotFound", 404, "UPDATE=1\nURL=@/a.exe\n", false, "cached"},
    {"UpdateYes", 200, "UPDATE=yes\nURL=@/a.exe\n", false, ""},
    {"UpdateZero", 200, "UPDATE=0\nURL=@/a.exe\nPRODUCT_PAGE=http://p/z\n", false, "http://p/z"},
    {"AutoUpdateIsNoUpdate", 200, "AUTO_UPDATE=1\nURL=@/a.exe\n", false, ""},
    {"OtherHost", 200, "UPDATE=1\nURL=http://elsewhere.invalid/a.exe\n", false, ""},
    {"OtherScheme", 200, "UPDATE=1\nURL=https://127.0.0.1/a.exe\n", false, ""},
    {"UrlOnlyInsideTheProductPage", 200, "UPDATE=1\nPRODUCT_PAGE=http://p/?URL=@/a.exe\n", false, "http://p/?URL=@/a.exe"},
};

class SessionAnswers : public UpdateSession, public ::testing::WithParamInterface<AnswerCase> {
protected:
    std::string expand(std::string text) const
    {
        for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1))
            text.replace(at, 1, service());
        return text;
    }
};

TEST_P(SessionAnswers, OfferOnlyAnUpdateOnTheServiceHost)
{
    const AnswerCase& c = GetParam();
    Dravo::createFolders(fs::path(session->cachePath()).parent_path().c_str());
    std::ofstream(session->cachePath()) << "PRODUCT_PAGE=cached\n";
    session = makeSession();
    EXPECT_EQ(session->productPage(), "cached");

    const std::string body = expand(c.body);
    Reply reply = c.status == 204 ? Reply{"HTTP/1.1 204 No Content\r\n\r\n"} : answer(c.status, body);
    server.setReply(kQueryPath, reply);
    ASSERT_TRUE(runToEnd(*session, &listener));
    EXPECT_EQ(listener.available, c.offered ? 1 : 0);
    EXPECT_EQ(session->state(), c.offered ? CUpdateSession::kBusy : CUpdateSession::kFinished);
    // The cache is rewritten from a good answer only.
    EXPECT_EQ(readFile(session->cachePath()), "PRODUCT_PAGE=" + expand(c.productPage) + "\n");
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(registryValue(kDisplayKey, "LastUpdateCheck"), "0");
}

INSTANTIATE_TEST_SUITE_P(Service, SessionAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateSession, AcceptedUpdateArrivesWholeOnTheDesktop)
{
    std::string installer(300000, '\0');
    for (std::size_t i = 0; i < installer.size(); ++i)
        installer[i] = static_cast<char>(i * 7);
    serveUpdate("/dir/setup.exe", answer(200, installer));
    ASSERT_TRUE(runToEnd(*session, &listener));
    ASSERT_EQ(listener.available, 1);
    EXPECT_EQ(session->downloadPath(), "/dir/setup.exe");
    EXPECT_EQ(readFile(session->cachePath()), "PRODUCT_PAGE=http://example.invalid/zentra\n");

    wall = kNow + 50;
    session->startDownload(true, &listener);
    EXPECT_TRUE(session->isDone());
    ASSERT_TRUE(downloadToEnd());
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.failed, 0);
    ASSERT_FALSE(listener.progress.empty());
    EXPECT_FLOAT_EQ(listener.progress.back(), 1.0f);
    const fs::path file = desktop() / "setup.exe";
    EXPECT_EQ(session->downloadedFile(), file.string());
    EXPECT_EQ(readFile(file), installer);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(registryValue(kDisplayKey, "LastUpdateCheck"), std::to_string(kNow + 50));
    EXPECT_EQ(server.lastTarget(), "/dir/setup.exe");
}

struct DestinationCase {
    const char* name;
    const char* path;
    const char* saved;
};

void PrintTo(const DestinationCase& c, std::ostream* out)
{
    *out << c.name;
}

const DestinationCase kDestinations[] = {
    {"PlainName", "/dir/setup.exe", "setup (2).exe"}, // setup.exe is on the desktop already
    {"DotDot", "/dir/..", "ZentraXL-update"},
    {"NoName", "/", "ZentraXL-update"},
    {"PercentSigns", "/a%n%s.exe", "a%n%s.exe"},
    {"ClimbingPath", "/x/../../y", "y"},
};

class SessionDestinations : public UpdateSession, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(SessionDestinations, StayOnTheDesktopAndNeverReplaceAFile)
{
    std::ofstream(desktop() / "setup.exe") << "mine";
    serveUpdate(GetParam().path, answer(200, "payload"));
    ASSERT_TRUE(runToEnd(*session, &listener));
    ASSERT_EQ(listener.available, 1);
    session->startDownload(true, &listener);
    ASSERT_TRUE(downloadToEnd());
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(session->downloadedFile(), (desktop() / GetParam().saved).string());
    EXPECT_EQ(readFile(desktop() / GetParam().saved), "payload");
    EXPECT_EQ(readFile(desktop() / "setup.exe"), "mine");
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home.root())) {
        if (entry.is_regular_file() && readFile(entry.path()) == "payload")
            ++files;
    }
    EXPECT_EQ(files, 1u);
}

INSTANTIATE_TEST_SUITE_P(Names, SessionDestinations, ::testing::ValuesIn(kDestinations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateSession, FailedDownloadIsReportedAndLeavesNothing)
{
    serveUpdate("/setup.exe", Reply{"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nshort"});
    ASSERT_TRUE(runToEnd(*session, &listener));
    session->startDownload(true, &listener);
    ASSERT_TRUE(downloadToEnd());
    EXPECT_EQ(listener.failed, 1);
    EXPECT_EQ(listener.finished, 0);
    EXPECT_TRUE(fs::is_empty(desktop()));
    EXPECT_EQ(registryValue(kDisplayKey, "LastUpdateCheck"), "0");
}

TEST_F(UpdateSession, DestroyedDuringAStalledDownloadEndsPromptly)
{
    session->client().setTimeoutMs(Dravo::CSimpleHTTPDownloader::kDefaultTimeoutMs);
    Reply stalled = answer(200, std::string(5000, 'x'));
    stalled.stallAfter = stalled.bytes.size() - 1000;
    serveUpdate("/setup.exe", stalled);
    ASSERT_TRUE(runToEnd(*session, &listener));
    session->startDownload(true, &listener);
    ASSERT_TRUE(tickUntil(*session, &listener, [&] { return !listener.progress.empty(); }));
    const auto start = std::chrono::steady_clock::now();
    session.reset();
    // Far below the 10 s time-out: the stop was heard, not waited out (a loaded machine
    // may take a while to schedule the threads).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(fs::is_empty(desktop()));
}

TEST_F(UpdateSession, ClosedDuringAStalledNameLookupLeavesNoThreadBehind)
{
    setHost("updates.invalid:8080");
    dravotest::StalledResolver stalled;
    session->client().setResolver(stalled.resolver());
    session->client().setTimeoutMs(Dravo::CSimpleHTTPDownloader::kDefaultTimeoutMs);
    session->tick(&listener);
    ticks += 2000; // past the start delay: the check starts and its lookup hangs
    session->tick(&listener);
    stalled.waitForStart();
    session.reset();
    // The lookup was given up, not waited for, before the session was gone.
    EXPECT_EQ(stalled.abandonedUnanswered(), 1);
    EXPECT_EQ(stalled.answered(), 0);
}

struct AgeCase {
    uint64_t secondsSinceLastCheck;
    std::size_t requests;
};

void PrintTo(const AgeCase& c, std::ostream* out)
{
    *out << c.secondsSinceLastCheck << " s";
}

class CheckAge : public UpdateSession, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(CheckAge, ChecksOnlyAfterTwentyTwoHours)
{
    serveAnswer("UPDATE=0\n");
    Core::writeRegistryString(kDisplayKey, "LastUpdateCheck", std::to_string(kNow - GetParam().secondsSinceLastCheck).c_str());
    ASSERT_TRUE(runToEnd(*session, &listener));
    session.reset(); // joins the check thread
    EXPECT_EQ(server.requests().size(), GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(Seconds, CheckAge, ::testing::Values(AgeCase{79200, 0}, AgeCase{79201, 1}, AgeCase{0, 0}));

TEST_F(UpdateSession, MalformedOrFutureLastCheckCountsAsLongAgo)
{
    serveAnswer("UPDATE=0\n");
    for (const char* stored : {"garbage", "99999999999"}) {
        Core::writeRegistryString(kDisplayKey, "LastUpdateCheck", stored);
        auto fresh = makeSession();
        session.reset();
        ASSERT_TRUE(runToEnd(*fresh, &listener)) << stored;
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(UpdateSession, WithoutADataFolderThereIsNoCache)
{
    for (const char* name : {"ZX_COMMON_DATA_DIR", "XDG_DATA_HOME", "HOME"})
        ::unsetenv(name); // the fixture puts them back
    EXPECT_EQ(session->cachePath(), "");
}

TEST_F(UpdateSession, NothingHappensInTheFirstSecond)
{
    serveAnswer("UPDATE=0\n");
    session->tick(&listener);
    ticks += 1000;
    session->tick(&listener);
    EXPECT_EQ(session->state(), CUpdateSession::kNotChecked);
    ticks += 1;
    session->tick(&listener);
    EXPECT_NE(session->state(), CUpdateSession::kNotChecked);
}

TEST_F(UpdateSession, WithoutAHostNoSocketIsOpened)
{
    for (const char* host : {"bad host", "h:99999", ""}) {
        if (*host)
            setHost(host);
        else
            fs::remove(Core::currentUserSettingsPath()); // no value at all, and the build sets none
        auto fresh = makeSession();
        session.reset();
        ASSERT_TRUE(runToEnd(*fresh, &listener));
        EXPECT_EQ(fresh->client().requestsStarted(), 0) << host;
    }
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(UpdateSession, TwoSessionsMakeOneCheckAndTheSecondTakesOver)
{
    serveAnswer("UPDATE=0\n");
    auto second = makeSession();
    EXPECT_NE(second->instanceNumber(), session->instanceNumber());
    ASSERT_TRUE(runToEnd(*session, &listener));
    for (int i = 0; i < 5; ++i) {
        second->tick(&listener);
        ticks += 600;
    }
    EXPECT_EQ(second->state(), CUpdateSession::kNotChecked);
    EXPECT_EQ(server.requests().size(), 1u);

    session.reset();
    Core::writeRegistryString(kDisplayKey, "LastUpdateCheck", "0");
    ASSERT_TRUE(runToEnd(*second, &listener));
    second.reset();
    EXPECT_EQ(server.requests().size(), 2u);
    auto third = makeSession();
    EXPECT_GT(third->instanceNumber(), 0);
}

TEST_F(UpdateSession, MessageBoxAnswersDecideAndDecliningWritesTheTime)
{
    serveUpdate("/setup.exe", answer(200, "payload"));
    listener.shows = false;
    std::string question;
    Core::ScopedMessageBoxScript script([&](const Core::MessageBoxRequest& request) {
        question = request.title + ": " + request.text;
        return Core::MessageAnswer::kNo;
    });
    wall = kNow + 7;
    ASSERT_TRUE(runToEnd(*session, &listener));
    EXPECT_EQ(question, "Update Available: A update for TZR zentraXL is available, should it be downloaded to your desktop?");
    EXPECT_EQ(registryValue(kDisplayKey, "LastUpdateCheck"), std::to_string(kNow + 7));
    EXPECT_TRUE(fs::is_empty(desktop()));
}

TEST_F(UpdateSession, MessageBoxYesDownloads)
{
    serveUpdate("/setup.exe", answer(200, "payload"));
    listener.shows = false;
    Core::ScopedMessageBoxScript script([](const Core::MessageBoxRequest&) { return Core::MessageAnswer::kYes; });
    ASSERT_TRUE(runToEnd(*session, &listener));
    EXPECT_EQ(registryValue(kDisplayKey, "LastUpdateCheck"), "0"); // written when the file is there
    ASSERT_TRUE(downloadToEnd());
    EXPECT_EQ(readFile(desktop() / "setup.exe"), "payload");
    EXPECT_EQ(registryValue(kDisplayKey, "LastUpdateCheck"), std::to_string(kNow));
}

TEST_F(UpdateSession, AnOfferWithoutListenerEndsTheRun)
{
    serveUpdate("/setup.exe", answer(200, "payload"));
    ASSERT_TRUE(tickUntil(*session, nullptr, [&] { return session->isDone(); }));
    EXPECT_EQ(listener.available, 0);
}

TEST_F(UpdateSession, CancelledOfferIsMadeAgainByAReopenedEditor)
{
    serveUpdate("/setup.exe", answer(200, "payload"));
    ASSERT_TRUE(runToEnd(*session, &listener));
    session->startDownload(false, &listener);
    EXPECT_FALSE(session->isDone());
    session->clearListener();
    session->resetState(); // a new set of views
    RecordingListener reopened;
    ASSERT_TRUE(tickUntil(*session, &reopened, [&] { return reopened.available > 0; }));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(UpdateSession, ReopenedEditorJoinsTheRunningDownload)
{
    Reply stalled = answer(200, std::string(4000, 'x'));
    stalled.stallAfter = 3000;
    serveUpdate("/setup.exe", stalled);
    session->client().setTimeoutMs(Dravo::CSimpleHTTPDownloader::kDefaultTimeoutMs);
    ASSERT_TRUE(runToEnd(*session, &listener));
    session->startDownload(true, &listener);
    ASSERT_TRUE(session->isDownloading() || listener.failed + listener.finished > 0);
    session->clearListener(); // the editor closes
    session->resetState();    // and opens again
    EXPECT_TRUE(session->isDone());
    RecordingListener reopened;
    ASSERT_TRUE(tickUntil(*session, &reopened, [&] { return !reopened.progress.empty(); }));
    EXPECT_EQ(reopened.available, 0);
    EXPECT_EQ(server.requests().size(), 2u); // the check and the one download
    session.reset();
}

} // namespace
