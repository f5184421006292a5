/*
 * Clicks through the system page of the preset editor and checks what each click leaves behind:
 * fades, started programs, the stored folder, files, message boxes and closed windows. The path
 * shortening is tested on its own first, without an editor. The page fixture finds its views by
 * type among the display's children and opens the page before each of its tests, so the tests
 * start from an open page. Page rectangles are in display coordinates and pass through one helper
 * before they reach the window as clicks. Two tests compare whole pictures, the last of them with
 * the preset menu drawn over the frame.
 */
#include "PresetsFixture.h"

#include "core/Registry.h"
#include "editor/display/MultiDisplay.h"
#include "editor/display/XButton.h"
#include "editor/system/SyspageWindow.h"
#include "velmo/controls/menus/DrawnMenuPresenter.h"
#include "velmo/controls/menus/PopupMenuSession.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/views/Frame.h"

#include <chrono>
#include <thread>

namespace {

using namespace presetstest;
using Velmo::CPoint;
using Velmo::CRect;

// One unit per UTF-8 character: what the shortening counts.
double characters(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character and add nothing, so "ü", two bytes long,
    // counts as 1.
    double n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The four dots count towards the width: at 9 they leave room for five characters, "sets/". Below
// a width of 4 the dots still come back whole, so the result can be wider than asked for. A text
// that fits exactly, 16 characters at 16, is left as it is, and an empty text gets no dots.
TEST(PathShortening, KeepsTheTailOfWholeCharacters)
{
    struct Case {
        std::string text;
        double width;
        std::string shown;
    };
    const Case cases[] = {
        {"/home/u/Presets/", 16, "/home/u/Presets/"},
        {"/home/u/Presets/", 15, "..../u/Presets/"},
        {"/home/u/Presets/", 9, "....sets/"},
        {"/home/u/Presets/", 5, "..../"},
        {"/home/u/Presets/", 4, "...."},
        {"/home/u/Presets/", 1, "...."},
        {"/Müsik/Grüße/ÄÖÜ/", 8, "....ÄÖÜ/"},
        {"/Müsik/Grüße/ÄÖÜ/", 6, "....Ü/"},
        {"日本語のプリセット", 7, "....セット"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @ " + std::to_string(c.width));
        EXPECT_EQ(Velmo::shortenToWidth(c.text, c.width, characters), c.shown);
    }
}

class SystemPageTest : public PresetEditorTest {
protected:
    void SetUp() override
    {
        PresetEditorTest::SetUp();
        Velmo::CMultiDisplay* display = editor->getDisplay();
        ASSERT_NE(display, nullptr);
        // The views are told apart by dynamic type, not by position, so the order of the display's
        // children does not matter here. Both pointers are borrowed from the display.
        for (int i = 0; i < display->viewCount(); ++i) {
            if (auto* p = dynamic_cast<Velmo::CSyspageWindow*>(display->viewAt(i)))
                page = p;
            if (auto* x = dynamic_cast<Velmo::CXButton*>(display->viewAt(i)))
                cross = x;
        }
        ASSERT_NE(page, nullptr);
        ASSERT_NE(cross, nullptr);
        // Page 6 is opened through its title, as a user would do it. The page gets time to open
        // before the check, because the tests click on rectangles inside it.
        const CRect title = Velmo::CMultiDisplay::pageRects(6).title;
        click(toFrame(title.getCenter()), Velmo::kLButton);
        settle(40, 20);
        ASSERT_TRUE(page->isOpen());
    }
    // Display coordinates to the frame's.
    CPoint toFrame(CPoint p) const
    {
        const CRect& area = editor->getDisplay()->viewSize();
        return CPoint(p.x + area.left, p.y + area.top);
    }
    void clickIn(const CRect& r, int32_t buttons = Velmo::kLButton) { click(toFrame(r.getCenter()), buttons); }
    void drawPage(int times)
    {
        // Draws the page directly, without the frame, so that a test decides exactly how many fade
        // steps pass. The context has to be released afterwards.
        Velmo::CDrawContext* context = frame()->createDrawContext();
        for (int i = 0; i < times; ++i)
            page->drawContents(context);
        context->release();
    }
    // The program starts on its own time after the click, so this polls for up to 200 × 10 ms,
    // about two seconds, and then gives the last answer.
    bool waitUntilRan(const coretest::FakePrograms& programs, const std::string& name)
    {
        for (int i = 0; i < 200 && !programs.ran(name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return programs.ran(name);
    }

    Velmo::CSyspageWindow* page = nullptr;
    Velmo::CXButton* cross = nullptr;
};

TEST_F(SystemPageTest, ShowsTheVersionAndTheFilterInertiaDial)
{
    EXPECT_EQ(page->versionText(), "Version: TZR Zentra XL - 1.2.8 64bit VST2");
    ASSERT_NE(page->dial(), nullptr);
    EXPECT_EQ(page->dial()->getParameter(), parameter(P::kFilterInertia));
    // The support rectangle hangs on the bottom left corner of the page: 40 wide, 12 high, 3 in
    // from both edges.
    const CRect& v = page->viewSize();
    EXPECT_EQ(page->supportRect(), CRect(v.left + 3, v.bottom - 15, v.left + 43, v.bottom - 3));
}

TEST_F(SystemPageTest, OpenHandsTheFolderToTheDesktopAndFades)
{
    coretest::FakePrograms programs;
    programs.add("xdg-open", 0);
    // The right button must neither start the fade nor open anything; the left click below does
    // both.
    clickIn(page->openRect(), Velmo::kRButton);
    EXPECT_EQ(page->openFade(), 0);
    clickIn(page->openRect());
    ASSERT_TRUE(waitUntilRan(programs, "xdg-open"));
    EXPECT_EQ(programs.arguments("xdg-open"), (std::vector<std::string>{folderText()}));
    // Five draws let the first fade run down part of the way, so that the next click shows a
    // restart at 30 and not a continuation. Each draw takes off 2: 30 - 14 × 2 = 2, and one more
    // draw ends at 0.
    drawPage(5);
    clickIn(page->openRect());
    EXPECT_EQ(page->openFade(), 30);
    drawPage(14);
    EXPECT_EQ(page->openFade(), 2);
    drawPage(1);
    EXPECT_EQ(page->openFade(), 0);
}

TEST_F(SystemPageTest, ChangeStoresTheChosenFolderAndScansIt)
{
    const fs::path chosen = fs::path(home.root()) / "Other Presets";
    coretest::ScopedEnv display("DISPLAY", ":77");
    coretest::FakePrograms programs;
    // The answer ends in a newline, as a command line tool prints it, and the stored folder must
    // not contain it. The fake has to be in place before the click, which opens the dialog.
    programs.add("zenity", 0, chosen.string() + "\n");
    clickIn(page->changeRect());
    EXPECT_EQ(page->changeFade(), 30);
    // The click returned with the dialog open; the host's idle runs on until it answers.
    EXPECT_NE(sheet(), nullptr);
    EXPECT_GT(idleWhileSheetIsUp(), 0);

    std::string stored;
    EXPECT_TRUE(Core::readRegistryString(kPresetSettingsKey, kPresetFolderValue, stored, ""));
    EXPECT_EQ(stored, chosen.string());
    // The registry holds the path as chosen, while both getters add the closing slash. The test
    // itself never makes the folder, so its existence afterwards comes from the change, and a new
    // folder has no presets to count.
    EXPECT_EQ(getPresetFolder(effect.get()), chosen.string() + "/");
    EXPECT_EQ(presets().getFolder(), chosen.string() + "/");
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(presets().count(), 0);
}

TEST_F(SystemPageTest, SupportWritesTheFileWithAnyButton)
{
    clickIn(page->supportRect(), Velmo::kRButton);
    EXPECT_TRUE(fs::exists(fs::path(Core::specialFolder(Core::kDesktopFolder)) / "zentraXL Support.txt"));
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Support Request"}));
}

TEST_F(SystemPageTest, CrossClosesEveryPageWindowWhereverItIsReleased)
{
    // Press and release are sent separately because they happen at different points, which a plain
    // click cannot do. The release far from the cross still closes the seven windows.
    window()->pressButton(toFrame(cross->viewSize().getCenter()), Velmo::kLButton);
    EXPECT_TRUE(cross->isPressed());
    window()->releaseButton(CPoint(5, 400), 0);
    EXPECT_FALSE(cross->isPressed());
    EXPECT_EQ(cross->windows().size(), 7u);
    for (Velmo::Velmo_AttachedWindow* w : cross->windows())
        EXPECT_FALSE(w->isOpen()) << w->getTitle();
}

TEST_F(SystemPageTest, GoldenSystemPage)
{
    // A fixed path makes the picture independent of the home folder the test runs in.
    presets().setStoredFolder("/home/musician/Music/Projects/2026/Live Set/Sound Design/Morvalent/zentra XL/"
                              "Presets/");
    settle(10, 20);
    EXPECT_TRUE(matchesGolden("presets-system-page"));
}

TEST_F(PresetEditorTest, GoldenOpenPresetMenu)
{
    choose("1 - A");
    click(browser->menuRect().getCenter(), Velmo::kLButton);
    const Velmo::MenuModel model = lastMenu();
    const CPoint position = window()->menuPresenter().positions().back();
    settle(10, 20);
    // The frame is drawn first, since the menu levels are painted straight into its back buffer
    // and a later frame draw would cover them.
    frame()->drawNow();

    // Rebuilds the menu from the recorded model and position, bounded by a 534 × 488 area, so that
    // it can be steered and drawn without a real popup.
    Velmo::CPopupMenuSession session(model, position, CRect(0, 0, 534, 488), Velmo::measurePopupMenuText);
    const auto& items = session.levels()[0].items;
    const auto& entries = model.menus[0].entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == "Leads") {
            const CRect r = items[i];
            // Item rectangles are relative to their level, so the menu's position is added. Level
            // rectangles, used below for the submenu, already are in the same coordinates as the
            // mouse.
            session.mouseMoved(CPoint(position.x + r.left + 10, position.y + r.top + 5));
        }
    }
    ASSERT_EQ(session.levels().size(), 2u);
    const CRect sub = session.levels()[1].rect;
    session.mouseMoved(CPoint(sub.left + 10, sub.top + 8));
    Velmo::CDrawContext* context = frame()->createDrawContext();
    for (std::size_t k = 0; k < session.levels().size(); ++k)
        Velmo::drawPopupMenuLevel(context, session, static_cast<int32_t>(k), session.levels()[k].rect.getTopLeft());
    context->release();

    Velmo::CMemoryBitmap* back = frame()->getBackBuffer();
    // The comparison wants the top row first, but the bitmap starts with the bottom one. So it
    // begins at the last row and walks back with a negative stride: with 3 rows, the order is 2,
    // 1, 0.
    const uint8_t* top = back->bytes() + static_cast<size_t>(back->height() - 1) * back->stride();
    EXPECT_TRUE(zxtest::matchesGolden("editor/presets-open-menu", top, static_cast<unsigned>(back->width()),
                                      static_cast<unsigned>(back->height()), -back->stride()));
}

} // namespace
