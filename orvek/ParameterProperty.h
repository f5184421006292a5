#pragma once

#include "core/CString.h"
#include "orvek/IPluginParameter.h"
#include "orvek/ListenerList.h"
#include "orvek/ParameterDescriptor.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace Orvek {

class ParameterChangeListener;
class ParameterProperty;

// Formatting hooks an owner may install in place of the unit kind's text. Each writes at
// most `capacity` bytes into `buffer`, terminator included.
using TextFormatter = void (*)(float value, char* buffer, std::size_t capacity, bool withUnit);
using TextFormatterEx = void (*)(ParameterProperty* parameter, float value, char* buffer, std::size_t capacity,
                                 bool withUnit, char* textBuffer);
// Reading typed text back, for an owner whose formatter writes what the unit kind cannot
// read: the plain value (not clamped), or nothing for text it refuses.
using TextParser = std::optional<float> (*)(ParameterProperty* parameter, const char* text);

class ParameterTextFormatter {
public:
    virtual void formatText(float value, char* buffer, std::size_t capacity, bool withUnit) = 0;

protected:
    ~ParameterTextFormatter() = default;
};

// One automatable value: a float with a range, a default, a curve that shapes the
// normalised 0..1 scale, names, a unit, a text form and listeners told of every change
// (the last registered first). Every operation with a slot dispatches through it, also
// inside the class, so that a subclass may override any of them. Virtual operations are
// declared in the maker's slot order; there is no binary-compatibility promise.
//
// Threads: the value may be set from any thread; listeners are told on the setting
// thread. Listener changes belong to the GUI thread and never make a notifying thread
// wait. A listener that sets the parameter again from inside its own notification
// stores the value without a second round of notifications.
//
// View listeners (the editor's views) are a list apart that only the GUI thread touches:
// the thread that last added one. A change on the GUI thread calls them at once, after
// the ordinary listeners; a change on any other thread only sets a mark (one atomic
// store: no lock, no allocation, fit for the audio thread), and the GUI thread calls
// them when it delivers the mark. Repeated changes before that are told once.
class ParameterProperty : public IPluginParameter {
public:
    static constexpr std::size_t kIdentifierCapacity = 64;
    static constexpr std::size_t kShortNameCapacity = 128;
    static constexpr std::size_t kLongNameCapacity = 64;
    static constexpr std::size_t kUnitCapacity = 64;
    static constexpr std::size_t kTextCapacity = 256;

    // formatValue flags.
    static constexpr int kWithUnit = 1;
    static constexpr int kWithName = 2;
    static constexpr int kCoarse = 4;

    ParameterProperty();
    ParameterProperty(const ParameterProperty&) = delete;
    ParameterProperty& operator=(const ParameterProperty&) = delete;

    // IPluginParameter
    Core::IString* identifierString() override;
    Core::IString* shortNameString() override;
    Core::IString* unitString() override;
    float getNormalized() override;
    void setNormalized(double normalized) override;
    void getText(double value, Core::IString* out) override;
    float toNormalized(double plain) override;
    float toPlain(double normalized) override;
    float getDefaultNormalized() override;

    virtual ~ParameterProperty();
    virtual void setShortName(const char* text);
    virtual const char* shortName();
    virtual void copyShortName(char* destination, std::size_t capacity);
    virtual void setLongName(const char* text);
    virtual const char* longName();
    virtual void copyLongName(char* destination, std::size_t capacity);
    virtual void setIdentifier(const char* text);
    virtual const char* identifier();
    virtual const char* unit();
    virtual void copyUnit(char* destination, std::size_t capacity);
    virtual void setUnitKind(int kind);
    virtual int unitKind();
    virtual float minimum();
    virtual float maximum();
    virtual void setMinimum(float bound);
    virtual void setMaximum(float bound);
    virtual void addListener(ParameterChangeListener* listener, bool notifyNow);
    virtual void removeListener(ParameterChangeListener* listener);
    virtual void setNormalizedFrom(ParameterChangeListener* source, float normalized);
    virtual void setNormalizedValue(float normalized);
    // Sets the value from typed text (clamped); false, with the value untouched and
    // nobody told, for text that does not read as a value.
    virtual bool setValueFromText(const char* text);
    // Whether setValueFromText would take the text; changes nothing.
    bool readsText(const char* text);
    virtual void setValueFrom(ParameterChangeListener* source, float plain);
    virtual void setValue(float plain);
    virtual void resetToDefault();
    virtual void setDefault(float plain);
    virtual float defaultNormalized();
    virtual float defaultNormalizedValue();
    virtual float defaultValue();
    virtual void setCurve(float curve);
    virtual float curve();
    virtual int intValue();
    virtual bool boolValue();
    virtual float normalizedValue();
    virtual float value();
    virtual void setAutomatable(bool automatable);
    virtual bool isAutomatable();
    virtual void setup(const ParameterDescriptor& descriptor);
    virtual char* textBuffer();
    virtual void formatValue(float value, char* buffer, std::size_t capacity, int flags);

    // The owner's text buffer of a text parameter and its size in bytes; typed text is
    // cut to fit with its terminator.
    void setTextBuffer(char* buffer, std::size_t capacity) noexcept;
    void notifyListeners();

    // GUI thread only; the adding thread becomes the parameter's GUI thread. The last
    // added is told first; one added twice is told twice and removed once per removal.
    void addViewListener(ParameterChangeListener* listener, bool notifyNow);
    void removeViewListener(ParameterChangeListener* listener) noexcept;
    // Calls the view listeners when a change on another thread marked the parameter since
    // the last delivery; answers whether it did. GUI thread only.
    bool deliverViewMark();
    bool hasViewMark() const noexcept { return viewMark_.load(std::memory_order_relaxed); }
    std::size_t viewListenerCount() const noexcept { return viewListenerCount_.load(std::memory_order_relaxed); }

    // Asks for the value's text as the host adapter (value only, no unit, precise) or the
    // controls' hints (name, unit, precise) want it. A null parameter does nothing.
    static void getValueText(ParameterProperty* parameter, char* buffer, std::size_t capacity, bool valueOnly,
                             bool withUnit, bool precise);

    void setTextFormatter(TextFormatter formatter) noexcept { textFormatter_ = formatter; }
    void setTextFormatterEx(TextFormatterEx formatter) noexcept { textFormatterEx_ = formatter; }
    void setTextFormatterObject(ParameterTextFormatter* formatter) noexcept { textFormatterObject_ = formatter; }
    void setTextParser(TextParser parser) noexcept { textParser_ = parser; }

    int32_t index() const noexcept { return index_; }
    int32_t hostIndex() const noexcept { return hostIndex_; }
    void setHostIndex(int32_t hostIndex) noexcept { hostIndex_ = hostIndex; }
    void setNotify(bool on) noexcept { notify_.store(on); }
    bool notifies() const noexcept { return notify_.load(); }

private:
    float clampPlain(float plain);
    // The plain value typed text reads as (not clamped), or nothing; not for the text kind.
    std::optional<float> plainOfText(const char* text);
    void changeBound(std::atomic<float>& bound, float to);
    void store(float plain, const ParameterChangeListener* skip);
    void tellListeners(const ParameterChangeListener* skip);
    void tellViews(const ParameterChangeListener* skip);
    void compactViewListeners();

    int32_t index_ = 0;
    int32_t hostIndex_ = -1;
    TextFormatter textFormatter_ = nullptr;
    TextFormatterEx textFormatterEx_ = nullptr;
    ParameterTextFormatter* textFormatterObject_ = nullptr;
    TextParser textParser_ = nullptr;
    Core::CStringBufferd<kIdentifierCapacity> identifier_;
    Core::CStringBufferd<kShortNameCapacity> shortName_;
    Core::CStringBufferd<kLongNameCapacity> longName_;
    Core::CStringBufferd<kUnitCapacity> unitLabel_;
    std::atomic<int> unitKind_{1};
    std::atomic<float> minimum_{0.0f};
    std::atomic<float> maximum_{1.0f};
    std::atomic<float> defaultValue_{0.0f};
    std::atomic<float> value_{0.0f};
    std::atomic<float> curve_{0.0f};
    ListenerList listeners_;
    // Touched on the GUI thread only; a removal during a notification leaves a null.
    std::vector<ParameterChangeListener*> viewListeners_;
    int viewNotifyDepth_ = 0;
    std::atomic<std::size_t> viewListenerCount_{0};
    std::atomic<std::thread::id> guiThread_{};
    std::atomic<bool> viewMark_{false};
    std::atomic<bool> automatable_{true};
    char* textBuffer_ = nullptr;
    std::size_t textBufferCapacity_ = 0;
    std::atomic<bool> notify_{true};
};

} // namespace Orvek
