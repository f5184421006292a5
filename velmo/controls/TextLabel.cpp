/*
 * Keeps a private copy of a text set by the program and draws that instead of the control's value.
 * The constructor and setText both go through store, which grows the buffer when needed; the
 * buffer starts zeroed, so a label built without text holds an empty string.
 */
#include "velmo/controls/TextLabel.h"

#include <cstring>

namespace Velmo {

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text_(std::make_unique<char[]>(kInitialCapacity)),
      capacity_(kInitialCapacity)
{
    if (text)
        store(text);
    setDirty(true);
}

CTextLabel::CTextLabel(const CTextLabel& other)
    : CParamDisplay(other), text_(std::make_unique<char[]>(other.capacity_)), capacity_(other.capacity_)
{
    std::memcpy(text_.get(), other.text_.get(), capacity_);
    // The copy starts at the original's font size.
    fontSize_ = other.fontSize_;
}

CTextLabel::~CTextLabel() = default;

void CTextLabel::store(const char* text)
{
    const size_t length = std::strlen(text);
    if (length + 1 > capacity_) {
        // Doubling leaves room for later texts: 300 characters give 601 bytes, while 255 still fit
        // the first 256.
        capacity_ = length * 2 + 1;
        text_ = std::make_unique<char[]>(capacity_);
    }
    std::memcpy(text_.get(), text, length + 1);
}

void CTextLabel::setText(const char* text)
{
    if (text)
        store(text);
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* context)
{
    drawTextBox(context, text_.get(), nullptr);
    setDirty(false);
}

bool CTextLabel::isKindOf(const char* name) const
{
    return classNameIs(name, "CTextLabel") || CParamDisplay::isKindOf(name);
}

CView* CTextLabel::clone() const
{
    return new CTextLabel(*this);
}

const char* CTextLabel::className() const
{
    return "CTextLabel";
}

} // namespace Velmo
