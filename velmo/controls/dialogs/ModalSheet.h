#pragma once

#include "velmo/controls/text/TextEditModel.h"
#include "velmo/views/SharedTimer.h"
#include "velmo/views/View.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Velmo {

class CFrame;

// What a sheet asks. Buttons go left to right; Return answers the first (from the text
// line too), Escape the cancel button.
struct SheetRequest {
    std::string title;
    std::string text; // "\n" breaks lines; long lines wrap
    std::vector<std::string> buttons{"OK"};
    int32_t cancelButton = -1; // -1: the last button
    bool withField = false;    // a text line above the buttons, focused and fully selected
    std::string fieldText;
    // Set for a sheet that only waits (an outside dialog is up): it draws nothing, takes
    // every input and is polled on the shared timer until this answers true.
    std::function<bool()> waitUntil;
};

struct SheetAnswer {
    int32_t button = -1; // the button's index; -1 for a wait that ended
    std::string text;    // the text line's text
};
using SheetCallback = std::function<void(const SheetAnswer&)>;

// A question or message drawn inside the editor: a view over the whole frame, its modal
// view, so that nothing under it takes the mouse, the wheel or a key while it is up. A dark
// panel in the middle holds the title, the text, an optional text line and the buttons;
// Tab moves the focus between them, Return and Space press the focused button, Escape
// answers the cancel button. It answers once, after it has left the frame, and a sheet
// asked for while another is up follows it. GUI thread only.
class CModalSheet : public CView, private CTimerObject {
public:
    static constexpr int32_t kPollMs = 20;

    // Shows the sheet over the frame, or queues it behind the sheet that is up. False
    // (and no answer ever) when the frame has no room for it: another kind of modal view.
    static bool show(CFrame* frame, SheetRequest request, SheetCallback answered);
    // The sheet the frame shows; null when none is up.
    static CModalSheet* shownIn(CFrame* frame);

    CModalSheet(const CRect& size, SheetRequest request, SheetCallback answered);
    ~CModalSheet() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    int32_t keyDown(const KeyRecord& key) override;
    int32_t keyUp(const KeyRecord& key) override;
    bool wantsFocus() override { return true; }
    bool isKindOf(const char* name) const override;
    CView* clone() const override { return nullptr; }
    const char* className() const override { return "CModalSheet"; }

    // Answers as if the button were pressed.
    void press(int32_t button);

    const SheetRequest& request() const noexcept { return request_; }
    const std::string& fieldText() const noexcept { return field_.text(); }
    // -1: the text line has the focus.
    int32_t focusedButton() const noexcept { return focus_; }
    // In the sheet's coordinates.
    const CRect& panelRect() const noexcept { return panel_; }
    const CRect& buttonRect(int32_t button) const { return buttonRects_.at(static_cast<std::size_t>(button)); }
    const CRect& fieldRect() const noexcept { return fieldRect_; }
    const std::vector<std::string>& textLines() const noexcept { return lines_; }
    std::size_t queued() const noexcept { return queue_.size(); }

private:
    struct Pending {
        SheetRequest request;
        SheetCallback answered;
    };

    void onTimer(unsigned elapsedMs) override;
    void layout();
    void answer(int32_t button);
    int32_t buttonAt(const CPoint& where) const;
    int32_t cancelButton() const noexcept;
    void moveFocus(int step);
    void drawButton(CDrawContext* context, int32_t button);
    void drawField(CDrawContext* context);

    SheetRequest request_;
    SheetCallback answered_;
    std::deque<Pending> queue_;
    CTextEditModel field_;
    std::vector<std::string> lines_;
    CRect panel_;
    CRect titleRect_;
    CRect textRect_;
    CRect fieldRect_;
    std::vector<CRect> buttonRects_;
    int32_t focus_ = 0;
    int32_t pressed_ = -1;
    bool done_ = false;
};

} // namespace Velmo
