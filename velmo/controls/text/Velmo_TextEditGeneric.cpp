#include "velmo/controls/text/Velmo_TextEditGeneric.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/input/Buttons.h"
#include "velmo/input/MemoryClipboard.h"

#include "canvas/VelmoCanvas.h"

#include <algorithm>

namespace Velmo {
namespace {

constexpr double kTextMargin = 2.0;
constexpr int32_t kFontStyle = CFontDesc::kRegular;

} // namespace

Velmo_TextEditGeneric::Velmo_TextEditGeneric(ITextEditCallback* callback, ITextClipboard* clipboard)
    : callback_(callback), clipboard_(clipboard ? clipboard : &CMemoryClipboard::shared()),
      measurer_(std::make_unique<VelmoCanvas>())
{
    CRect r;
    callback_->getEditRect(r);
    const CPoint inset = callback_->getTextInset();
    r.offset(inset);
    r.right -= inset.x;
    r.bottom -= inset.y;
    const double h = r.height();
    fontHeight_ = std::min(h, callback_->getEditFontSize());
    if (h > fontHeight_) {
        const double shrink = (r.bottom - 3.0 - fontHeight_ - r.top) * 0.5;
        r.top += shrink;
        r.bottom -= shrink;
    }
    rect_ = r;

    CFontDesc* font = standardFont();
    const void* bytes = nullptr;
    std::size_t length = 0;
    font->getFontData(bytes, length);
    if (bytes && length > 0)
        measurer_->font(font->getFontName(), static_cast<const uint8_t*>(bytes), static_cast<int32_t>(length),
                        fontHeight_, font->getRenderingMode(), 0.0);

    const char* text = callback_->getEditText();
    model_.setText(text ? text : "");
    model_.selectAll();
}

Velmo_TextEditGeneric::~Velmo_TextEditGeneric() = default;

double Velmo_TextEditGeneric::measure(std::string_view text) const
{
    if (text.empty())
        return 0.0;
    const std::string copy(text);
    return measurer_->textWidth(copy.c_str());
}

const char* Velmo_TextEditGeneric::getText()
{
    return model_.text().c_str();
}

bool Velmo_TextEditGeneric::setText(const char* text)
{
    model_.setText(text ? text : "");
    return true;
}

int32_t Velmo_TextEditGeneric::keyDown(const KeyRecord& key)
{
    // A key the field forwarded comes back through the control: not ours this time.
    if (forwarding_)
        return -1;
    switch (model_.keyDown(key, clipboard_)) {
    case CTextEditModel::KeyResult::kCommit:
        callback_->editingEnded(true);
        return 1;
    case CTextEditModel::KeyResult::kForward: {
        KeyRecord tab;
        tab.virtualKey = kKeyTab;
        tab.modifier = (key.modifier & kModifierShift) ? kModifierShift : 0;
        forwarding_ = true;
        callback_->forwardKey(tab);
        forwarding_ = false;
        return 1;
    }
    default: return 1;
    }
}

int32_t Velmo_TextEditGeneric::keyUp(const KeyRecord& /*key*/)
{
    return forwarding_ ? -1 : 1;
}

double Velmo_TextEditGeneric::textLeft() const
{
    const double width = rect_.width() - 2.0 * kTextMargin;
    const double textWidth = measure(model_.text());
    double left = rect_.left + kTextMargin;
    if (textWidth <= width) {
        const int32_t align = callback_->getTextAlignment();
        if (align == kCenterText)
            left += (width - textWidth) * 0.5;
        else if (align == kRightText)
            left += width - textWidth;
        return left;
    }
    return left - model_.scroll();
}

std::size_t Velmo_TextEditGeneric::offsetAt(const CPoint& where) const
{
    return model_.offsetAtX(where.x - textLeft(), [this](std::string_view text) { return measure(text); });
}

bool Velmo_TextEditGeneric::mouseDown(const CPoint& where, int32_t buttons)
{
    if (!pointInsideInclusive(where, rect_))
        return false;
    if ((buttons & kDoubleClick) != 0) {
        model_.selectAll();
        selecting_ = false;
        return true;
    }
    model_.setCaret(offsetAt(where), (buttons & kShift) != 0);
    selecting_ = true;
    return true;
}

bool Velmo_TextEditGeneric::mouseMoved(const CPoint& where, int32_t buttons)
{
    if (!selecting_ || (buttons & kLButton) == 0)
        return false;
    model_.setCaret(offsetAt(where), true);
    return true;
}

bool Velmo_TextEditGeneric::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    const bool was = selecting_;
    selecting_ = false;
    return was;
}

void Velmo_TextEditGeneric::draw(CDrawContext* context)
{
    if (!context)
        return;
    model_.scrollToCaret(rect_.width() - 2.0 * kTextMargin, [this](std::string_view text) { return measure(text); });
    const CPoint& offset = context->getOffset();
    CRect box = rect_;
    box.offset(-offset.x, -offset.y);
    const CRect savedClip = context->getClipRect();
    CRect clip = box;
    clip.bound(savedClip);
    context->setClipRect(clip);

    CColor background;
    callback_->getEditBackgroundColor(background);
    context->setFillColor(background);
    context->drawRectangle(box, kDrawFilled);

    const double left = textLeft() - offset.x;
    const auto xAt = [&](std::size_t at) { return left + measure(std::string_view(model_.text()).substr(0, at)); };
    if (model_.hasSelection()) {
        context->setFillColor(kSelectionColor);
        context->drawRectangle(CRect(xAt(model_.selectionStart()), box.top + 1.0, xAt(model_.selectionEnd()),
                                     box.bottom - 1.0),
                               kDrawFilled);
    }
    CColor text;
    callback_->getEditTextColor(text);
    context->setFont(standardFont(), fontHeight_, kFontStyle);
    context->setFontColor(text);
    const double textWidth = measure(model_.text());
    context->drawString(model_.text().c_str(), CRect(left, box.top, left + textWidth + 2.0, box.bottom), true,
                        kLeftText);
    const double caretX = std::floor(xAt(model_.caret())) + 0.5;
    context->setFrameColor(text);
    context->setLineWidth(1.0);
    context->drawLine(CPoint(caretX, box.top + 2.0), CPoint(caretX, box.bottom - 2.0));
    context->setClipRect(savedClip);
}

} // namespace Velmo
