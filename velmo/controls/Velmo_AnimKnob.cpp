/*
 * Draws a knob from a strip of frames and turns vertical drags, wheel steps and parameter changes
 * into its value. value_ is the target and shownValue_ the position on screen; stepAnimation eases
 * the second towards the first, while drags, resets and wheel steps set both together. draw has
 * renderFrames mix two neighbouring frames into a private pixel buffer, then blends that buffer
 * onto the context's canvas. A drag runs from mouseDown through mouseMoved and applyDraggedValue
 * to mouseUp, which closes the edit that the press began.
 */
#include "velmo/controls/Velmo_AnimKnob.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"

#include "canvas/BlendMode.h"
#include "canvas/VelmoCanvas.h"
#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Velmo {
namespace {

constexpr float kDefaultDragLength = 200.0f;
constexpr float kEaseThreshold = 0.001f;
constexpr double kEaseFactor = 0.4;
constexpr float kDetentTolerance = 0.00001f;
constexpr unsigned kDisabledOpacity = 60;

} // namespace

// Splits a position between two frames. Five frames at 0.625 give position 2.5: index 2, with both
// opacities 127 after truncation. A count below one, a negative value or NaN returns the default
// blend.
KnobFrameBlend knobFrameBlend(int32_t frameCount, float shownValue) noexcept
{
    KnobFrameBlend blend;
    if (frameCount < 1)
        return blend;
    const float position = static_cast<float>(frameCount - 1) * shownValue;
    const float whole = std::floor(position);
    if (!(whole >= 0.0f)) // also NaN
        return blend;
    // The last frame has no successor to mix in, so 1.0 and anything above stop here.
    if (whole >= static_cast<float>(frameCount - 1)) {
        blend.index = frameCount - 1;
        return blend;
    }
    blend.index = static_cast<int32_t>(whole);
    const float fraction = (position - whole) * 255.0f;
    blend.opacity = static_cast<int32_t>(255.0f - fraction);
    blend.nextOpacity = fraction != 0.0f ? static_cast<int32_t>(fraction) : 0;
    return blend;
}

CView* Velmo_AnimKnob::CInfo::create()
{
    control = new Velmo_AnimKnob(*this);
    return control;
}

Velmo_AnimKnob::Velmo_AnimKnob(const CInfo& record) : CAnimKnob(record)
{
    setArcStart(kDefaultArcStart);
    setArcSweep(kDefaultArcSweep);
    reversed_ = false;
    setWantsFocus(true);
    handleInset_ = 0;
    roundHitArea_ = record.roundHitArea;
    springBack_ = record.springBack;
    stepped_ = record.stepped;
    stepCount_ = record.stepCount;
    smooth_ = record.smooth;

    surface_ = std::make_unique<VelmoCanvas>();
    CView::setViewSize(record.viewRect, true);
    allocateBuffer(record.viewRect);
    setDirty(true);

    detentValue_ = record.defaultValue;
    detentWidth_ = record.detentWidth;
    detentEnabled_ = record.detentEnabled;
    hitRadius_ = record.hitRadius != 0.0f ? static_cast<int32_t>(record.hitRadius)
                                          : static_cast<int32_t>(record.viewRect.width() * 0.5);
    dragLength_ = kDefaultDragLength;
    defaultValue_ = record.defaultValue;
    fineFactor_ = record.fineFactor;

    // Has to follow stepped_ and stepCount_: it calls parameterChanged, which reads both to work
    // out the value.
    setParameter(record.parameter);
    defaultValue_ = record.defaultValue;

    secondParameter_ = record.secondParameter;
    secondSubscription_.bind(secondParameter_, this, true);
    // Stored as well as listened to, so the destructor lets go of it.
    setEnableParameter(record.enableParameter);
}

Velmo_AnimKnob::Velmo_AnimKnob(const Velmo_AnimKnob& other)
    : CAnimKnob(other), detentEnabled_(other.detentEnabled_), detentValue_(other.detentValue_),
      detentWidth_(other.detentWidth_), dragLength_(other.dragLength_), hitRadius_(other.hitRadius_),
      roundHitArea_(other.roundHitArea_), springBack_(other.springBack_), shownValue_(other.shownValue_),
      stepped_(other.stepped_), stepCount_(other.stepCount_), smooth_(other.smooth_)
{
    // The copy needs its own canvas and pixels, or two knobs would render into one buffer.
    surface_ = std::make_unique<VelmoCanvas>();
    allocateBuffer(size_);
}

// Here, where the canvas's class is known.
Velmo_AnimKnob::~Velmo_AnimKnob() = default;

void Velmo_AnimKnob::allocateBuffer(const CRect& rect)
{
    std::vector<uint8_t> pixels;
    const auto w = static_cast<int32_t>(std::fabs(rect.width()));
    const auto h = static_cast<int32_t>(std::fabs(rect.height()));
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    if (w > 0 && h > 0)
        surface_->attach(pixels.data(), static_cast<unsigned>(w), static_cast<unsigned>(h), w * 4);
    // The surface points at the new buffer before the old one goes.
    pixels_.swap(pixels);
    bufferWidth_ = w;
    bufferHeight_ = h;
    // The new buffer is blank, so forgetting the cached state makes the next renderFrames paint
    // even when the frames are the same.
    rendered_ = RenderedFrames();
}

void Velmo_AnimKnob::resizeView(const CRect& rect)
{
    CView::setViewSize(rect, true);
    allocateBuffer(rect);
    setDirty(true);
}

float Velmo_AnimKnob::dragLengthOrDefault() const noexcept
{
    return dragLength_ == 0.0f ? kDefaultDragLength : dragLength_;
}

// Steps span the range end to end: 5 steps give 4 intervals of 0.25. Counts of 0 and 1 give 1,
// which avoids dividing by zero.
int32_t Velmo_AnimKnob::stepDivisor() const noexcept
{
    return std::max(stepCount_ - 1, 1);
}

void Velmo_AnimKnob::renderFrames()
{
    CBitmap* background = getBackground();
    if (!background || !background->isLoaded() || bufferWidth_ <= 0 || bufferHeight_ <= 0)
        return;
    const KnobFrameBlend blend = knobFrameBlend(frameCount_, shownValue_);
    // The buffer is reused while image, frame height and blend are unchanged; a tiny move of
    // shownValue_ may truncate to the same opacities.
    if (rendered_.valid && rendered_.background == background && rendered_.frameHeight == frameHeight_ &&
        rendered_.blend.index == blend.index && rendered_.blend.opacity == blend.opacity &&
        rendered_.blend.nextOpacity == blend.nextOpacity)
        return;
    rendered_ = RenderedFrames{background, blend, static_cast<double>(frameHeight_), true};
    surface_->clearAll(0, 0, 0, 0);
    const double viewHeight = size_.height();
    const auto sourceRect = [&](int32_t frame) {
        // Frames are stacked downwards. With frames and view 48 high, frame 2 gives top 96 and
        // bottom 143, its last row.
        const double top = frame * frameHeight_;
        return std::array<int32_t, 4>{0, static_cast<int32_t>(top), static_cast<int32_t>(size_.width()),
                                      static_cast<int32_t>(top + viewHeight - 0.5)};
    };
    const auto first = sourceRect(blend.index);
    // On the cleared buffer plain blending gives what adding would, at half the cost.
    surface_->blendMode(BlendMode::kPlainAlpha);
    surface_->blendImage(background->rows(), first[0], first[1], first[2], first[3], 0.0, 0.0,
                         static_cast<unsigned>(blend.opacity));
    if (blend.nextOpacity > 0) {
        // Adding keeps the first frame's share intact; ordinary alpha blending would weaken it
        // again under the second. The frame at index + 1 exists, because knobFrameBlend returns
        // early for the last one.
        surface_->blendMode(BlendMode::kPlus);
        const auto next = sourceRect(blend.index + 1);
        surface_->blendImage(background->rows(), next[0], next[1], next[2], next[3], 0.0, 0.0,
                             static_cast<unsigned>(blend.nextOpacity));
    }
}

void Velmo_AnimKnob::stepAnimation()
{
    // value_ is a double, so it is narrowed first; otherwise a value such as 0.1 would not compare
    // equal and the knob would stay dirty.
    if (shownValue_ == static_cast<float>(value_))
        return;
    // From 0 towards 1 the passes show 0.4, 0.64, 0.784 and so on; within 0.001, or with smoothing
    // off, the shown value jumps to the target.
    const auto d = static_cast<float>(value_ - shownValue_);
    if (std::fabs(d) > kEaseThreshold && smooth_)
        shownValue_ = static_cast<float>(shownValue_ + kEaseFactor * d + 1e-19);
    else
        shownValue_ = static_cast<float>(value_);
    setDirty(true);
}

void Velmo_AnimKnob::draw(CDrawContext* context)
{
    // Still easing: the next pass steps and draws again.
    setDirty(shownValue_ != static_cast<float>(value_));
    renderFrames();
    lastHandlePoint_ = handlePointFor(value_);
    VelmoCanvas* canvas = context ? context->getCanvas() : nullptr;
    if (!canvas || bufferWidth_ <= 0 || bufferHeight_ <= 0)
        return;
    agg::rendering_buffer rows(pixels_.data(), static_cast<unsigned>(bufferWidth_),
                               static_cast<unsigned>(bufferHeight_), bufferWidth_ * 4);
    const CPoint& origin = context->getOffset();
    canvas->blendBuffer(rows, origin.x + size_.left, origin.y + size_.top,
                        getEnabled() ? 255u : kDisabledOpacity);
}

void Velmo_AnimKnob::setVisible(bool visible)
{
    shownValue_ = static_cast<float>(value_);
    CAnimKnob::setVisible(visible);
}

int32_t Velmo_AnimKnob::mouseDown(const CPoint& where, int32_t buttons)
{
    pressed_ = true;
    // A reset click starts no drag and opens no edit here; clearing pressed_ keeps mouseUp from
    // ending one.
    if (resetToDefaultOnClick(buttons)) {
        shownValue_ = static_cast<float>(value_);
        pressed_ = false;
        publishValueText();
        setDirty(true);
        return kMouseHandledNoFollow;
    }
    beginEdit();
    drag_ = DragState();
    drag_.last = CPoint(-1.0, -1.0);
    auto start = static_cast<float>(value_);
    // Undoes in advance the detent shift in mouseMoved. With the detent at 0.5 and a width of
    // 0.05, a value of 0.7 starts the line at 0.75, and the first move takes the 0.05 off again,
    // so the knob does not jump.
    if (detentEnabled_ && std::fabs(start - detentValue_) >= kDetentTolerance)
        start += start < detentValue_ ? -detentWidth_ : detentWidth_;
    drag_.line.begin(where, start, minimum_, maximum_,
                     DragRule{.pixels = dragLengthOrDefault(), .fineFactor = fineFactor_}, buttons);
    // With last at the press point, the mouseMoved call below returns before it changes the value.
    if (drag_.line.drags(buttons))
        drag_.last = where;
    return mouseMoved(where, buttons);
}

void Velmo_AnimKnob::applyDraggedValue()
{
    if (stepped_) {
        // With 5 steps a value of 0.6 gives i = 2, hence 0.5, and the parameter gets its minimum
        // plus 2.
        const int32_t divisor = stepDivisor();
        const auto i = static_cast<int32_t>(std::floor(value_ * divisor + 0.5));
        value_ = static_cast<double>(i) / divisor;
        shownValue_ = static_cast<float>(value_);
        if (parameter_)
            parameter_->setValue(parameter_->minimum() + static_cast<float>(i));
    } else {
        shownValue_ = static_cast<float>(value_);
        if (parameter_)
            parameter_->setNormalizedValue(static_cast<float>(value_));
    }
    editToHost();
    if (listener_)
        listener_->valueChanged(this);
}

int32_t Velmo_AnimKnob::mouseMoved(const CPoint& where, int32_t buttons)
{
    if (!drag_.line.drags(buttons) || !pressed_) {
        if (!hitTest(where, -1))
            return kMouseNotHandled;
        publishValueText();
        return kMouseHandled;
    }
    if (where == drag_.last)
        return kMouseHandled;
    drag_.last = where;
    // Measured from the line's origin rather than the last point, so small moves do not pile up
    // rounding errors.
    double v = drag_.line.valueAtDistance(dragDistance(drag_.line.origin(), where), buttons);
    if (detentEnabled_) {
        // Travel within the width sticks to the detent; beyond it the width is taken off, so the
        // value goes on without a jump: 0.53 gives 0.5 and 0.56 gives 0.51 for a detent at 0.5,
        // width 0.05.
        if (v >= detentValue_ - detentWidth_ && v <= detentValue_ + detentWidth_)
            v = detentValue_;
        else if (v < detentValue_ - detentWidth_)
            v += detentWidth_;
        else
            v -= detentWidth_;
    }
    value_ = drag_.line.clamped(v);
    if (static_cast<float>(value_) != drawnValue_)
        applyDraggedValue();
    publishValueText();
    setDirty(true);
    return kMouseHandled;
}

int32_t Velmo_AnimKnob::mouseUp(const CPoint& where, int32_t buttons)
{
    // Comes before endEdit, so the return to the default is part of the same edit as the drag.
    if (springBack_ && parameter_) {
        parameter_->resetToDefault();
        editToHostOf(parameter_);
    }
    // Only a press that began an edit ends one.
    if (pressed_)
        endEdit();
    if (!pointInsideInclusive(where, size_))
        mouseExited(where, buttons);
    pressed_ = false;
    return kMouseHandled;
}

bool Velmo_AnimKnob::hitTest(const CPoint& where, int32_t /*buttons*/)
{
    if (!pointInsideInclusive(where, mouseRect_))
        return false;
    if (!roundHitArea_)
        return true;
    // The centre is cut to whole pixels, and a point exactly hitRadius_ away still hits.
    const auto cx = static_cast<int32_t>(mouseRect_.width() * 0.5 + mouseRect_.left);
    const auto cy = static_cast<int32_t>(mouseRect_.height() * 0.5 + mouseRect_.top);
    const auto dx = static_cast<float>(where.x - cx);
    const auto dy = static_cast<float>(where.y - cy);
    return std::sqrt(dx * dx + dy * dy) <= static_cast<float>(hitRadius_);
}

bool Velmo_AnimKnob::mouseWheel(const CPoint& where, float distance, int32_t buttons)
{
    if (!getMouseEnabled() || !hitTest(where, buttons) || !getEnabled())
        return false;
    stepValue(has(buttons, kShift) ? distance * wheelIncrement_ * 0.1f : distance * wheelIncrement_);
    return true;
}

void Velmo_AnimKnob::stepValue(float delta)
{
    CAnimKnob::stepValue(delta);
    shownValue_ = static_cast<float>(value_);
    publishValueText();
    setDirty(true);
}

void Velmo_AnimKnob::setValue(float value)
{
    // shownValue_ is left alone, so stepAnimation eases the picture towards the new value.
    value_ = value;
    setDirty(true);
}

void Velmo_AnimKnob::setParameter(Orvek::ParameterProperty* parameter)
{
    valueSubscription_.reset();
    parameter_ = parameter;
    if (!parameter)
        return;
    tag_ = parameter->index();
    parameterChanged(parameter);
    valueSubscription_.bind(parameter, this, false);
}

void Velmo_AnimKnob::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (!parameter)
        return;
    if (parameter == parameter_) {
        // Reverses the mapping in applyDraggedValue: minimum 1, value 3 and 5 steps give 2 / 4 =
        // 0.5.
        if (stepped_)
            setValue(std::floor(parameter->value() - parameter->minimum() + 0.5f) / static_cast<float>(stepDivisor()));
        else
            setValue(parameter->normalizedValue());
    } else if (parameter == secondParameter_) {
        secondValue_ = parameter->value();
    } else {
        CControl::parameterChanged(parameter);
    }
    setDirty(true);
}

void Velmo_AnimKnob::setDetentValue(float value)
{
    detentValue_ = value;
}

void Velmo_AnimKnob::setDetentWidth(float width)
{
    detentWidth_ = width;
}

void Velmo_AnimKnob::setDetentEnabled(bool enabled)
{
    detentEnabled_ = enabled;
}

void Velmo_AnimKnob::setDragLength(float pixels)
{
    // Zero selects the default length; a change takes effect at the next press, when the drag rule
    // is built.
    dragLength_ = pixels;
}

void Velmo_AnimKnob::setAttachedObject(CBaseObject* object)
{
    // Null is ignored, so it does not release the object already attached.
    if (!object)
        return;
    attachedObject_ = Retained<CBaseObject>::share(object);
}

void Velmo_AnimKnob::setStepped(bool stepped)
{
    stepped_ = stepped;
    setDirty(true);
}

void Velmo_AnimKnob::setStepCount(int32_t count)
{
    // value_ is not snapped here; the new count applies from the next drag or parameter change.
    stepCount_ = count;
}

double Velmo_AnimKnob::dragDistance(const CPoint& a, const CPoint& b)
{
    // y grows downwards, so moving up is positive: from 100 to 60 gives 40.
    return a.y - b.y;
}

bool Velmo_AnimKnob::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_AnimKnob") || CAnimKnob::isKindOf(name);
}

CView* Velmo_AnimKnob::clone() const
{
    return new Velmo_AnimKnob(*this);
}

const char* Velmo_AnimKnob::className() const
{
    return "Velmo_AnimKnob";
}

} // namespace Velmo
