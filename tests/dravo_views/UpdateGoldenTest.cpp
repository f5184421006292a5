#include "dravo/views/ProgressMeter.h"
#include "dravo/views/UpdateInfoIcon.h"
#include "dravo/views/UpdateMessageBox.h"
#include "dravo/views/UpdateNotification.h"

#include "tests/editor/EditorFixture.h"

namespace {

using Dravo::CUpdateNotification;

// The product editor with its update views, drawn through the headless frame. The
// editor's own session finds no service configured and stays quiet; the views are put
// into each state the way the session and the clicks put them there.
class UpdateGolden : public editortest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        open();
        Velmo::CView* view = editor->getUpdateView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isKindOf("CUpdateNotification"));
        notification = static_cast<CUpdateNotification*>(view);
        settle();
    }

    ::testing::AssertionResult looksLike(const std::string& name)
    {
        settle(30, 20); // past every fade
        frame()->drawNow();
        Velmo::CMemoryBitmap* back = frame()->getBackBuffer();
        // The back buffer is stored bottom row first.
        const uint8_t* top = back->bytes() + static_cast<size_t>(back->height() - 1) * back->stride();
        return zxtest::matchesGolden("dravo/" + name, top, static_cast<unsigned>(back->width()),
                                     static_cast<unsigned>(back->height()), -back->stride());
    }

    // Frame passes until the ring has eased onto its target.
    void easeRing(float target)
    {
        notification->onDownloadProgress(target);
        for (int i = 0; i < 300; ++i)
            frame()->drawNow();
        ASSERT_NEAR(notification->progressMeter()->shownProgress(), target, 1e-5f);
    }

    CUpdateNotification* notification = nullptr;
};

TEST_F(UpdateGolden, EditorPlacesTheViewsInItsFrame)
{
    ASSERT_NE(notification->icon(), nullptr);
    EXPECT_EQ(notification->icon()->viewSize(), Velmo::CRect(219, 450, 319, 490));
    EXPECT_EQ(notification->messageBox()->viewSize(), Velmo::CRect(0, 0, 534, 488));
    EXPECT_EQ(notification->session(), &editor->updateSession());
    EXPECT_FALSE(notification->icon()->getVisibleFlag());
}

TEST_F(UpdateGolden, InfoIcon)
{
    notification->onUpdateAvailable();
    notification->icon()->pulse().start(); // caught near the top of its pulse
    EXPECT_TRUE(looksLike("editor-update-icon"));
}

TEST_F(UpdateGolden, OfferBox)
{
    notification->onUpdateAvailable();
    notification->openOffer();
    EXPECT_TRUE(looksLike("editor-update-offer"));
}

TEST_F(UpdateGolden, ProgressRing)
{
    notification->onUpdateAvailable();
    notification->openOffer();
    notification->acceptOffer();
    easeRing(0.3f);
    EXPECT_TRUE(looksLike("editor-update-progress-30"));
    easeRing(1.0f);
    EXPECT_TRUE(looksLike("editor-update-progress-100"));
}

TEST_F(UpdateGolden, DownloadFinishedBox)
{
    notification->onDownloadFinished();
    EXPECT_TRUE(looksLike("editor-update-finished"));
}

} // namespace
