/*
 * Shows a parameter's value as text and lets the user change it by a vertical drag or in an edit
 * field opened over it. Changes of the parameter come in through parameterChanged() and become the
 * stored text; a drag writes normalized or whole-unit values back. Gaining the focus opens the
 * field, and while it is open it gets keys, the clicks it accepts and the drawing. The field
 * reports its end through editingEnded(), which notes whether to commit before closeField() takes
 * the text. Since the field can ask to be closed from inside one of its own calls, those calls run
 * through withField().
 */
#include "velmo/controls/text/Velmo_TextEdit.h"

#include "velmo/drawing/ColorRoutines.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/drawing/TextFit.h"
#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"
#include "velmo/views/TickCount.h"
#include "velmo/views/VelmorraEditor.h"

#include "orvek/ParameterProperty.h"
#include "orvek/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Velmo {
namespace {

constexpr int32_t kTextValuedType = Orvek::kUnitText;
constexpr int32_t kWholeUnitsType = 13;
// Behind the value while refused text flashes.
constexpr CColor kRefusalColor{200, 40, 40, 160};
// Room kept free at each end of a fitted line, and how far its font may step down.
constexpr double kFitMargin = 2.0;
constexpr double kSmallestFitSize = 8.0;
// The lower limit is the larger of the two: a size of 20 may go down to 14, a size of 10 just to
// 8.
constexpr double kSmallestFitRatio = 0.7;

} // namespace

// Needs an open field and a call that returns a value. fieldCalls_ counts the calls in progress,
// nested ones included; a field closed meanwhile waits in retiredField_ and is destroyed when the
// outermost call has returned, so its code does not run on a deleted object. The control itself
// must outlive the call too.
template <class Call>
auto Velmo_TextEdit::withField(Call call)
{
    ++fieldCalls_;
    auto result = call(*field_);
    if (--fieldCalls_ == 0)
        retiredField_.reset();
    return result;
}

CView* Velmo_TextEdit::CInfo::create()
{
    control = new Velmo_TextEdit(*this);
    return control;
}

Velmo_TextEdit::Velmo_TextEdit(const CInfo& record) : CTextEdit(record.viewRect, nullptr, 0, nullptr, nullptr, 0)
{
    setWantsFocus(true);
    editParameter_ = record.parameter;
    draggable_ = record.draggable;
    unit_ = record.unit;
    twoLines_ = record.twoLines;
    formatOption_ = record.formatOption;
    setTransparent(true);
    setMaxLength(record.maxLength);
    text_[0] = '\0';
    setClickable(record.clickable);
    setTextFont(record.font ? record.font : standardFont(), record.fontSize);
    align_ = record.alignment;
    setTextColor(record.textColor);
    editFontSize_ = record.editFontSize;
    setBackgroundColor(record.backgroundColor);
    if (record.visibilityParameter)
        setVisibilityParameter(record.visibilityParameter);
    // The binding comes last because parameterChanged() uses the unit, line, format and length
    // settings made above.
    parameter_ = record.parameter;
    // Bound displays show the parameter's value at once.
    editSubscription_.bind(editParameter_, this, true);
}

// The parameter binding, the open field and the drag state are not taken over; setParameter()
// binds the copy.
Velmo_TextEdit::Velmo_TextEdit(const Velmo_TextEdit& other)
    : CTextEdit(other), ITextEditCallback(other), draggable_(other.draggable_), unit_(other.unit_),
      twoLines_(other.twoLines_), formatOption_(other.formatOption_), editFontSize_(other.editFontSize_)
{
    // The base copy leaves the length at its default, so it is carried over here.
    maxLength_ = other.maxLength_;
}

Velmo_TextEdit::~Velmo_TextEdit()
{
    if (field_)
        closeField();
}

void Velmo_TextEdit::setClickable(bool clickable)
{
    setMouseEnabled(clickable);
    // The rectangle at -1 has no area and lies outside the control, so no click falls in it.
    setMouseRect(clickable ? size_ : CRect(-1, -1, -1, -1));
}

void Velmo_TextEdit::setParameter(Orvek::ParameterProperty* parameter)
{
    // The old binding goes before the pointer changes, and the new one is made after it, because
    // parameterChanged() treats a parameter other than editParameter_ as not its own.
    editSubscription_.reset();
    editParameter_ = parameter;
    parameter_ = parameter;
    editSubscription_.bind(parameter, this, true);
}

void Velmo_TextEdit::copyParameterText()
{
    // Parameters of other kinds keep the formatted text that parameterChanged() stored.
    if (!editParameter_ || editParameter_->unitKind() != kTextValuedType)
        return;
    const char* text = editParameter_->textBuffer();
    // Stored directly, without the input filter, and cut to the maximum length in bytes.
    storeText(text ? text : "", static_cast<std::size_t>(maxLength_));
}

void Velmo_TextEdit::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (!parameter || parameter != editParameter_) {
        CControl::parameterChanged(parameter);
        return;
    }
    value_ = parameter->normalizedValue();
    if (parameter->unitKind() == kTextValuedType) {
        copyParameterText();
    } else {
        char formatted[kTextCapacity] = {};
        int flags = 0;
        // In the two-line layout drawValueText() draws the unit by itself, so it is left out of
        // the value's text.
        if (unit_ && !twoLines_)
            flags |= Orvek::ParameterProperty::kWithUnit;
        if (!formatOption_)
            flags |= Orvek::ParameterProperty::kCoarse;
        parameter->formatValue(parameter->value(), formatted, sizeof formatted, flags);
        setText(formatted);
    }
    setDirty(true);
}

void Velmo_TextEdit::draw(CDrawContext* context)
{
    const bool flashing = showsRefusal();
    // Clears the flag once the flash time is over.
    refused_ = flashing;
    if (flashing) {
        context->setFillColor(kRefusalColor);
        context->drawRectangle(size_, kDrawFilled);
    }
    // An open field shows the text being typed; the two-line text reaches beyond the
    // field, so nothing of it is drawn beside the field.
    if (field_)
        withField([&](IOSTextEdit& field) {
            field.draw(context);
            // withField() keeps the call's result, so the lambda has to return something.
            return 0;
        });
    else
        drawValueText(context);
    // The flash goes on drawing until it is over, and once more without it.
    setDirty(flashing);
}

void Velmo_TextEdit::drawValueText(CDrawContext* context)
{
    const int32_t style = fontStyle_ == 1 ? 1 : 0;
    context->setFont(font_, fontSize_, style);
    context->setFontColor(textColor_);
    if (!twoLines_ || !unit_) {
        // A long text (a preset name) steps its size down, then ends in "...", rather than
        // running out of the field.
        const FittedLine line = fitLine(text_, size_.width() - 2.0 * kFitMargin, fontSize_,
                                        std::max(kSmallestFitSize, fontSize_ * kSmallestFitRatio),
                                        [&](const std::string& text, double size) {
                                            context->setFont(font_, size, style);
                                            return static_cast<double>(context->getStringWidth(text.c_str()));
                                        });
        // Measuring has set the context's font to the sizes that were tried, so the chosen one is
        // set again.
        context->setFont(font_, line.fontSize, style);
        context->drawString(line.text.c_str(), size_, true, align_);
        return;
    }
    // Each line moves by half the font size: at size 12 the value goes up 6 and the unit down 6,
    // which puts them 12 pixels apart.
    const int32_t h = fontSize_ / 2;
    CRect upper = size_;
    upper.offset(0, -h);
    CRect lower = size_;
    lower.offset(0, h);
    char unit[Orvek::ParameterProperty::kUnitCapacity] = {};
    if (editParameter_)
        editParameter_->copyUnit(unit, sizeof unit);
    context->drawString(text_, upper, true, align_);
    context->drawString(unit, lower, true, align_);
}

CPoint Velmo_TextEdit::toFrame(const CPoint& where)
{
    CPoint p = where;
    if (CFrame* frame = getFrame()) {
        // A rectangle without area carries the point through the frame's conversion. The field
        // takes its mouse positions in frame coordinates, matching getEditRect().
        CRect r(p.x, p.y, p.x, p.y);
        frame->localRectToFrame(this, r);
        p = CPoint(r.left, r.top);
    }
    return p;
}

int32_t Velmo_TextEdit::mouseDown(const CPoint& where, int32_t buttons)
{
    // An open field takes the clicks inside it.
    if (field_) {
        const CPoint at = toFrame(where);
        if (withField([&](IOSTextEdit& field) { return field.mouseDown(at, buttons); })) {
            // Sends the moves and the release that follow to the field as well. A click the field
            // refuses goes on to the control's own handling below.
            fieldClick_ = true;
            setDirty(true);
            return kMouseHandled;
        }
    }
    // Both bits must be set. The text is refreshed before the focus changes, and if the focus
    // change has already opened the field, the direct focusGained() call opens no second one.
    if ((buttons & (kDoubleClick | kLButton)) == (kDoubleClick | kLButton)) {
        copyParameterText();
        if (CFrame* frame = getFrame())
            frame->setFocusView(this);
        focusGained();
        return kMouseHandledNoFollow;
    }
    if (!draggable_)
        return kMouseNotHandled;
    drag_.pressed = true;
    beginEdit();
    // A reset click is a complete edit: it begins above, sets the default and ends here. Clearing
    // pressed keeps mouseUp() from ending it a second time.
    if (buttons == kResetClickMiddle || buttons == kResetClickControlLeft) {
        value_ = getDefaultValue();
        drag_.pressed = false;
        if (editParameter_) {
            value_ = editParameter_->defaultNormalized();
            editParameter_->setNormalizedValue(static_cast<float>(value_));
            editToHostOf(editParameter_);
        }
        endEdit();
        setDirty(true);
        return kMouseHandledNoFollow;
    }
    drag_.last = CPoint(-1.0, -1.0);
    if (editParameter_)
        value_ = editParameter_->normalizedValue();
    drag_.line.begin(where, value_, minimum_, maximum_, DragRule{}, buttons);
    // With the press point stored as the last position, the mouseMoved() call below sees no
    // vertical movement, so the press alone does not change the value.
    if (drag_.line.drags(buttons))
        drag_.last = where;
    return mouseMoved(where, buttons);
}

int32_t Velmo_TextEdit::mouseMoved(const CPoint& where, int32_t buttons)
{
    CFrame* frame = getFrame();
    if (fieldClick_ && field_) {
        const CPoint at = toFrame(where);
        withField([&](IOSTextEdit& field) { return field.mouseMoved(at, buttons); });
        setDirty(true);
        return kMouseHandled;
    }
    // Without a drag in progress this is plain hovering: the value text is published and the
    // cursor hints at dragging.
    if (!drag_.line.drags(buttons) || !drag_.pressed || !draggable_) {
        publishValueText();
        if (draggable_ && frame)
            frame->setCursor(kCursorVSize);
        return kMouseNotHandled;
    }
    if (frame)
        frame->setCursor(kCursorVSize);
    // Purely horizontal movement changes nothing.
    if (where.y == drag_.last.y)
        return kMouseHandled;
    drag_.last = where;
    value_ = drag_.line.clamped(drag_.line.valueAt(where, buttons));
    // Compared as float, so that a difference too small for the parameter sends no edit to the
    // host.
    if (static_cast<float>(value_) != getDrawnValue() && editParameter_) {
        if (editParameter_->unitKind() == kWholeUnitsType) {
            // Whole plain units across the range; an empty range stays at its minimum.
            const float minimum = editParameter_->minimum();
            const int32_t n = static_cast<int32_t>(editParameter_->maximum() - minimum);
            int32_t i = 0;
            if (n != 0) {
                const double scaled = n * value_;
                // The conversion cuts off the fraction, and the 0.02 makes up for rounding just
                // below a whole number. For a range from 1 to 5, n is 4: a value of 0.74 gives
                // 2.98 and so i = 2, which sets the parameter to 3 and value_ to 0.5.
                i = static_cast<int32_t>(scaled >= 0.0 ? scaled + 0.02 : scaled - 0.02);
                value_ = static_cast<double>(i) / n;
            } else {
                value_ = 0.0;
            }
            editParameter_->setValue(minimum + static_cast<float>(i));
        } else {
            editParameter_->setNormalizedValue(static_cast<float>(value_));
        }
        editToHostOf(editParameter_);
    }
    setDirty(true);
    publishValueText();
    return kMouseHandled;
}

int32_t Velmo_TextEdit::mouseUp(const CPoint& where, int32_t buttons)
{
    if (fieldClick_) {
        // The field may have closed since the press; the release still counts as handled, so it
        // does not end a drag edit.
        fieldClick_ = false;
        if (field_)
            withField([&](IOSTextEdit& field) { return field.mouseUp(toFrame(where), buttons); });
        setDirty(true);
        return kMouseHandled;
    }
    // Only a press that began an edit ends one.
    if (drag_.pressed)
        endEdit();
    if (draggable_)
        if (CFrame* frame = getFrame())
            frame->setCursor(kCursorDefault);
    drag_.pressed = false;
    return kMouseHandled;
}

int32_t Velmo_TextEdit::mouseExited(const CPoint& where, int32_t buttons)
{
    if (draggable_)
        if (CFrame* frame = getFrame())
            frame->setCursor(kCursorDefault);
    return CTextEdit::mouseExited(where, buttons);
}

int32_t Velmo_TextEdit::keyDown(const KeyRecord& key)
{
    if (!field_)
        return -1;
    retain(); // Return or Tab may close the field and drop the last other reference
    // Kept in a local variable, because release() may delete this control.
    const int32_t answer = withField([&](IOSTextEdit& field) { return field.keyDown(key); });
    setDirty(true);
    release();
    return answer;
}

int32_t Velmo_TextEdit::keyUp(const KeyRecord& key)
{
    if (!field_)
        return -1;
    return withField([&](IOSTextEdit& field) { return field.keyUp(key); });
}

void Velmo_TextEdit::focusGained()
{
    // Brings the text up to date before the field is created, as getEditText() hands it out.
    copyParameterText();
    if (field_)
        return;
    // Starts each edit as discarded, so losing the focus without a commit throws the typed text
    // away.
    commit_ = false;
    CFrame* frame = getFrame();
    if (!frame)
        return;
    // The control passes itself as the field's callback and owns the field from here on.
    field_.reset(frame->createPlatformTextEdit(this));
    setDirty(true);
}

void Velmo_TextEdit::focusLost()
{
    if (field_)
        closeField();
}

void Velmo_TextEdit::closeField()
{
    // field_ is emptied first, so calls that come back during the closing find no open field and
    // cannot close it twice.
    std::unique_ptr<IOSTextEdit> field = std::move(field_);
    fieldClick_ = false;
    // Copied while the field still exists; a null text counts as empty.
    const std::string typed = field->getText() ? field->getText() : "";
    // Only Return applies the text; a discarded edit leaves parameter and host alone.
    if (commit_ && typed != text_ && !applyTypedText(typed)) {
        refused_ = true;
        refusedAt_ = tickCount();
    }
    commit_ = false;
    // The drawn field goes from the screen with the control's next redraw.
    setDirty(true);
    // Inside one of the field's own calls it is handed to withField() for later; otherwise it is
    // destroyed at the end of this function.
    if (fieldCalls_ > 0)
        retiredField_ = std::move(field);
}

bool Velmo_TextEdit::applyTypedText(const std::string& typed)
{
    // Asked before anything changes, so a refused text leaves the parameter, the host and the
    // listener untouched.
    if (editParameter_ && !editParameter_->readsText(typed.c_str()))
        return false;
    refused_ = false;
    if (editParameter_) {
        beginEditOf(editParameter_);
        editParameter_->setValueFromText(typed.c_str());
        editToHostOf(editParameter_);
    } else {
        setText(typed.c_str());
    }
    // The listener is told while the parameter's edit is still open; endEditOf() comes after it.
    if (listener_)
        listener_->valueChanged(this);
    if (CFrame* frame = getFrame())
        frame->setDirty(true);
    if (editParameter_)
        endEditOf(editParameter_);
    return true;
}

bool Velmo_TextEdit::showsRefusal() const noexcept
{
    // refusedAt_ counts just while refused_ is set, so its initial value does not matter.
    return refused_ && tickCount() - refusedAt_ < kRefusalFlashMs;
}

void Velmo_TextEdit::getEditBackgroundColor(CColor& out)
{
    out = backgroundColor_;
}

void Velmo_TextEdit::getEditTextColor(CColor& out)
{
    flattenColor(out, textColor_);
}

double Velmo_TextEdit::getEditFontSize()
{
    return static_cast<double>(editFontSize_);
}

int32_t Velmo_TextEdit::getTextAlignment()
{
    return align_;
}

const char* Velmo_TextEdit::getEditText()
{
    return text_;
}

void Velmo_TextEdit::getEditRect(CRect& out)
{
    out = size_;
    if (CFrame* frame = getFrame())
        frame->localRectToFrame(this, out);
}

void Velmo_TextEdit::getVisibleEditRect(CRect& out)
{
    getVisibleSize(out);
    if (CFrame* frame = getFrame())
        frame->localRectToFrame(this, out);
}

CPoint Velmo_TextEdit::getTextInset()
{
    return CPoint(0.0, 0.0);
}

void Velmo_TextEdit::editingEnded(bool commit)
{
    // Holds the control alive until the end, since closing may release the last other reference.
    retain();
    // Noted before either path below, because closeField() reads it to decide whether the text is
    // applied.
    commit_ = commit;
    CFrame* frame = getFrame();
    if (frame && frame->getFocusView() == this)
        frame->setFocusView(nullptr);
    else if (field_)
        closeField();
    release();
}

bool Velmo_TextEdit::forwardKey(const KeyRecord& key)
{
    CFrame* frame = getFrame();
    // An answer of 1 counts as used; other answers, or no frame, give false.
    return frame && frame->keyDown(key) == 1;
}

void Velmo_TextEdit::scaleToWindow(CRect& rect)
{
    CFrame* frame = getFrame();
    CVelmorraEditor* editor = frame ? frame->getEditor() : nullptr;
    if (!editor)
        return;
    const double zoom = editor->zoomFactor();
    // Scales all four edges from the origin: at a zoom of 1.5 the rectangle 10, 20, 110, 40
    // becomes 15, 30, 165, 60. Without an editor it stays as it was.
    rect = CRect(rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom);
}

bool Velmo_TextEdit::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_TextEdit") || CTextEdit::isKindOf(name);
}

CView* Velmo_TextEdit::clone() const
{
    return new Velmo_TextEdit(*this);
}

const char* Velmo_TextEdit::className() const
{
    return "Velmo_TextEdit";
}

} // namespace Velmo
