/*
 * Lays out a row or column of buttons, maps a click to a value from 0 to 1 and a value back to a
 * button index, and fades the button images. A click goes from mouseDown to the parameter and the
 * host; a change of the parameter comes back through parameterChanged and setValue, which move
 * currentIndex_ without writing to the parameter. draw compares that index with each entry, moves
 * the entry's own fade towards 255 or 0 and keeps the view dirty while a fade is under way.
 * Entries have to exist before a value is set, because their number decides which button the value
 * means.
 */
#include "velmo/controls/Velmo_RadioGroup.h"

#include "velmo/controls/text/TextEdit.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/ColorRoutines.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"
#include "velmo/views/TickCount.h"

#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Velmo {
namespace {

constexpr double kDefaultButtonSide = 12.0;
constexpr float kFadeStepPerFrame = 100.0f;
constexpr unsigned kDisabledOffOpacity = 60;

// Needed where step_.x is smaller than the button width, which turns the raw text rectangle inside
// out. With a button 12 wide and a step of 0 the edges are l + 12 and l; swapped, the rectangle
// spans the button's own width and hitRect grows no wider.
CRect normalised(const CRect& r)
{
    return CRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom));
}

} // namespace

void copyBoundedText(char* out, std::size_t capacity, const char* text) noexcept
{
    if (!out || capacity == 0)
        return;
    // One byte is kept back for the terminator. A null text counts as length 0 and skips memcpy,
    // which must not be given a null pointer even for zero bytes.
    const std::size_t length = text ? utf8PrefixLength(text, capacity - 1) : 0;
    if (length > 0)
        std::memcpy(out, text, length);
    out[length] = '\0';
}

CView* Velmo_RadioGroupControlInfo::create()
{
    control = new Velmo_RadioGroup(*this);
    return control;
}

Velmo_RadioGroup::Velmo_RadioGroup(const Velmo_RadioGroupControlInfo& record)
    : CControl(record.viewRect, nullptr, 0, nullptr), orientation_(record.orientation),
      onImage_(Retained<CBitmap>::share(record.onImage)), offImage_(Retained<CBitmap>::share(record.offImage)),
      step_(record.step), underImage_(record.underImage)
{
    // The on image alone sets the button size, and the off image is drawn into the same rectangle.
    const double w = onImage_ ? onImage_->getWidth() : kDefaultButtonSide;
    const double h = onImage_ ? onImage_->getHeight() : kDefaultButtonSide;
    defaultButtonRect_ = CRect(size_.left, size_.top, size_.left + w, size_.top + h);
    animationClock_ = tickCount();
    if (!record.noInitialEntries) {
        // Done before the parameter is read: in a group without entries setValue would map
        // whatever value it gets to button 0.
        for (int32_t k = 0; k < record.entryCount; ++k)
            addEntry(k, "");
        layOut();
    }
    parameter_ = record.parameter;
    if (parameter_) {
        parameterChanged(parameter_);
        valueSubscription_.bind(parameter_, this, true);
    }
    setDirty(true);
}

// The copy shares the images through their retained holders and takes over the entries with the
// fades they have reached, so a fade under way goes on from the same point.
Velmo_RadioGroup::Velmo_RadioGroup(const Velmo_RadioGroup& other)
    : CControl(other), entries_(other.entries_), orientation_(other.orientation_),
      defaultButtonRect_(other.defaultButtonRect_), onImage_(other.onImage_), offImage_(other.offImage_),
      entryTextColor_(other.entryTextColor_), currentIndex_(other.currentIndex_),
      animationClock_(other.animationClock_), step_(other.step_), underImage_(other.underImage_)
{
    std::memcpy(caption_, other.caption_, sizeof caption_);
}

// Here, where the images' class is known.
Velmo_RadioGroup::~Velmo_RadioGroup() = default;

void Velmo_RadioGroup::layOut()
{
    // The distance between buttons is cut to whole units: a step of 20.7 puts entry 3 at 60, not
    // at 62.1. In a column step_.x does not move the buttons but still sets how far the text
    // reaches to the right.
    const CPoint offset = orientation_ == 1 ? CPoint(0.0, static_cast<int32_t>(step_.y))
                                            : CPoint(static_cast<int32_t>(step_.x), 0.0);
    const double l = size_.left;
    const double t = size_.top;
    const double w = defaultButtonRect_.width();
    const double h = defaultButtonRect_.height();
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const CPoint move(offset.x * static_cast<double>(k), offset.y * static_cast<double>(k));
        Entry& entry = entries_[k];
        entry.buttonRect = CRect(l, t, l + w, t + h).offset(move);
        entry.textRect = normalised(CRect(l + w, t, l + step_.x, t + step_.y)).offset(move);
        // The entry's text beside its button answers a click as the button does; the
        // gap between two buttons still answers nothing.
        entry.hitRect = entry.buttonRect;
        entry.hitRect.right = std::max(entry.buttonRect.right, entry.textRect.right);
    }
}

bool Velmo_RadioGroup::isBeyondEntries(int32_t index) const
{
    return index >= static_cast<int32_t>(entries_.size());
}

void Velmo_RadioGroup::addEntry(int32_t identifier, const char* text)
{
    Entry entry;
    entry.identifier = identifier;
    copyBoundedText(entry.text, sizeof entry.text, text);
    entries_.push_back(entry);
}

void Velmo_RadioGroup::radioSpare() {}

void Velmo_RadioGroup::removeAllEntries()
{
    entries_.clear();
}

void Velmo_RadioGroup::setCaption(const char* text)
{
    copyBoundedText(caption_, sizeof caption_, text);
}

void Velmo_RadioGroup::beginEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->beginEdit(parameter_);
}

void Velmo_RadioGroup::endEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->endEdit(parameter_);
}

int32_t Velmo_RadioGroup::mouseDown(const CPoint& where, int32_t /*buttons*/)
{
    const auto count = static_cast<int32_t>(entries_.size());
    for (int32_t k = 0; k < count; ++k) {
        if (!entries_[static_cast<std::size_t>(k)].hitRect.pointInside(where))
            continue;
        // A click on the fourth of five buttons gives k = 3 and the value 3 / 4 = 0.75, which
        // setValue turns back into floor(3.02) = 3.
        currentIndex_ = k;
        // A group of one has nothing to divide: its only button is 0.
        value_ = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
        beginEdit();
        // Set even without a parameter; endEdit then does nothing, just as beginEdit did.
        editing_ = true;
        animationClock_ = tickCount();
        if (parameter_) {
            parameter_->setNormalizedValue(static_cast<float>(value_));
            // Between begin and end, as the knobs do, so hosts record the click.
            editToHost();
        }
        setDirty(true);
        break;
    }
    return kMouseHandled;
}

int32_t Velmo_RadioGroup::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    // A click that hit no button began no edit.
    if (editing_)
        endEdit();
    editing_ = false;
    return kMouseHandled;
}

void Velmo_RadioGroup::setValue(float value)
{
    value_ = value;
    const auto count = static_cast<int32_t>(entries_.size());
    // The 0.02 makes up for rounding: a product meant to be 2 may come out just below it and would
    // otherwise floor to 1. It is small enough that 0.74 among five entries, which gives 2.98,
    // still selects button 2.
    currentIndex_ = count > 1 ? static_cast<int32_t>(std::floor(value * static_cast<float>(count - 1) + 0.02f)) : 0;
    setDirty(true);
}

void Velmo_RadioGroup::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (!parameter || parameter != parameter_) {
        CControl::parameterChanged(parameter);
        return;
    }
    // The fade starts from what is shown now, however long the group sat still.
    animationClock_ = tickCount();
    setValue(parameter->normalizedValue());
}

void Velmo_RadioGroup::draw(CDrawContext* context)
{
    if (caption_[0]) {
        context->setFontColor(kCaptionColor);
        context->setBlendMode(kBlendNormal);
        context->setFont(standardFont(), 0.0, CFontDesc::kRegular);
        context->drawString(caption_, CRect(size_.left, size_.top, size_.left + 100.0, size_.top + 12.0), false,
                            kLeftText);
    }
    // At 100 units a frame a whole fade takes 2.55 frames. The minimum of 1 matters on a redraw
    // right after a click: with a step of 0 the new button would stay at 0, would not count as
    // animating, and its fade could stall until something else caused a redraw.
    const float step = std::max(1.0f, kFadeStepPerFrame * elapsedFrames(&animationClock_));
    const bool enabled = getEnabled();
    bool animating = false;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        Entry& entry = entries_[k];
        // Without both images nothing fades and the entry shows its text alone.
        if (onImage_ && offImage_) {
            const float before = entry.fade;
            if (static_cast<int32_t>(k) == currentIndex_) {
                if (entry.fade < 255.0f)
                    entry.fade += step;
            } else if (entry.fade > 0.0f) {
                entry.fade -= step;
            }
            // Capped before the cast to unsigned char below. A fade that fell below 0 takes the
            // else branch there and is put back to 0.
            entry.fade = std::min(entry.fade, 255.0f);
            if (underImage_)
                offImage_->drawAlphaBlend(context, entry.buttonRect, CPoint(), enabled ? 255 : kDisabledOffOpacity);
            if (entry.fade > 0.0f) {
                // A disabled group shows the current button at a quarter of its fade: 255 becomes
                // 63.75 and is drawn at 63.
                const float opacity = enabled ? entry.fade : entry.fade * 0.25f;
                onImage_->drawAlphaBlend(context, entry.buttonRect, CPoint(),
                                         static_cast<unsigned char>(std::floor(opacity)));
            } else {
                entry.fade = 0.0f;
            }
            // The fade before the step counts too, so one that has just arrived asks for one more
            // redraw: going from 200 to 255 is still animating, staying at 255 is not.
            animating = animating || (before > 0.0f && before < 255.0f) || (entry.fade > 0.0f && entry.fade < 255.0f);
        }
        if (entry.text[0]) {
            context->setFontColor(entryTextColor_);
            context->drawString(entry.text, entry.textRect, false, kLeftText);
        }
    }
    // Staying dirty is what brings the next step of a fade; once all entries have settled the flag
    // is cleared.
    setDirty(animating);
}

bool Velmo_RadioGroup::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_RadioGroup") || CControl::isKindOf(name);
}

CView* Velmo_RadioGroup::clone() const
{
    return new Velmo_RadioGroup(*this);
}

const char* Velmo_RadioGroup::className() const
{
    return "Velmo_RadioGroup";
}

} // namespace Velmo
