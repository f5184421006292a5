/*
 * Runs a question from request to answer inside one frame. show either makes a new sheet the
 * frame's modal view or appends to the queue of the one that is up. The constructor fixes the
 * geometry through layout, relative to the sheet's own corner, so drawing and hit tests shift by
 * size_. Clicks, keys, press and the timer end in answer, which takes effect once, takes the sheet
 * off the frame, puts up the next queued request and then calls back. Drawing and input share
 * focus_, where -1 is the text line and 0 and up are buttons.
 */
#include "velmo/controls/dialogs/ModalSheet.h"

#include "velmo/controls/menus/DrawnMenuPresenter.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/input/Buttons.h"
#include "velmo/input/KeyRecord.h"
#include "velmo/views/Frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Velmo {
namespace {

constexpr double kPanelWidth = 420.0;
constexpr double kMargin = 20.0;
constexpr double kPadding = 14.0;
constexpr double kTitleHeight = 18.0;
constexpr double kLineHeight = 16.0;
constexpr double kFieldHeight = 22.0;
constexpr double kButtonHeight = 24.0;
constexpr double kButtonMinWidth = 72.0;
constexpr double kGap = 8.0;

constexpr CColor kBackdrop{0, 0, 0, 110};
constexpr CColor kPanel{34, 35, 44, 245};
constexpr CColor kBorder{161, 163, 193, 200};
constexpr CColor kTitle{255, 255, 255, 255};
constexpr CColor kText{230, 231, 240, 255};
constexpr CColor kButton{58, 59, 74, 255};
constexpr CColor kButtonPressed{161, 163, 193, 110};
constexpr CColor kFocus{161, 163, 193, 255};
constexpr CColor kFieldBack{20, 21, 27, 255};
constexpr CColor kSelection{161, 163, 193, 110};

// Measures in the font and size that draw selects, so that wrapped lines, button widths and the
// caret agree with the drawn text.
double widthOf(std::string_view text)
{
    return measurePopupMenuText(std::string(text));
}

// Words go whole onto lines `width` wide; a word wider than a line is cut where it must.
void wrapLine(const std::string& line, double width, std::vector<std::string>& out)
{
    std::string current;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        std::string word = line.substr(at, end - at);
        // Steps over the one space that ended the word. Two spaces in a row give an empty word
        // between them, so both survive inside a line, while spaces at the start of a line vanish.
        at = end == line.size() ? end : end + 1;
        std::string tried = current.empty() ? word : current + " " + word;
        if (widthOf(tried) <= width) {
            current = std::move(tried);
            continue;
        }
        if (!current.empty())
            out.push_back(std::exchange(current, {}));
        // The word now starts a line of its own. Each pass takes off at least one byte, so the
        // loop ends even when a single character is wider than the line.
        while (widthOf(word) > width && word.size() > 1) {
            std::size_t fit = 1;
            while (fit < word.size() && widthOf(std::string_view(word).substr(0, fit + 1)) <= width)
                ++fit;
            // Never inside a UTF-8 sequence.
            while (fit > 1 && (static_cast<unsigned char>(word[fit]) & 0xC0) == 0x80)
                --fit;
            out.push_back(word.substr(0, fit));
            word.erase(0, fit);
        }
        // What is left of a cut word stays open, and the next words may still join it on its line.
        current = std::move(word);
    }
    // An empty line comes out as one empty string, so blank lines in the text keep their height.
    out.push_back(current);
}

std::vector<std::string> wrapText(const std::string& text, double width)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        // npos is the largest value, so min turns a missing break into the end of the text; begin
        // then passes size() and the loop ends. For "a\nb" the pieces are 0 to 1 and 2 to 3, and
        // an empty text gives one empty line.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        wrapLine(text.substr(begin, end - begin), width, lines);
        begin = end + 1;
    }
    return lines;
}

} // namespace

bool CModalSheet::show(CFrame* frame, SheetRequest request, SheetCallback answered)
{
    if (!frame)
        return false;
    if (CModalSheet* up = shownIn(frame)) {
        // The queue belongs to the sheet on screen; its answer later hands on whatever still
        // waits.
        up->queue_.push_back({std::move(request), std::move(answered)});
        return true;
    }
    if (frame->getModalView())
        return false;
    auto* sheet = new CModalSheet(frame->viewSize(), std::move(request), std::move(answered));
    if (!frame->setModalView(sheet)) {
        // The refused sheet is released and its callback dropped uncalled, which keeps the promise
        // of no answer after false.
        sheet->release();
        return false;
    }
    // A field or knob under the sheet keeps no keys.
    frame->setFocusView(sheet);
    frame->setDirty(true);
    return true;
}

CModalSheet* CModalSheet::shownIn(CFrame* frame)
{
    // The kind check is what makes the downcast valid, since other views can be modal too.
    CView* modal = frame ? frame->getModalView() : nullptr;
    return modal && modal->isKindOf("CModalSheet") ? static_cast<CModalSheet*>(modal) : nullptr;
}

CModalSheet::CModalSheet(const CRect& size, SheetRequest request, SheetCallback answered)
    : CView(size), request_(std::move(request)), answered_(std::move(answered))
{
    // Gives a question at least one button, so that the count - 1 in cancelButton and the 0 that
    // Return falls back to are real indexes.
    if (request_.buttons.empty() && !request_.waitUntil)
        request_.buttons.push_back("OK");
    field_.setText(request_.fieldText);
    field_.selectAll();
    focus_ = request_.withField ? -1 : 0;
    // Only after the default button is in place, because layout makes one rectangle per button.
    layout();
    if (request_.waitUntil)
        addTimer(this, kPollMs);
}

CModalSheet::~CModalSheet()
{
    // Covers a waiting sheet destroyed before its wait ended, which the timer would otherwise
    // still call.
    removeTimer(this);
}

bool CModalSheet::isKindOf(const char* name) const
{
    return classNameIs(name, "CModalSheet") || CView::isKindOf(name);
}

void CModalSheet::layout()
{
    lines_.clear();
    buttonRects_.clear();
    if (request_.waitUntil)
        return;
    const CRect all(0.0, 0.0, size_.width(), size_.height());
    // A frame 1000 wide gives the full 420 with 392 for text, one 300 wide gives 260 with 232. The
    // lower bound of 120 keeps the text width positive in a tiny frame, where the panel then
    // reaches past the edges.
    const double width = std::max(120.0, std::min(kPanelWidth, all.width() - 2.0 * kMargin));
    const double inner = width - 2.0 * kPadding;
    lines_ = wrapText(request_.text, inner);
    // Everything but the text lines: 86 without a text line, 116 with one. In a frame 200 high,
    // the plain sheet has (200 - 40 - 86) / 16 = 4.6, so room for 4 lines, and a panel 150 high
    // with its top at 25. The lower bound of 1 also keeps a negative value out of the unsigned
    // cast.
    const double fixed = 2.0 * kPadding + kTitleHeight + kGap + (request_.withField ? kFieldHeight + kGap : 0.0) +
                         kGap + kButtonHeight;
    // Lines that cannot fit are left out rather than pushing the buttons off the frame.
    const auto room = static_cast<std::size_t>(std::max(1.0, (all.height() - 2.0 * kMargin - fixed) / kLineHeight));
    if (lines_.size() > room)
        lines_.resize(room);
    const double height = fixed + static_cast<double>(lines_.size()) * kLineHeight;
    const double left = std::floor((all.width() - width) / 2.0);
    const double top = std::floor(std::max(0.0, (all.height() - height) / 2.0));
    panel_ = CRect(left, top, left + width, top + height);
    double y = top + kPadding;
    titleRect_ = CRect(left + kPadding, y, left + width - kPadding, y + kTitleHeight);
    y += kTitleHeight + kGap;
    textRect_ = CRect(left + kPadding, y, left + width - kPadding, y + lines_.size() * kLineHeight);
    y = textRect_.bottom;
    if (request_.withField) {
        y += kGap;
        fieldRect_ = CRect(left + kPadding, y, left + width - kPadding, y + kFieldHeight);
        y = fieldRect_.bottom;
    }
    y += kGap;
    double right = left + width - kPadding;
    buttonRects_.resize(request_.buttons.size());
    // Placed from the right edge leftwards, so the row ends at the panel's padding whatever the
    // widths. With the panel at 290 to 710 and two buttons 72 wide, the last takes 624 to 696 and
    // the first 544 to 616. Testing before the decrement lets the unsigned index stop at 0.
    for (std::size_t i = request_.buttons.size(); i-- > 0;) {
        const double w = std::max(kButtonMinWidth, widthOf(request_.buttons[i]) + 2.0 * kPadding);
        buttonRects_[i] = CRect(right - w, y, right, y + kButtonHeight);
        right -= w + kGap;
    }
}

void CModalSheet::draw(CDrawContext* context)
{
    // Cleared before the early return, so a waiting sheet does not stay dirty for want of anything
    // to draw.
    setDirty(false);
    if (request_.waitUntil || !context)
        return;
    const CRect all = size_;
    const CPoint origin = all.getTopLeft();
    context->setFillColor(kBackdrop);
    context->drawRectangle(all, kDrawFilled);
    CRect panel = panel_;
    panel.offset(origin);
    context->setFillColor(kPanel);
    context->setFrameColor(kBorder);
    context->setLineWidth(1.0);
    context->drawRectangle(panel, kDrawFilledAndStroked);
    context->setFont(standardFont(), kPopupMenuFontSize, CFontDesc::kRegular);
    CRect title = titleRect_;
    title.offset(origin);
    context->setFontColor(kTitle);
    context->drawString(request_.title.c_str(), title, true, kLeftText);
    context->setFontColor(kText);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        CRect line(textRect_.left, textRect_.top + i * kLineHeight, textRect_.right,
                   textRect_.top + (i + 1) * kLineHeight);
        line.offset(origin);
        context->drawString(lines_[i].c_str(), line, true, kLeftText);
    }
    if (request_.withField)
        drawField(context);
    for (std::size_t i = 0; i < buttonRects_.size(); ++i)
        drawButton(context, static_cast<int32_t>(i));
}

void CModalSheet::drawButton(CDrawContext* context, int32_t button)
{
    CRect r = buttonRects_[static_cast<std::size_t>(button)];
    r.offset(size_.getTopLeft());
    context->setFillColor(button == pressed_ ? kButtonPressed : kButton);
    context->setFrameColor(button == focus_ ? kFocus : kBorder);
    context->setLineWidth(button == focus_ ? 2.0 : 1.0);
    context->drawRoundRect(r, 3.0f, kDrawFilledAndStroked);
    context->setLineWidth(1.0);
    context->setFontColor(kText);
    context->drawString(request_.buttons[static_cast<std::size_t>(button)].c_str(), r, true, kCenterText);
}

void CModalSheet::drawField(CDrawContext* context)
{
    CRect r = fieldRect_;
    r.offset(size_.getTopLeft());
    context->setFillColor(kFieldBack);
    context->setFrameColor(focus_ < 0 ? kFocus : kBorder);
    context->drawRectangle(r, kDrawFilledAndStroked);
    const CRect inside(r.left + 4.0, r.top + 2.0, r.right - 4.0, r.bottom - 2.0);
    // Text scrolled to the left or too long for the line must not paint over the panel. The old
    // clip is put back at the end, because the buttons are drawn next.
    const CRect oldClip = context->getClipRect();
    context->setClipRect(inside);
    const std::string& text = field_.text();
    // The x of the text's first character, which moves left of the box as the line scrolls;
    // selection and caret are placed from it by the width of the text before them.
    const double x0 = inside.left - field_.scroll();
    if (field_.hasSelection()) {
        const double a = x0 + widthOf(std::string_view(text).substr(0, field_.selectionStart()));
        const double b = x0 + widthOf(std::string_view(text).substr(0, field_.selectionEnd()));
        context->setFillColor(kSelection);
        context->drawRectangle(CRect(a, inside.top, b, inside.bottom), kDrawFilled);
    }
    context->setFontColor(kText);
    // The box is longer than the visible part by the whole text width, so it holds the full line
    // at any scroll and only the clip cuts it.
    context->drawString(text.c_str(), CRect(x0, inside.top, inside.right + widthOf(text), inside.bottom), true,
                        kLeftText);
    if (focus_ < 0) {
        const double x = x0 + widthOf(std::string_view(text).substr(0, field_.caret()));
        context->setFrameColor(kText);
        context->drawLine(CPoint(x, inside.top + 2.0), CPoint(x, inside.bottom - 2.0));
    }
    context->setClipRect(oldClip);
}

int32_t CModalSheet::buttonAt(const CPoint& where) const
{
    // The rectangles are relative to the sheet, the mouse position is not. A waiting sheet has no
    // button rectangles, so a click on it finds -1.
    const CPoint local(where.x - size_.left, where.y - size_.top);
    for (std::size_t i = 0; i < buttonRects_.size(); ++i)
        if (buttonRects_[i].pointInside(local))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CModalSheet::mouseDown(const CPoint& where, int32_t buttons)
{
    // Every click is the sheet's, wherever it lands.
    if (!(buttons & kLButton))
        return kMouseHandled;
    // A press only marks the button and moves the focus to it; the answer waits for mouseUp.
    pressed_ = buttonAt(where);
    if (pressed_ >= 0)
        focus_ = pressed_;
    const CPoint local(where.x - size_.left, where.y - size_.top);
    if (request_.withField && fieldRect_.pointInside(local)) {
        focus_ = -1;
        // Reverses drawField's placing, with its inset of 4 and its scroll. A click 24 into the
        // line at scroll 30 is 24 - 4 + 30 = 50 into the text.
        const double x = local.x - fieldRect_.left - 4.0 + field_.scroll();
        field_.setCaret(field_.offsetAtX(x, widthOf), false);
    }
    setDirty(true);
    return kMouseHandled;
}

int32_t CModalSheet::mouseUp(const CPoint& where, int32_t /*buttons*/)
{
    // Only a release over the button that was pressed answers, so dragging off it calls the click
    // off. The redraw is asked for before answer, which may end the sheet's life; no member may be
    // touched after it.
    const int32_t pressed = std::exchange(pressed_, -1);
    setDirty(true);
    if (pressed >= 0 && pressed == buttonAt(where))
        answer(pressed);
    return kMouseHandled;
}

int32_t CModalSheet::mouseMoved(const CPoint& /*where*/, int32_t /*buttons*/)
{
    return kMouseHandled;
}

int32_t CModalSheet::cancelButton() const noexcept
{
    // An index outside the list falls back to the last button: with three buttons, both -1 and 7
    // give 2.
    const auto count = static_cast<int32_t>(request_.buttons.size());
    if (request_.cancelButton >= 0 && request_.cancelButton < count)
        return request_.cancelButton;
    return count - 1;
}

void CModalSheet::moveFocus(int step)
{
    const auto buttons = static_cast<int32_t>(request_.buttons.size());
    const int32_t first = request_.withField ? -1 : 0;
    const int32_t count = buttons - first;
    if (count <= 0)
        return;
    // Wraps at both ends; the added count is there because % keeps the sign of a negative operand.
    // With a text line and two buttons, first is -1 and count 3: stepping back from -1 gives -1 %
    // 3 = -1, plus 3 is 2, so the focus lands on button 1.
    focus_ = first + ((focus_ - first + step) % count + count) % count;
    setDirty(true);
}

int32_t CModalSheet::keyDown(const KeyRecord& key)
{
    // Every key is the sheet's while it is up.
    if (done_ || request_.waitUntil)
        return 1;
    switch (key.virtualKey) {
    case kKeyEscape: answer(cancelButton()); return 1;
    case kKeyTab: moveFocus((key.modifier & kModifierShift) ? -1 : 1); return 1;
    case kKeyReturn: answer(focus_ >= 0 ? focus_ : 0); return 1;
    default: break;
    }
    // Escape, Tab and Return are already taken, so the text line gets the other keys, Space and
    // the arrows included.
    if (focus_ < 0) {
        field_.keyDown(key, nullptr);
        // The 8 is drawField's inset of 4 on each side, so the caret is kept within the part that
        // shows.
        field_.scrollToCaret(fieldRect_.width() - 8.0, widthOf);
        setDirty(true);
        return 1;
    }
    if (key.virtualKey == kKeySpace)
        answer(focus_);
    else if (key.virtualKey == kKeyLeft || key.virtualKey == kKeyRight)
        moveFocus(key.virtualKey == kKeyLeft ? -1 : 1);
    return 1;
}

int32_t CModalSheet::keyUp(const KeyRecord& /*key*/)
{
    return 1;
}

void CModalSheet::press(int32_t button)
{
    // answer does not check its index, so a wrong one is ignored here.
    if (button >= 0 && button < static_cast<int32_t>(request_.buttons.size()))
        answer(button);
}

void CModalSheet::onTimer(unsigned /*elapsedMs*/)
{
    // done_ is tested first, so the condition is not asked again once the sheet has answered.
    if (!done_ && request_.waitUntil && request_.waitUntil())
        answer(-1);
}

void CModalSheet::answer(int32_t button)
{
    if (done_)
        return;
    // Set before the callback and the frame are touched, so a call that comes back into answer
    // does nothing.
    done_ = true;
    removeTimer(this);
    // Leaving the frame may drop the last other reference to the sheet; this one keeps it alive
    // until the method returns.
    Retained<CModalSheet> hold = Retained<CModalSheet>::share(this);
    const SheetAnswer result{button, field_.text()};
    SheetCallback answered = std::exchange(answered_, nullptr);
    std::deque<Pending> queue = std::exchange(queue_, {});
    // Fetched while the sheet is still the modal view, since the link to the frame may be gone
    // afterwards.
    CFrame* frame = getFrame();
    if (frame) {
        frame->setModalView(nullptr);
        frame->setDirty(true);
    }
    // The next one goes up before this answer runs, so an answer that asks again queues.
    if (frame && !queue.empty()) {
        // No modal view is left at this point, so show puts up the next request at once and the
        // rest move behind it in order. With B and C queued behind this sheet, B goes up with C in
        // its queue, and a question asked by this sheet's callback lands after C.
        Pending next = std::move(queue.front());
        queue.pop_front();
        if (show(frame, std::move(next.request), std::move(next.answered)))
            if (CModalSheet* up = shownIn(frame))
                for (Pending& rest : queue)
                    up->queue_.push_back(std::move(rest));
    }
    if (answered)
        answered(result);
}

} // namespace Velmo
