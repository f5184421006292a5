#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/views/Control.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <cstdint>
#include <vector>

namespace Velmo {

class CBitmap;

// The record a radio group is built from.
class Velmo_RadioGroupControlInfo : public Velmo_ObjectConstructorInfoBase {
public:
    // The editor base lets records of this kind build their own object.
    static constexpr int32_t kKind = kKindOwnCreate;

    Velmo_RadioGroupControlInfo() { kind = kKind; }
    explicit Velmo_RadioGroupControlInfo(const CRect& rect) : Velmo_ObjectConstructorInfoBase(kKind, rect) {}
    CView* create() override;

    CBitmap* onImage = nullptr;
    CBitmap* offImage = nullptr;
    CPoint point;
    int32_t entryCount = 0;
    bool noInitialEntries = false;
    int32_t orientation = 1; // 1: one below the other; else side by side
    int32_t spare = 0;
    CPoint step;
    bool underImage = true;
};

// A row or column of equal buttons drawn from an "on" image, exactly one of them current;
// a click makes a button current and sets the bound parameter. The current button fades in
// and the others fade out over a few redraws (about 153 ms for a whole fade).
class Velmo_RadioGroup : public CControl {
public:
    static constexpr std::size_t kTextCapacity = 28; // 27 characters and the terminator
    // The caption's colour.
    static constexpr CColor kCaptionColor{0, 0, 0, 255};

    struct Entry {
        int32_t identifier = 0;
        char text[kTextCapacity] = {};
        CRect textRect;
        CRect buttonRect;
        CRect hitRect;
        float fade = 0.0f; // 0 .. 255
    };

    explicit Velmo_RadioGroup(const Velmo_RadioGroupControlInfo& record);
    Velmo_RadioGroup(const Velmo_RadioGroup& other);
    ~Velmo_RadioGroup() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    // The current button is ⌊v × (count − 1) + 0.02⌋.
    void setValue(float value) override;
    // Only the frame's begin and end of an edit of the parameter.
    void beginEdit() override;
    void endEdit() override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    virtual bool isBeyondEntries(int32_t index) const;
    // The text is cut to 27 bytes at a whole code point; the rectangles stay empty.
    virtual void addEntry(int32_t identifier, const char* text);
    virtual void radioSpare();
    virtual void removeAllEntries();
    virtual void setCaption(const char* text);

    int32_t getCurrentIndex() const noexcept { return currentIndex_; }
    const std::vector<Entry>& getEntries() const noexcept { return entries_; }
    const char* getCaption() const noexcept { return caption_; }

private:
    void layOut();

    char caption_[kTextCapacity] = {};
    std::vector<Entry> entries_;
    int32_t orientation_ = 1;
    CRect defaultButtonRect_;
    Retained<CBitmap> onImage_;
    Retained<CBitmap> offImage_;
    CColor entryTextColor_{0, 0, 0, 255};
    int32_t currentIndex_ = 0;
    uint32_t animationClock_ = 0;
    CPoint step_;
    bool underImage_ = true;
    bool editing_ = false;
    ParameterSubscription valueSubscription_;
};

// Copies at most capacity − 1 bytes of text, cut at a whole code point, and terminates.
void copyBoundedText(char* out, std::size_t capacity, const char* text) noexcept;

} // namespace Velmo
