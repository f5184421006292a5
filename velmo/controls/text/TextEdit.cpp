/*
 * Keeps a line of UTF-8 text in a fixed buffer and draws it, with optional rewriting on the way in
 * and on the way out. Text given to setText() passes the input filter and then storeText(), which
 * cuts it with utf8PrefixLength() and terminates it. draw() picks one source for the shown text,
 * and with a value formatter it also writes the result back into the stored text.
 */
#include "velmo/controls/text/TextEdit.h"

#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"

#include <algorithm>
#include <cstring>

namespace Velmo {

std::size_t utf8PrefixLength(const char* text, std::size_t limit) noexcept
{
    // Looks at no more than limit + 1 bytes, enough to tell whether the text is too long. For "aé"
    // (61 C3 A9) and limit 2, the byte at 2 is a continuation, so the cut moves back to 1 and just
    // "a" is kept.
    const std::size_t length = ::strnlen(text, limit + 1);
    if (length <= limit)
        return length;
    std::size_t cut = limit;
    // Back off continuation bytes so the sequence that crosses the limit goes whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, int32_t tag, const char* text,
                     CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style)
{
    listener_ = listener;
    tag_ = tag;
    if (text)
        setText(text);
}

CTextEdit::CTextEdit(const CTextEdit& other)
    : CParamDisplay(other), inputFilter_(other.inputFilter_), displayFilter_(other.displayFilter_)
{
    setText(other.text_);
}

CTextEdit::~CTextEdit() = default;

void CTextEdit::storeText(const char* text, std::size_t limit)
{
    const std::size_t length = utf8PrefixLength(text, std::min(limit, kTextCapacity - 1));
    // memmove because the source may overlap text_, as when a caller hands back the pointer from
    // getText().
    std::memmove(text_, text, length);
    text_[length] = '\0';
}

void CTextEdit::setText(const char* text)
{
    // Null empties the text without asking the input filter.
    if (!text) {
        text_[0] = '\0';
        setDirty(true);
        return;
    }
    char filtered[kTextCapacity] = {};
    if (inputFilter_) {
        inputFilter_(text, filtered, sizeof filtered);
        // Ends the string even when the filter filled the whole buffer.
        filtered[kTextCapacity - 1] = '\0';
        text = filtered;
    }
    if (std::strcmp(text, text_) != 0)
        storeText(text, kTextCapacity - 1);
    setDirty(true);
}

const char* CTextEdit::getText() const
{
    return text_;
}

void CTextEdit::copyText(char* out, std::size_t capacity) const
{
    if (!out || capacity == 0)
        return;
    const std::size_t length = utf8PrefixLength(text_, capacity - 1);
    std::memcpy(out, text_, length);
    out[length] = '\0';
}

void CTextEdit::setDisplayFilter(CTextEditDisplayFilter filter, void* userData)
{
    displayFilter_ = filter;
    formatterData_ = userData;
}

void CTextEdit::setInputFilter(CTextEditInputFilter filter)
{
    inputFilter_ = filter;
}

void CTextEdit::setMaxLength(int32_t length)
{
    // Negative lengths become 0.
    maxLength_ = std::clamp(length, 0, kMaxLength);
}

void CTextEdit::draw(CDrawContext* context)
{
    // The first source that is set wins: display filter, input filter, value formatter, then the
    // stored text as it is.
    char shown[kTextCapacity] = {};
    if (displayFilter_) {
        displayFilter_(text_, shown, sizeof shown, formatterData_);
    } else if (inputFilter_) {
        inputFilter_(text_, shown, sizeof shown);
    } else if (formatterWithData_ || formatter_) {
        formatValueText(shown, sizeof shown);
        // Keeps the drawn value, so that getText() answers with what is on the screen.
        storeText(shown, kTextCapacity - 1);
    } else {
        std::memcpy(shown, text_, sizeof shown);
    }
    shown[kTextCapacity - 1] = '\0';
    drawTextBox(context, shown, nullptr);
    setDirty(false);
}

int32_t CTextEdit::mouseDown(const CPoint& /*where*/, int32_t buttons)
{
    // The display style bit 0x2000 has no meaning here and is not looked at.
    CFrame* frame = getFrame();
    // A press without the left button, or on a display that already has the focus, is left to
    // others.
    if (!(buttons & kLButton) || (frame && frame->getFocusView() == this))
        return kMouseNotHandled;
    beginEdit();
    focusGained();
    return kMouseHandledNoFollow;
}

void CTextEdit::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, invalidate);
}

bool CTextEdit::isKindOf(const char* name) const
{
    return classNameIs(name, "CTextEdit") || CParamDisplay::isKindOf(name);
}

CView* CTextEdit::clone() const
{
    return new CTextEdit(*this);
}

const char* CTextEdit::className() const
{
    return "CTextEdit";
}

} // namespace Velmo
