#include "UpdateViewsFixture.h"

#include "velmo/drawing/DrawContext.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace viewstest;
namespace fs = std::filesystem;
using Dravo::CUpdateMessageBox;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string installerBytes()
{
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13);
    return bytes;
}

TEST_F(UpdateViews, BuiltHiddenInTheirPlacesInOrder)
{
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(shown(), (Shown{false, false, false}));
    EXPECT_FALSE(notification->getVisibleFlag());
    EXPECT_EQ(notification->viewSize(), CRect(-100, -100, -10, -10));
    EXPECT_EQ(icon()->viewSize(), CRect(219, 450, 319, 490));
    EXPECT_EQ(box()->viewSize(), CRect(0, 0, 534, 488));
    EXPECT_EQ(box()->boxRect(), CRect(17.5, 144.5, 516.5, 343.5));
    EXPECT_EQ(box()->downloadButton(), CRect(117.5, 293.5, 217.5, 323.5));
    EXPECT_EQ(box()->cancelButton(), CRect(316.5, 293.5, 416.5, 323.5));
    EXPECT_EQ(box()->closeButton(), CRect(217, 293.5, 317, 323.5));
    EXPECT_EQ(box()->mode(), CUpdateMessageBox::kModeOffer);
    EXPECT_EQ(meter()->viewSize(), CRect(474, 428, 534, 488));
    ASSERT_EQ(frame->viewCount(), 5);
    EXPECT_EQ(frame->viewAt(1), notification);
    EXPECT_EQ(frame->viewAt(2), icon());
    EXPECT_EQ(frame->viewAt(3), box());
    EXPECT_EQ(frame->viewAt(4), meter());
    EXPECT_EQ(Velmo::sharedTimer().reloadOf(notification), 1) << "stepped every 15 ms while attached";
}

TEST_F(UpdateViews, NamesThemselvesAsTheirClasses)
{
    EXPECT_TRUE(notification->isKindOf("CUpdateNotification"));
    EXPECT_TRUE(notification->isKindOf("CView"));
    EXPECT_FALSE(notification->isKindOf("CViewContainer"));
    EXPECT_STREQ(notification->className(), "CUpdateNotification");
    EXPECT_STREQ(icon()->className(), "CView");
    EXPECT_TRUE(notification->showsNotification());
    EXPECT_EQ(notification->parentWindow(), nullptr);
}

TEST_F(UpdateViews, RemovedNotificationIsNoLongerStepped)
{
    ASSERT_TRUE(frame->removeView(notification, false));
    EXPECT_EQ(Velmo::sharedTimer().reloadOf(notification), -1);
    frame->addView(notification);
    EXPECT_EQ(Velmo::sharedTimer().reloadOf(notification), 1);
}

TEST_F(UpdateViews, WithoutContainerOrSessionNothingIsBuilt)
{
    EXPECT_EQ(Dravo::createUpdateNotification(nullptr, CPoint(0, 0), &session), nullptr);
    EXPECT_EQ(Dravo::createUpdateNotification(frame.get(), CPoint(0, 0), nullptr), nullptr);
    EXPECT_EQ(frame->viewCount(), 5);
}

struct QuietCase {
    const char* name;
    int status;
    const char* body; // "@" stands for the service's own address
};

void PrintTo(const QuietCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuietAnswers : public UpdateViews, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietAnswers, LeaveEverythingHidden)
{
    std::string body = GetParam().body;
    if (const auto at = body.find('@'); at != std::string::npos)
        body.replace(at, 1, service());
    serveAnswer(body, GetParam().status);
    ASSERT_TRUE(stepUntil([&] { return session.isDone(); }));
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(shown(), (Shown{false, false, false}));
    EXPECT_EQ(server.requests().size(), 1u);
}

const QuietCase kQuietCases[] = {
    {"NoUpdate", 200, "UPDATE=0\nURL=@/dir/setup.exe\n"},
    {"NotExactlyOne", 200, "UPDATE=yes\nURL=@/dir/setup.exe\n"},
    {"NotFound", 404, "UPDATE=1\nURL=@/dir/setup.exe\n"},
    {"OtherHost", 200, "UPDATE=1\nURL=http://elsewhere.invalid/setup.exe\n"},
};

INSTANTIATE_TEST_SUITE_P(Service, QuietAnswers, ::testing::ValuesIn(kQuietCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateViews, OfferAppearsAsTheIconAndCancelKeepsItOneClickAway)
{
    serveUpdate(dravotest::answer(200, installerBytes()));
    ASSERT_TRUE(reachOffer());
    EXPECT_EQ(shown(), (Shown{true, false, false}));

    clickCentre(icon()->viewSize());
    EXPECT_EQ(shown(), (Shown{false, true, false}));
    EXPECT_EQ(box()->mode(), CUpdateMessageBox::kModeOffer);

    // The cancel button's top-left corner counts as the button.
    click(316.5, 293.5);
    EXPECT_EQ(shown(), (Shown{true, false, false}));
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(server.requests().size(), 1u) << "declining downloads nothing";

    clickCentre(icon()->viewSize());
    EXPECT_EQ(shown(), (Shown{false, true, false}));
    EXPECT_EQ(box()->mode(), CUpdateMessageBox::kModeOffer);
}

TEST_F(UpdateViews, OpenBoxTakesEveryClickAndOnlyItsButtonsAct)
{
    serveUpdate(dravotest::answer(200, installerBytes()));
    ASSERT_TRUE(reachOffer());
    click(5, 5);
    EXPECT_EQ(counter->clicks, 1) << "the views under reach clicks while the box is closed";

    clickCentre(icon()->viewSize());
    const int before = counter->clicks;
    struct Miss {
        double x, y;
    };
    // Just outside the box (flashes the veil), inside it off the buttons, the close
    // button's place (mode 1 only).
    for (const Miss& miss : {Miss{17.4, 200}, Miss{300, 344}, Miss{100, 200}, Miss{267, 310}, Miss{117.4, 300}}) {
        click(miss.x, miss.y);
        EXPECT_EQ(shown(), (Shown{false, true, false})) << miss.x << ", " << miss.y;
    }
    EXPECT_EQ(counter->clicks, before);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(UpdateViews, ClickOutsideTheBoxFlashesTheVeil)
{
    serveUpdate(dravotest::answer(200, installerBytes()));
    ASSERT_TRUE(reachOffer());
    clickCentre(icon()->viewSize());
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_FALSE(box()->isDirty()) << "at rest the box stops redrawing";
    click(10, 10);
    EXPECT_EQ(box()->flash().startTick(), clock.now());
    frame->drawNow();
    EXPECT_TRUE(box()->isDirty()) << "redraws while the flash runs";
    for (int i = 0; i < 8; ++i)
        step();
    EXPECT_FALSE(box()->isDirty());
}

TEST_F(UpdateViews, AcceptedDownloadShowsTheRingThenTheFinishedBox)
{
    const std::string installer = installerBytes();
    serveUpdate(dravotest::answer(200, installer));
    ASSERT_TRUE(reachOffer());
    clickCentre(icon()->viewSize());
    // The download button's bottom-left corner counts as the button.
    click(117.5, 323.5);
    EXPECT_EQ(shown(), (Shown{false, false, true}));
    EXPECT_FLOAT_EQ(meter()->targetProgress(), 0.0f);
    EXPECT_TRUE(session.isDone());

    ASSERT_TRUE(stepUntil([&] { return box()->getVisibleFlag(); }));
    EXPECT_EQ(shown(), (Shown{false, true, false}));
    EXPECT_EQ(box()->mode(), CUpdateMessageBox::kModeFinished);
    EXPECT_FLOAT_EQ(meter()->targetProgress(), 1.0f);
    EXPECT_EQ(server.lastTarget(), kInstallerPath);
    EXPECT_EQ(readFile(home.root() / "ZX_DESKTOP_DIR" / "setup.exe"), installer);

    click(117.5, 300); // where the offer's "OK" was
    EXPECT_EQ(shown(), (Shown{false, true, false}));
    clickCentre(box()->closeButton());
    EXPECT_EQ(shown(), (Shown{false, false, false}));
}

TEST_F(UpdateViews, RingFollowsTheProgressAndAFailureBringsTheOfferBack)
{
    // Headers and 40 % of the body, then the server stalls until the client gives up.
    const std::string installer = installerBytes();
    dravotest::Reply stalled = dravotest::answer(200, installer);
    stalled.stallAfter = stalled.bytes.size() - installer.size() + installer.size() * 2 / 5;
    stalled.keepOpen = true;
    serveUpdate(stalled);
    ASSERT_TRUE(reachOffer());
    clickCentre(icon()->viewSize());
    clickCentre(box()->downloadButton());

    ASSERT_TRUE(stepUntil([&] { return meter()->targetProgress() >= 0.399f; }));
    EXPECT_NEAR(meter()->targetProgress(), 0.4f, 0.001f);
    EXPECT_EQ(shown(), (Shown{false, false, true}));
    const float eased = meter()->shownProgress();
    EXPECT_GT(eased, 0.0f);
    step();
    EXPECT_GT(meter()->shownProgress(), eased) << "the drawn ring eases towards the target";

    ASSERT_TRUE(stepUntil([&] { return icon()->getVisibleFlag(); })) << "the time-out ends the download";
    EXPECT_EQ(shown(), (Shown{true, false, false}));
    EXPECT_NE(box()->mode(), CUpdateMessageBox::kModeFinished);
    EXPECT_FALSE(fs::exists(home.root() / "ZX_DESKTOP_DIR" / "setup.exe"));

    // The offer still works: this time the whole file comes.
    server.setReply(kInstallerPath, dravotest::answer(200, installer));
    clickCentre(icon()->viewSize());
    clickCentre(box()->downloadButton());
    ASSERT_TRUE(stepUntil([&] { return box()->getVisibleFlag(); }));
    EXPECT_EQ(box()->mode(), CUpdateMessageBox::kModeFinished);
    EXPECT_EQ(readFile(home.root() / "ZX_DESKTOP_DIR" / "setup.exe"), installer);
}

TEST_F(UpdateViews, ReopenedViewsHearTheRunningDownload)
{
    const std::string installer = installerBytes();
    dravotest::Reply stalled = dravotest::answer(200, installer);
    stalled.stallAfter = stalled.bytes.size() - installer.size() / 2;
    stalled.keepOpen = true;
    serveUpdate(stalled);
    ASSERT_TRUE(reachOffer());
    clickCentre(icon()->viewSize());
    clickCentre(box()->downloadButton());
    ASSERT_TRUE(session.isDownloading());

    // The editor closes and opens again while the download runs.
    for (Velmo::CView* view : {static_cast<Velmo::CView*>(meter()), static_cast<Velmo::CView*>(box()),
                               static_cast<Velmo::CView*>(icon()), static_cast<Velmo::CView*>(notification)})
        frame->removeView(view);
    session.tick(nullptr);
    notification = Dravo::createUpdateNotification(frame.get(), CPoint(219, 450), &session);
    EXPECT_TRUE(session.isDone()) << "a session whose download runs is not started again";
    EXPECT_EQ(shown(), (Shown{false, false, false}));

    ASSERT_TRUE(stepUntil([&] { return icon()->getVisibleFlag(); })) << "the new views hear the failure";
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(UpdateViews, SessionLeftHalfWayStartsAgainWithNewViews)
{
    serveUpdate(dravotest::answer(200, installerBytes()));
    ASSERT_TRUE(reachOffer());
    EXPECT_FALSE(session.isDone());
    // The check thread ends just after its answer; a running worker keeps the state.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    frame->removeAll(true);
    notification = Dravo::createUpdateNotification(frame.get(), CPoint(219, 450), &session);
    EXPECT_EQ(session.state(), Dravo::CUpdateSession::kNotChecked);
    ASSERT_TRUE(reachOffer());
    EXPECT_EQ(server.requests().size(), 2u) << "asked once more, as the offer was neither taken nor declined";
}

TEST_F(UpdateViews, IconLightsUpWhileTheMouseIsOverIt)
{
    const CPoint inside = icon()->viewSize().getCenter();
    notification->onUpdateAvailable();
    window()->movePointer(inside, 0);
    EXPECT_TRUE(icon()->isHovered());
    window()->movePointer(CPoint(10, 10), 0);
    EXPECT_FALSE(icon()->isHovered());
}

TEST(UpdateInfoIcon, PulsesBetweenAFifthAndFullOpacity)
{
    struct Case {
        float pulse;
        bool hovered;
        float alpha;
    };
    for (const Case& c : {Case{0.0f, false, 0.6f}, Case{0.25f, false, 1.0f}, Case{0.75f, false, 0.2f},
                          Case{0.0f, true, 0.8f}, Case{0.25f, true, 1.0f}, Case{0.75f, true, 0.6f}}) {
        EXPECT_NEAR(Dravo::CUpdateInfoIcon::pulseAlpha(c.pulse, c.hovered), c.alpha, 0.002f)
            << c.pulse << (c.hovered ? " hovered" : "");
    }
}

TEST_F(UpdateViews, ProgressReportedWhileHiddenIsKeptAndEasedIn)
{
    notification->onDownloadProgress(0.5f);
    EXPECT_FALSE(meter()->getVisibleFlag());
    EXPECT_FLOAT_EQ(meter()->targetProgress(), 0.5f);
    // The drawn progress moves on with the frame pass's step, not in draw.
    meter()->stepAnimation();
    EXPECT_FLOAT_EQ(meter()->shownProgress(), 0.05f);
    EXPECT_TRUE(meter()->isDirty()) << "the ring keeps redrawing";
}

TEST_F(UpdateViews, BoxFadesInEachTimeItIsShown)
{
    notification->openOffer();
    EXPECT_EQ(box()->fadeIn().startTick(), clock.now());
    Velmo::Retained<Velmo::CDrawContext> context =
        Velmo::Retained<Velmo::CDrawContext>::adopt(frame->createDrawContext());
    clock.advance(300);
    box()->draw(context.get());
    EXPECT_TRUE(box()->isDirty()) << "exactly the fade's length is not over yet";
    clock.advance(1);
    box()->draw(context.get());
    EXPECT_FALSE(box()->isDirty());
}

} // namespace
