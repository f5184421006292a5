#pragma once

#include "dravo/UpdateSession.h"
#include "dravo/views/CreateUpdateNotification.h"
#include "dravo/views/ProgressMeter.h"
#include "dravo/views/UpdateInfoIcon.h"
#include "dravo/views/UpdateMessageBox.h"
#include "dravo/views/UpdateNotification.h"

#include "core/Registry.h"
#include "tests/dravo/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/platform/headless/ManualClock.h"
#include "velmo/platform/headless/SteppableTimerHost.h"
#include "velmo/views/Frame.h"
#include "velmo/views/SharedTimer.h"
#include "velmo/views/TickCount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace viewstest {

using Velmo::CPoint;
using Velmo::CRect;

constexpr const char* kProductKey = "Software\\MORVALENT\\zentraXL\\";
constexpr const char* kDisplayKey = "Software\\MORVALENT\\TZR zentraXL\\";
constexpr uint64_t kNow = 1700000000;
constexpr const char* kQueryPath = "/update_available.php";
constexpr const char* kInstallerPath = "/dir/setup.exe";

// Which of the three visible views show.
struct Shown {
    bool icon;
    bool box;
    bool meter;
    bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& s, std::ostream* out)
{
    *out << "{icon " << s.icon << ", box " << s.box << ", meter " << s.meter << "}";
}

// A view under the update views that counts the clicks reaching it.
class ClickCounter : public Velmo::CView {
public:
    explicit ClickCounter(const CRect& size) : CView(size) {}
    int32_t mouseDown(const CPoint&, int32_t) override
    {
        ++clicks;
        return Velmo::kMouseHandledNoFollow;
    }
    int clicks = 0;
};

// A bare 534 × 488 headless frame with the update views over a click counter, a real
// session asking a loopback server, and the shared timer and tick count in the test's
// hands.
class UpdateViews : public ::testing::Test {
protected:
    static constexpr double kWidth = 534;
    static constexpr double kHeight = 488;

    UpdateViews()
    {
        Core::writeRegistryString(kProductKey, "UpdateHost", server.hostAndPort().c_str());
        Core::writeRegistryString(kDisplayKey, "LastUpdateCheck", "0");
        session.setClocks([] { return kNow; }, [] { return static_cast<uint64_t>(Velmo::tickCount()); });
        session.client().setTimeoutMs(300);
        session.configure("TZR zentraXL", "ZENTRAXL", 0x10208, nullptr);
        counter = new ClickCounter(CRect(0, 0, kWidth, kHeight));
        frame->addView(counter);
        notification = Dravo::createUpdateNotification(frame.get(), CPoint(219, 450), &session);
    }
    // Attached views hold references on their frame: they go first, while the session lives.
    ~UpdateViews() override { frame->removeAll(true); }

    Dravo::CUpdateInfoIcon* icon() const { return notification->icon(); }
    Dravo::CUpdateMessageBox* box() const { return notification->messageBox(); }
    Dravo::CProgressMeter* meter() const { return notification->progressMeter(); }
    Velmo::HeadlessFrame* window() const { return static_cast<Velmo::HeadlessFrame*>(frame->getPlatformFrame()); }

    Shown shown() const
    {
        return Shown{icon()->getVisibleFlag(), box()->getVisibleFlag(), meter()->getVisibleFlag()};
    }

    std::string service() const { return "http://" + server.hostAndPort(); }
    void serveAnswer(const std::string& body, int status = 200)
    {
        server.setReply(kQueryPath, dravotest::answer(status, body));
    }
    void serveUpdate(dravotest::Reply file)
    {
        serveAnswer("UPDATE=1\r\nURL=" + service() + kInstallerPath + "\r\nPRODUCT_PAGE=http://example.invalid/zentra\r\n");
        server.setReply(kInstallerPath, std::move(file));
    }

    // One timer period: the clock moves, the shared timer ticks (the session steps) and
    // the frame draws.
    void step()
    {
        clock.advance(Dravo::CUpdateNotification::kTimerIntervalMs);
        timer.step();
        frame->drawNow();
    }
    // Steps until the condition holds; false after three seconds.
    bool stepUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end) {
            step();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool reachOffer()
    {
        return stepUntil([&] { return icon()->getVisibleFlag(); });
    }
    void click(double x, double y)
    {
        window()->pressButton(CPoint(x, y), Velmo::kLButton);
        window()->releaseButton(CPoint(x, y), Velmo::kLButton);
    }
    void clickCentre(const CRect& r) { click(r.getCenter().x, r.getCenter().y); }

    zxtest::IsolatedHome home;
    dravotest::LoopbackServer server;
    Velmo::ManualClock clock{100000};
    Velmo::CSteppableTimerHost timer{Velmo::sharedTimer()};
    Dravo::CUpdateSession session;
    Velmo::Retained<Velmo::CFrame> frame =
        Velmo::Retained<Velmo::CFrame>::adopt(new Velmo::CFrame(CRect(0, 0, kWidth, kHeight), nullptr, nullptr));
    ClickCounter* counter = nullptr;
    Dravo::CUpdateNotification* notification = nullptr;
};

} // namespace viewstest
