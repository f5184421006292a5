/*
 * Holds one parameter's plain value and informs whoever follows it. Each way of setting the value,
 * be it a normalised number, typed text or a plain value, ends in store, which replaces NaN,
 * clamps, writes the atomic and calls tellListeners. That runs the ordinary listeners on the
 * calling thread, then either calls the view listeners or leaves a mark for deliverViewMark to
 * pick up on the GUI thread. The normalised value is not stored but computed on request from the
 * plain value, the bounds and the curve.
 */
#include "orvek/ParameterProperty.h"

#include "dsp/Warp.h"
#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvek {
namespace {

// The parameters this thread is notifying about, innermost last. A listener that sets
// its own parameter from inside the notification finds it here and does not recurse.
struct NotifyingFrame {
    const ParameterProperty* parameter;
    const NotifyingFrame* outer;
};
// Read on the audio thread. A dlopen'ed library's ordinary thread-local block is allocated
// on a thread's first access; the initial-exec model keeps this one word in the static
// block, so that first access allocates nothing.
thread_local const NotifyingFrame* tNotifying __attribute__((tls_model("initial-exec"))) = nullptr;

// Walks the whole chain, so a detour is caught too: when A's listener sets B and B's listener sets
// A, the inner call for A finds A's outer frame.
bool isNotifyingOnThisThread(const ParameterProperty* parameter) noexcept
{
    for (const NotifyingFrame* frame = tNotifying; frame; frame = frame->outer) {
        if (frame->parameter == parameter)
            return true;
    }
    return false;
}

// Keeps its own frame on the thread's chain for as long as it lives. The chain points into this
// object, so scopes must end in reverse order of their start, as locals do, and copying is ruled
// out.
class NotifyingScope {
public:
    explicit NotifyingScope(const ParameterProperty* parameter) noexcept : frame_{parameter, tNotifying}
    {
        tNotifying = &frame_;
    }
    ~NotifyingScope() { tNotifying = frame_.outer; }
    NotifyingScope(const NotifyingScope&) = delete;
    NotifyingScope& operator=(const NotifyingScope&) = delete;

private:
    NotifyingFrame frame_;
};

float clamp01(float x) noexcept
{
    return std::clamp(x, 0.0f, 1.0f);
}

float shape(double x, double curve) noexcept
{
    return static_cast<float>(DSP::warp(x, curve));
}

void appendText(char* buffer, std::size_t capacity, const char* text) noexcept
{
    // The buffer must already be terminated. Text is added only if at least one character fits
    // besides the terminator.
    const std::size_t used = std::strlen(buffer);
    if (used + 1 < capacity)
        Core::copyBounded(buffer + used, capacity - used, text);
}

} // namespace

ParameterProperty::ParameterProperty()
{
    unitLabel_.assign("%");
}

ParameterProperty::~ParameterProperty() = default;

Core::IString* ParameterProperty::identifierString()
{
    return &identifier_;
}

Core::IString* ParameterProperty::shortNameString()
{
    return &shortName_;
}

Core::IString* ParameterProperty::unitString()
{
    return &unitLabel_;
}

float ParameterProperty::getNormalized()
{
    return normalizedValue();
}

void ParameterProperty::setNormalized(double normalized)
{
    setNormalizedValue(static_cast<float>(normalized));
}

void ParameterProperty::getText(double value, Core::IString* out)
{
    char text[kTextCapacity] = {};
    formatValue(static_cast<float>(value), text, sizeof text, 0);
    if (out)
        out->assign(text);
}

// Takes the position within the range, then applies the negated curve. With bounds 20 and 120, 70
// becomes 0.5 before the curve. An inverted range works as well, since both differences change
// sign: from 10 down to 0, 5 gives -5 / -10 = 0.5. The input is not clamped.
float ParameterProperty::toNormalized(double plain)
{
    const float low = minimum();
    const float span = maximum() - low;
    if (span == 0.0f || !std::isfinite(span))
        return 0.0f; // a one-point range has no scale; keeps NaN away from hosts
    const float linear = (static_cast<float>(plain) - low) / span;
    const float normalized = shape(linear, -curve());
    return std::isnan(normalized) ? 0.0f : normalized;
}

float ParameterProperty::toPlain(double normalized)
{
    const float low = minimum();
    return low + (maximum() - low) * shape(static_cast<float>(normalized), curve());
}

float ParameterProperty::getDefaultNormalized()
{
    return defaultNormalized();
}

void ParameterProperty::setShortName(const char* text)
{
    shortName_.assign(text);
}

const char* ParameterProperty::shortName()
{
    return shortName_.c_str();
}

void ParameterProperty::copyShortName(char* destination, std::size_t capacity)
{
    shortName_.copyTo(destination, capacity);
}

void ParameterProperty::setLongName(const char* text)
{
    longName_.assign(text);
}

const char* ParameterProperty::longName()
{
    return longName_.c_str();
}

void ParameterProperty::copyLongName(char* destination, std::size_t capacity)
{
    longName_.copyTo(destination, capacity);
}

void ParameterProperty::setIdentifier(const char* text)
{
    identifier_.assign(text);
}

const char* ParameterProperty::identifier()
{
    return identifier_.c_str();
}

const char* ParameterProperty::unit()
{
    return unitLabel_.c_str();
}

void ParameterProperty::copyUnit(char* destination, std::size_t capacity)
{
    unitLabel_.copyTo(destination, capacity);
}

void ParameterProperty::setUnitKind(int kind)
{
    unitKind_.store(kind);
    unitLabel_.assign(unitLabelOfKind(kind));
}

int ParameterProperty::unitKind()
{
    return unitKind_.load();
}

float ParameterProperty::minimum()
{
    return minimum_.load(std::memory_order_relaxed);
}

float ParameterProperty::maximum()
{
    return maximum_.load(std::memory_order_relaxed);
}

void ParameterProperty::setMinimum(float bound)
{
    changeBound(minimum_, bound);
}

void ParameterProperty::setMaximum(float bound)
{
    changeBound(maximum_, bound);
}

// The new bound has to be in place before clampPlain reads the range. Listeners hear of a bound
// only when it moves the value: with 0.8 in 0..1, a maximum of 0.5 sets 0.5 and tells them, while
// 0.9 passes silently. The default is left as it is.
void ParameterProperty::changeBound(std::atomic<float>& bound, float to)
{
    if (to == bound.load(std::memory_order_relaxed))
        return;
    bound.store(to, std::memory_order_relaxed);
    const float current = value();
    const float clamped = clampPlain(current);
    if (clamped != current)
        setValue(clamped);
}

void ParameterProperty::addListener(ParameterChangeListener* listener, bool notifyNow)
{
    if (!listener)
        return;
    listeners_.add(listener);
    // A direct call, not a notification round: it happens even with notify off, and no frame is
    // pushed for it.
    if (notifyNow)
        listener->parameterChanged(this);
}

void ParameterProperty::removeListener(ParameterChangeListener* listener)
{
    listeners_.remove(listener);
}

void ParameterProperty::setNormalizedFrom(ParameterChangeListener* source, float normalized)
{
    // std::clamp hands a NaN through, so it is sorted out before the scale is applied.
    if (std::isnan(normalized)) {
        store(defaultValue(), source);
        return;
    }
    store(toPlain(clamp01(normalized)), source);
}

void ParameterProperty::setNormalizedValue(float normalized)
{
    setNormalizedFrom(nullptr, normalized);
}

bool ParameterProperty::setValueFromText(const char* text)
{
    if (!text)
        return false;
    if (unitKind() == kUnitText) {
        // The text goes in before store, so that listeners find it when they are told; storing 0
        // is what sets off that notification.
        if (char* target = textBuffer(); target && textBufferCapacity_ > 0)
            Core::copyBounded(target, textBufferCapacity_, text);
        store(0.0f, nullptr);
        return true;
    }
    const std::optional<float> parsed = plainOfText(text);
    if (!parsed)
        return false;
    store(*parsed, nullptr);
    return true;
}

bool ParameterProperty::readsText(const char* text)
{
    return text && (unitKind() == kUnitText || plainOfText(text));
}

std::optional<float> ParameterProperty::plainOfText(const char* text)
{
    // An installed parser replaces the unit kind's reader altogether; text it refuses is not tried
    // again.
    const std::optional<float> parsed =
        textParser_ ? textParser_(this, text) : parseUnitText(unitKind(), text, minimum(), maximum());
    // A NaN would read as "restore the default".
    if (!parsed || std::isnan(*parsed))
        return std::nullopt;
    return parsed;
}

void ParameterProperty::setValueFrom(ParameterChangeListener* source, float plain)
{
    store(plain, source);
}

void ParameterProperty::setValue(float plain)
{
    store(plain, nullptr);
}

void ParameterProperty::resetToDefault()
{
    setValue(defaultValue());
}

void ParameterProperty::setDefault(float plain)
{
    // Ignored rather than stored, since store falls back on the default when it meets a NaN.
    if (std::isnan(plain))
        return;
    defaultValue_.store(clampPlain(plain), std::memory_order_relaxed);
}

float ParameterProperty::defaultNormalized()
{
    return toNormalized(defaultValue());
}

float ParameterProperty::defaultNormalizedValue()
{
    return defaultNormalized();
}

float ParameterProperty::defaultValue()
{
    return defaultValue_.load(std::memory_order_relaxed);
}

void ParameterProperty::setCurve(float curve)
{
    curve_.store(curve, std::memory_order_relaxed);
    // The plain value stays, but its normalised position depends on the curve, so listeners need
    // to read it again.
    notifyListeners();
}

float ParameterProperty::curve()
{
    return curve_.load(std::memory_order_relaxed);
}

int ParameterProperty::intValue()
{
    return steppedInt(value());
}

bool ParameterProperty::boolValue()
{
    return value() >= 0.5f;
}

float ParameterProperty::normalizedValue()
{
    return toNormalized(value());
}

float ParameterProperty::value()
{
    return value_.load(std::memory_order_relaxed);
}

void ParameterProperty::setAutomatable(bool automatable)
{
    automatable_.store(automatable);
}

bool ParameterProperty::isAutomatable()
{
    return automatable_.load();
}

void ParameterProperty::setup(const ParameterDescriptor& descriptor)
{
    index_ = descriptor.index;
    setIdentifier(descriptor.identifier);
    setShortName(descriptor.shortName);
    setLongName(descriptor.longName);
    // The bounds go in directly, because setMaximum and setMinimum could clamp the old value and
    // tell listeners halfway through.
    maximum_.store(descriptor.maximum, std::memory_order_relaxed);
    minimum_.store(descriptor.minimum, std::memory_order_relaxed);
    setUnitKind(descriptor.unitKind);
    curve_.store(descriptor.curve, std::memory_order_relaxed);
    setAutomatable(descriptor.automatable);
    defaultValue_.store(descriptor.defaultValue, std::memory_order_relaxed);
    // Comes last, so that the value is clamped into the new range and listeners find the other
    // fields ready. For a fresh parameter set up as 20..20000 with an initial 440, doing this
    // before the bounds would cut it to the old maximum of 1.
    setValue(descriptor.initialValue);
}

char* ParameterProperty::textBuffer()
{
    return textBuffer_;
}

void ParameterProperty::formatValue(float value, char* buffer, std::size_t capacity, int flags)
{
    if (!buffer || capacity == 0)
        return;
    buffer[0] = '\0';
    if (flags & kWithName) {
        appendText(buffer, capacity, shortName());
        appendText(buffer, capacity, ": ");
    }
    // The value text starts on the terminator of what is there: after "Gain: " that is offset 6,
    // with capacity - 6 bytes left.
    const std::size_t used = std::strlen(buffer);
    char* rest = buffer + used;
    const std::size_t restCapacity = capacity - used;
    const bool withUnit = (flags & kWithUnit) != 0;
    // The first hook found in this order wins, and the unit kind's text is the fallback. A hook is
    // told whether the unit is wanted and has to write it itself; kCoarse affects only the
    // fallback.
    if (textFormatter_) {
        textFormatter_(value, rest, restCapacity, withUnit);
        return;
    }
    if (textFormatterEx_) {
        textFormatterEx_(this, value, rest, restCapacity, withUnit, textBuffer());
        return;
    }
    if (textFormatterObject_) {
        textFormatterObject_->formatText(this->value(), rest, restCapacity, withUnit);
        return;
    }
    formatUnitValue(unitKind(), value, minimum(), maximum(), (flags & kCoarse) == 0, rest, restCapacity);
    if (withUnit)
        appendText(buffer, capacity, unit());
}

void ParameterProperty::setTextBuffer(char* buffer, std::size_t capacity) noexcept
{
    textBuffer_ = buffer;
    textBufferCapacity_ = buffer ? capacity : 0;
}

void ParameterProperty::notifyListeners()
{
    tellListeners(nullptr);
}

void ParameterProperty::getValueText(ParameterProperty* parameter, char* buffer, std::size_t capacity, bool valueOnly,
                                     bool withUnit, bool precise)
{
    if (!parameter)
        return;
    // Name, unit and precise together give 2 | 1 = 3; value only, no unit and precise gives 0.
    int flags = 0;
    if (!valueOnly)
        flags |= kWithName;
    if (withUnit)
        flags |= kWithUnit;
    if (!precise)
        flags |= kCoarse;
    parameter->formatValue(parameter->value(), buffer, capacity, flags);
}

// A NaN passes through, as it compares false with both limits, so store deals with it separately.
float ParameterProperty::clampPlain(float plain)
{
    const float a = minimum();
    const float b = maximum();
    // An inverted range clamps into [maximum, minimum].
    return std::clamp(plain, std::min(a, b), std::max(a, b));
}

void ParameterProperty::store(float plain, const ParameterChangeListener* skip)
{
    // A NaN from outside counts as the default, so no NaN ever reaches the value.
    const float wanted = std::isnan(plain) ? defaultValue() : plain;
    float stored = clampPlain(wanted);
    // Still NaN when the default itself is one, which setup does not check.
    if (std::isnan(stored))
        stored = 0.0f;
    // Written before anybody is told, so a listener reading value() gets the new one. There is no
    // test for an unchanged value: setting 0.5 twice makes two rounds.
    value_.store(stored, std::memory_order_relaxed);
    tellListeners(skip);
}

void ParameterProperty::tellListeners(const ParameterChangeListener* skip)
{
    // A nested set has already stored its value, so listeners still to come in the outer round see
    // it: if one rounds 0.73 to 0.75, those after it read 0.75.
    if (!notifies() || isNotifyingOnThisThread(this))
        return;
    NotifyingScope scope(this);
    listeners_.notify(this, skip);
    // Until a view listener has been added, guiThread_ holds the id of no thread, so each caller
    // takes this branch.
    if (std::this_thread::get_id() != guiThread_.load(std::memory_order_relaxed)) {
        // Marked even without view listeners: one that is being added on the GUI thread
        // meanwhile still gets this change at the next delivery.
        viewMark_.store(true, std::memory_order_release);
        return;
    }
    // A mark left by another thread is not cleared here, so a delivery may follow that tells the
    // same value again.
    if (viewListenerCount_.load(std::memory_order_relaxed) > 0)
        tellViews(skip);
}

void ParameterProperty::tellViews(const ParameterChangeListener* skip)
{
    // While this is above zero, removeViewListener blanks slots instead of erasing them, so the
    // loop's indices stay valid: if the listener in slot 2 removes the one in slot 1, the list
    // keeps its length and slot 1 is passed over.
    ++viewNotifyDepth_;
    // Listeners added meanwhile lie beyond the first index and wait for the next change.
    for (std::size_t i = viewListeners_.size(); i-- > 0;) {
        ParameterChangeListener* listener = viewListeners_[i];
        if (listener && listener != skip)
            listener->parameterChanged(this);
    }
    if (--viewNotifyDepth_ == 0)
        compactViewListeners();
}

void ParameterProperty::compactViewListeners()
{
    // The count was lowered at the removal itself, so it needs no change here.
    viewListeners_.erase(std::remove(viewListeners_.begin(), viewListeners_.end(), nullptr), viewListeners_.end());
}

void ParameterProperty::addViewListener(ParameterChangeListener* listener, bool notifyNow)
{
    if (!listener)
        return;
    guiThread_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    viewListeners_.push_back(listener);
    viewListenerCount_.fetch_add(1, std::memory_order_relaxed);
    if (notifyNow)
        listener->parameterChanged(this);
}

void ParameterProperty::removeViewListener(ParameterChangeListener* listener) noexcept
{
    const auto found = std::find(viewListeners_.begin(), viewListeners_.end(), listener);
    // A blanked slot would match a null listener, and the count would then fall twice for one
    // removal.
    if (!listener || found == viewListeners_.end())
        return;
    if (viewNotifyDepth_ > 0)
        *found = nullptr;
    else
        viewListeners_.erase(found);
    viewListenerCount_.fetch_sub(1, std::memory_order_relaxed);
}

bool ParameterProperty::deliverViewMark()
{
    // The plain load spares the unmarked case an atomic write. The exchange takes the mark before
    // the views are told, so a change arriving meanwhile sets it anew and is not lost. Its acquire
    // pairs with the release in tellListeners, so the views do not read a value older than the one
    // that set the mark.
    if (!viewMark_.load(std::memory_order_relaxed) || !viewMark_.exchange(false, std::memory_order_acquire))
        return false;
    if (isNotifyingOnThisThread(this)) {
        // Inside this parameter's own notification: the next delivery tells it.
        viewMark_.store(true, std::memory_order_relaxed);
        return false;
    }
    NotifyingScope scope(this);
    // The mark keeps no source, so here even the listener that made the change is told.
    if (viewListenerCount_.load(std::memory_order_relaxed) > 0)
        tellViews(nullptr);
    return true;
}

} // namespace Orvek
