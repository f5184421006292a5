/*
 * Drives a modal sheet through the window's mouse, wheel and key input and checks which answers
 * come back. The fixture fills the frame with a counting view, so input that leaks past the sheet
 * shows up as a click or a key there. ask() puts up a sheet and collects its answers in a list,
 * while sheet() looks up the one now shown. Later tests go through the message box and the folder
 * selector, which put up the same kind of sheet.
 */
#include "ControlsFixture.h"

#include "velmo/controls/dialogs/FileSelector.h"
#include "velmo/controls/dialogs/MessageSheet.h"
#include "velmo/controls/dialogs/ModalSheet.h"
#include "velmo/input/Buttons.h"
#include "velmo/input/KeyRecord.h"

#include "core/MessageBox.h"
#include "tests/core/FakeProgram.h"
#include "tests/support/Golden.h"
#include "tests/support/TempDir.h"

#include "canvas/VelmoCanvas.h"

#include <chrono>
#include <optional>
#include <thread>

using namespace controlstest;

namespace {

// A frame with a button-like view under where the sheet goes, and the sheet's answers.
class ModalSheetTest : public FrameFixture {
protected:
    ModalSheetTest()
    {
        under = new CountingView(CRect(0, 0, 534, 488));
        frame->addView(under);
    }

    // A view that counts what reaches it.
    class CountingView : public CView {
    public:
        using CView::CView;
        // Answers that the click was taken, as a real control would, so a leak ends here and is
        // counted.
        int32_t mouseDown(const CPoint&, int32_t) override
        {
            ++clicks;
            return kMouseHandled;
        }
        int32_t keyDown(const KeyRecord&) override
        {
            ++keys;
            return 1;
        }
        int clicks = 0;
        int keys = 0;
    };

    // The last button is the one Escape answers with. The field text is filled in only when a
    // field is asked for.
    SheetRequest question(bool withField = false)
    {
        SheetRequest r;
        r.title = "Preset Exists";
        r.text = "File \"A\" already exists, overwrite ?\n(/home/user/Presets/A.fxp)";
        r.buttons = {"Yes", "No"};
        r.withField = withField;
        r.fieldText = withField ? "Old" : "";
        return r;
    }
    // The callback keeps a pointer to the fixture and only appends, so the list shows the order of
    // the answers and would also show an answer given twice.
    bool ask(SheetRequest request)
    {
        return CModalSheet::show(frame, std::move(request), [this](const SheetAnswer& a) { answers.push_back(a); });
    }
    // Looked up afresh on each call, since an answer removes the sheet and a queued one may take
    // its place. Null when none is up.
    CModalSheet* sheet() const { return CModalSheet::shownIn(frame); }
    void clickAt(const CPoint& where)
    {
        window().pressButton(where, kLButton);
        window().releaseButton(where, 0);
    }
    // Needs a sheet to be up, because the result of sheet() is used unchecked.
    CPoint buttonCentre(int32_t button) const { return sheet()->buttonRect(button).getCenter(); }

    CountingView* under;
    std::vector<SheetAnswer> answers;
};

} // namespace

TEST_F(ModalSheetTest, ReturnAndEscapeAnswerTheFirstAndTheCancelButton)
{
    struct Case {
        uint8_t key;
        int32_t button;
    };
    // The sheet must be gone at the end of each round, or the next request would only be queued
    // behind it.
    for (const Case c : {Case{kKeyReturn, 0}, Case{kKeyEscape, 1}}) {
        answers.clear();
        ASSERT_TRUE(ask(question()));
        ASSERT_NE(sheet(), nullptr);
        EXPECT_TRUE(answers.empty()); // nothing until answered
        window().pressKey(key(c.key));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].button, c.button);
        EXPECT_EQ(sheet(), nullptr);
    }
    EXPECT_EQ(under->keys, 0);
}

TEST_F(ModalSheetTest, ButtonsAnswerByClickAndNothingUnderTheSheetIsReached)
{
    ASSERT_TRUE(ask(question()));
    clickAt(CPoint(5, 5)); // outside the panel: taken, no answer
    window().pressKey(typed('x'));
    window().turnWheel(CPoint(5, 5), 1.0f, 0);
    EXPECT_TRUE(answers.empty());
    // A press on one button and a release on the other answers nothing.
    window().pressButton(buttonCentre(0), kLButton);
    window().releaseButton(buttonCentre(1), 0);
    EXPECT_TRUE(answers.empty());
    // Press and release on the same button do answer, and with only one entry in the list the
    // earlier attempts are shown to have added none.
    clickAt(buttonCentre(1));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].button, 1);
    EXPECT_EQ(under->clicks, 0);
    EXPECT_EQ(under->keys, 0);
    // Once it has gone, the view under it takes clicks again.
    clickAt(CPoint(5, 5));
    EXPECT_EQ(under->clicks, 1);
}

TEST_F(ModalSheetTest, TabMovesTheFocusThatReturnAndSpacePress)
{
    ASSERT_TRUE(ask(question()));
    EXPECT_EQ(sheet()->focusedButton(), 0);
    window().pressKey(key(kKeyTab));
    EXPECT_EQ(sheet()->focusedButton(), 1);
    // From button 1 the first Shift+Tab goes to 0 and the second wraps round to the last button, 1
    // again.
    window().pressKey(key(kKeyTab, kModifierShift));
    window().pressKey(key(kKeyTab, kModifierShift));
    EXPECT_EQ(sheet()->focusedButton(), 1);
    window().pressKey(key(kKeySpace));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].button, 1);
}

TEST_F(ModalSheetTest, TheTextLineIsEditedAndReturnedWithTheAnswer)
{
    ASSERT_TRUE(ask(question(true)));
    // −1 means that no button has the focus: the text line has it, so typed characters go there.
    EXPECT_EQ(sheet()->focusedButton(), -1);
    EXPECT_EQ(sheet()->fieldText(), "Old");
    // The text opens selected: typing replaces it.
    for (char c : std::string("New/ Name"))
        window().pressKey(typed(c));
    // Takes away the final "e". The slash stays, so the sheet hands the text back as typed and
    // leaves checking it to whoever asked.
    window().pressKey(key(kKeyBack));
    EXPECT_EQ(sheet()->fieldText(), "New/ Nam");
    window().pressKey(key(kKeyReturn));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].button, 0);
    EXPECT_EQ(answers[0].text, "New/ Nam");

    ASSERT_TRUE(ask(question(true)));
    window().pressKey(key(kKeyEscape));
    // The list was not cleared, so the second answer is at index 1.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].button, 1);
    EXPECT_EQ(under->keys, 0);
}

TEST_F(ModalSheetTest, LongTextWrapsInsideThePanelAndTheSheetIsDrawn)
{
    SheetRequest r = question();
    // The 300 letters contain no space, so the line has to be broken inside the word. That gives
    // at least two lines, and the text after the line break makes the third.
    r.text = std::string(300, 'x') + "\nsecond line";
    ASSERT_TRUE(ask(r));
    const auto& lines = sheet()->textLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "second line");
    const CRect panel = sheet()->panelRect();
    EXPECT_GE(panel.left, 0.0);
    EXPECT_LE(panel.right, 534.0);
    // However many lines the text takes, the buttons must still lie inside the panel.
    EXPECT_LE(sheet()->buttonRect(1).bottom, panel.bottom);
    pass();
    // The backdrop darkens the frame outside the panel.
    const uint8_t* corner = pixel(2, 2);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 200);
}

TEST_F(ModalSheetTest, ASheetAskedForWhileOneIsUpFollowsIt)
{
    ASSERT_TRUE(ask(question()));
    SheetRequest second = question();
    second.title = "Error";
    second.buttons = {"OK"};
    ASSERT_TRUE(ask(second));
    EXPECT_EQ(sheet()->request().title, "Preset Exists");
    // Counts only the waiting sheets, not the one shown.
    EXPECT_EQ(sheet()->queued(), 1u);
    window().pressKey(key(kKeyEscape));
    // The second sheet is up as soon as the first is answered, with no timer or redraw in between.
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->request().title, "Error");
    window().pressKey(key(kKeyReturn));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].button, 1);
    EXPECT_EQ(answers[1].button, 0);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(ModalSheetTest, AWaitingSheetTakesAllInputUntilItsConditionHolds)
{
    bool over = false;
    SheetRequest wait;
    // The sheet has neither buttons nor text here, and only this condition can end it. The lambda
    // refers to the local flag, which must therefore outlive the sheet.
    wait.waitUntil = [&] { return over; };
    ASSERT_TRUE(ask(wait));
    clickAt(CPoint(100, 100));
    clickAt(CPoint(100, 100));
    window().pressKey(key(kKeyEscape));
    EXPECT_EQ(under->clicks, 0);
    EXPECT_TRUE(answers.empty());
    over = true;
    // The condition is looked at from the shared timer, so the test has to pump it. 200 rounds of
    // 2 ms keep the test from hanging if no answer comes.
    for (int i = 0; i < 200 && answers.empty(); ++i) {
        pumpSharedTimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(answers.size(), 1u);
    // −1 tells that the wait ended without a button.
    EXPECT_EQ(answers[0].button, -1);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(ModalSheetTest, AMessageBoxBecomesASheetWithItsButtonsAndAnswers)
{
    struct Case {
        Core::MessageButtons buttons;
        std::vector<std::string> labels;
        uint8_t key;
        Core::MessageAnswer expected;
    };
    // Return gives the first button and Escape the last. With "OK" alone the two are the same, so
    // Escape answers kOk.
    const std::vector<Case> cases{
        {Core::MessageButtons::kOk, {"OK"}, kKeyEscape, Core::MessageAnswer::kOk},
        {Core::MessageButtons::kOkCancel, {"OK", "Cancel"}, kKeyReturn, Core::MessageAnswer::kOk},
        {Core::MessageButtons::kOkCancel, {"OK", "Cancel"}, kKeyEscape, Core::MessageAnswer::kCancel},
        {Core::MessageButtons::kYesNo, {"Yes", "No"}, kKeyReturn, Core::MessageAnswer::kYes},
        {Core::MessageButtons::kYesNo, {"Yes", "No"}, kKeyEscape, Core::MessageAnswer::kNo},
        {Core::MessageButtons::kYesNoCancel, {"Yes", "No", "Cancel"}, kKeyEscape, Core::MessageAnswer::kCancel},
    };
    for (const Case& c : cases) {
        Core::MessageBoxRequest request;
        request.title = "T";
        request.text = "Text";
        request.buttons = c.buttons;
        // Stays empty until the callback runs, which keeps "not answered yet" apart from any real
        // answer.
        std::optional<Core::MessageAnswer> answer;
        askInFrame(frame, request, [&](Core::MessageAnswer a) { answer = a; });
        ASSERT_NE(sheet(), nullptr);
        EXPECT_EQ(sheet()->request().buttons, c.labels);
        EXPECT_FALSE(answer);
        window().pressKey(key(c.key));
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.expected);
    }
}

TEST_F(ModalSheetTest, AScriptAnswersAtOnceAndNoFrameTakesTheSafeAnswer)
{
    Core::MessageBoxRequest request;
    request.buttons = Core::MessageButtons::kYesNo;
    std::optional<Core::MessageAnswer> answer;
    // Without a frame no sheet can be shown, so the callback runs before the call returns, with
    // the answer Escape would give.
    askInFrame(nullptr, request, [&](Core::MessageAnswer a) { answer = a; });
    EXPECT_EQ(answer, Core::MessageAnswer::kNo);
    // While this object lives, its function answers in place of a sheet. The variable still holds
    // kNo from the first call, so kYes proves that the callback ran again.
    Core::ScopedMessageBoxScript yes([](const Core::MessageBoxRequest&) { return Core::MessageAnswer::kYes; });
    askInFrame(frame, request, [&](Core::MessageAnswer a) { answer = a; });
    EXPECT_EQ(answer, Core::MessageAnswer::kYes);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(ModalSheetTest, TheSheetsLookOverTheFrame)
{
    frame->setBackgroundColor(CColor(90, 120, 150, 255));
    SheetRequest r = question(true);
    r.title = "Save Preset as...";
    r.text = "No file dialog (zenity or kdialog) was found.\nName in /home/user/Presets/:";
    r.buttons = {"Save", "Later", "Cancel"};
    ASSERT_TRUE(ask(r));
    // Drops the selection the field opens with and goes to its end, so the typed letters are added
    // to give "Old Lead" and do not replace "Old".
    window().pressKey(key(kKeyEnd));
    for (char c : std::string(" Lead"))
        window().pressKey(typed(c));
    pass();
    const agg::rendering_buffer rows = frame->getCanvas()->attachedBuffer();
    EXPECT_TRUE(zxtest::matchesGolden("velmo_controls/modal-sheet", rows.row_ptr(0), rows.width(), rows.height(),
                                      rows.stride()));
}

// Without a dialog program the sheet asks for the folder; a path that is not absolute is
// refused with a message, and the selector answers with nothing once it is read.
TEST_F(ModalSheetTest, AFolderTypedInTheSheetMustBeAbsolute)
{
    zxtest::TempDir empty;
    // An empty directory as the whole search path means that no dialog program is found, even on a
    // machine that has one.
    coretest::ScopedEnv path("PATH", empty.str().c_str());
    coretest::ScopedEnv display("DISPLAY", ":99");
    struct Case {
        const char* typed;
        std::vector<std::string> results;
        bool refused;
    };
    const Case cases[] = {{"relative/Presets", {}, true}, {"/abs/Presets", {"/abs/Presets"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CFileSelector selector(frame);
        // Empty means no answer yet, while a list without entries means the selector answered with
        // nothing; the refused case needs both.
        std::optional<std::vector<std::string>> results;
        ASSERT_TRUE(selector.open(FileDialogMode::kFolder, [&](const std::vector<std::string>& r) { results = r; }));
        ASSERT_NE(sheet(), nullptr);
        for (const char* at = c.typed; *at; ++at)
            window().pressKey(typed(*at));
        window().pressKey(key(kKeyReturn));
        if (c.refused) {
            ASSERT_NE(sheet(), nullptr);
            // The sheet now up is the message and not the question again: it has no text line and
            // names the refused path.
            EXPECT_FALSE(sheet()->request().withField);
            EXPECT_NE(sheet()->request().text.find(c.typed), std::string::npos);
            EXPECT_FALSE(results);
            // Reading the message away is what finally sends the empty result.
            window().pressKey(key(kKeyReturn));
        }
        EXPECT_EQ(sheet(), nullptr);
        ASSERT_TRUE(results);
        EXPECT_EQ(*results, c.results);
    }
}
