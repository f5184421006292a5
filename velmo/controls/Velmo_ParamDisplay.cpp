/*
 * Turns the value of a bound parameter into text and draws that text in one or two lines. A notice
 * for the bound parameter passes through parameterChanged to refresh, which rebuilds the text
 * buffer and marks the view dirty. draw then reads that buffer and, for the two-line layout, asks
 * the parameter for its unit. Formatting thus happens when the value changes and not on each
 * redraw.
 */
#include "velmo/controls/Velmo_ParamDisplay.h"

#include "orvek/ParameterProperty.h"
#include "velmo/controls/TextDisplayInfo.h"
#include "velmo/drawing/DrawContext.h"

#include <cmath>
#include <cstring>

namespace Velmo {

namespace {

// Unit kind of a parameter whose value is a text.
constexpr int kTextKind = 11;

} // namespace

Velmo_ParamDisplay::Velmo_ParamDisplay(const CTextDisplayInfo& record)
    : CParamDisplay(record.viewRect, record.bitmap, record.displayStyle), formatOption_(record.formatOption),
      twoLines_(record.twoLines), showUnit_(record.unit)
{
    setDirty(true);
    if (record.font)
        setTextFont(record.font, record.fontSize);
    else
        fontSize_ = record.fontSize;
    setTextColor(record.textColor);
    setTransparent(record.transparent);
    setTextAlignment(record.alignment);
    // The options that refresh reads are already set by the initialiser list, which matters
    // because binding formats the text at once.
    setParameter(record.parameter);
    if (!record.clickable) {
        setMouseEnabled(false);
        setMouseRect(CRect(0.0, 0.0, 0.0, 0.0));
    }
    setBackgroundColor(record.backgroundColor);
    if (record.visibilityParameter)
        setVisibilityParameter(record.visibilityParameter);
}

Velmo_ParamDisplay::Velmo_ParamDisplay(const Velmo_ParamDisplay& other)
    : CParamDisplay(other), formatOption_(other.formatOption_), twoLines_(other.twoLines_),
      showUnit_(other.showUnit_)
{
    std::memcpy(valueText_, other.valueText_, sizeof valueText_);
}

Velmo_ParamDisplay::~Velmo_ParamDisplay() = default;

bool Velmo_ParamDisplay::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_ParamDisplay") || CParamDisplay::isKindOf(name);
}

CView* Velmo_ParamDisplay::clone() const
{
    return new Velmo_ParamDisplay(*this);
}

const char* Velmo_ParamDisplay::className() const
{
    return "Velmo_ParamDisplay";
}

void Velmo_ParamDisplay::setParameter(Orvek::ParameterProperty* parameter)
{
    valueSubscription_.reset();
    // Set before the bind, whose immediate notice is compared with parameter_; with the old
    // pointer still in place the notice would go to the base class and the text would stay stale.
    parameter_ = parameter;
    // Told at once, so the display never shows an empty text until the next change.
    valueSubscription_.bind(parameter, this, true);
}

void Velmo_ParamDisplay::parameterChanged(Orvek::ParameterProperty* parameter)
{
    // Past this check parameter_ is not null, which refresh relies on.
    if (!parameter || parameter != parameter_) {
        CParamDisplay::parameterChanged(parameter);
        return;
    }
    refresh();
}

void Velmo_ParamDisplay::refresh()
{
    // Zeroing the whole buffer leaves a terminator behind strncpy, which adds none itself when the
    // text fills all size − 1 bytes. A null text leaves the display empty.
    std::memset(valueText_, 0, sizeof valueText_);
    if (parameter_->unitKind() == kTextKind) {
        if (const char* text = parameter_->textBuffer())
            std::strncpy(valueText_, text, sizeof valueText_ - 1);
    } else {
        int flags = 0;
        // In the two-line layout the unit stays out of the value text, since draw gives it a line
        // of its own.
        if (showUnit_ && !twoLines_)
            flags |= Orvek::ParameterProperty::kWithUnit;
        if (!formatOption_)
            flags |= Orvek::ParameterProperty::kCoarse;
        parameter_->formatValue(parameter_->value(), valueText_, sizeof valueText_, flags);
        valueText_[sizeof valueText_ - 1] = '\0';
    }
    setDirty(true);
}

void Velmo_ParamDisplay::draw(CDrawContext* context)
{
    setDirty(false);
    if (!context)
        return;
    if (!isTransparent()) {
        context->setFillColor(backgroundColor_);
        context->drawRectangle(CRect(std::floor(size_.left) + 0.5, std::floor(size_.top) + 0.5,
                                     std::floor(size_.right) + 0.5, std::floor(size_.bottom) + 0.5),
                               kDrawFilled);
    }
    context->setFont(font_, static_cast<double>(fontSize_), fontStyle_);
    context->setFontColor(textColor_);
    // A field whose unit is off shows its value alone, also in the two-line layout.
    if (!twoLines_ || !showUnit_) {
        context->drawString(valueText_, size_, true, align_);
        return;
    }
    // Both lines use the full view rectangle, moved up and down by half the font size in whole
    // units: at size 13, h is 6 and the two rectangles lie 12 apart.
    const int32_t h = fontSize_ / 2;
    char unit[Orvek::ParameterProperty::kUnitCapacity] = {};
    if (parameter_)
        parameter_->copyUnit(unit, sizeof unit);
    CRect upper = size_;
    upper.offset(0.0, -h);
    CRect lower = size_;
    lower.offset(0.0, h);
    context->drawString(valueText_, upper, true, align_);
    context->drawString(unit, lower, true, align_);
}

} // namespace Velmo
