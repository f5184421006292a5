#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/views/Control.h"

#include <cstddef>
#include <cstdint>

namespace Velmo {

class CFontDesc;

// Display style bits of CParamDisplay.
enum CParamDisplayStyle : int32_t {
    kShadowText = 0x0004,
    k3DIn = 0x0080,
    k3DOut = 0x0100,
    kNoTextStyle = 0x0800,
    kNoDrawStyle = 0x1000,
    kNoFrame = 0x4000,
};

// Formatters write at most `capacity` bytes, terminator included.
using CParamTextFormatter = void (*)(float value, char* buffer, size_t capacity);
using CParamTextFormatterWithData = void (*)(float value, char* buffer, size_t capacity, void* userData);

// A control that shows its value as text in a box: background bitmap or fill, optional
// border or sunken/raised edge, text with an optional one-pixel shadow. Without a
// formatter the value is printed with "%2.2f". The base of labels, text edits and menus.
class CParamDisplay : public CControl {
public:
    static constexpr size_t kTextCapacity = 256;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    CParamDisplay(const CParamDisplay& other);
    ~CParamDisplay() override;

    void draw(CDrawContext* context) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    virtual void setTextFont(CFontDesc* font, int32_t size);
    virtual void setTextColor(const CColor& color);
    virtual void setBackgroundColor(const CColor& color);
    virtual void setBorderColor(const CColor& color);
    virtual void setTextShadowColor(const CColor& color);
    virtual void setSpareDisplayFlag(bool flag);
    virtual void setTextAlignment(int32_t align);
    virtual void setTextFormatterWithData(CParamTextFormatterWithData formatter, void* userData);
    virtual void setTextFormatter(CParamTextFormatter formatter);
    virtual void setSpareFormatter(CParamTextFormatter formatter);
    virtual void setDisplayStyle(int32_t style);
    virtual void setTextStyle(int32_t style);
    virtual void setSurfaceShadow(bool surfaceShadow);

    // Background, edges and the given text (none or empty: no text) in the display's box;
    // the bitmap falls back to the view's background.
    void drawTextBox(CDrawContext* context, const char* text, CBitmap* bitmap = nullptr);
    // The text draw shows for the current value.
    void formatValueText(char* buffer, size_t capacity);

    CFontDesc* getTextFont() const noexcept { return font_; }
    int32_t getFontSize() const noexcept { return fontSize_; }
    int32_t getTextStyle() const noexcept { return fontStyle_; }
    int32_t getDisplayStyle() const noexcept { return style_; }
    int32_t getTextAlignment() const noexcept { return align_; }
    CColor getTextColor() const noexcept { return textColor_; }
    CColor getBackgroundColor() const noexcept { return backgroundColor_; }
    CColor getBorderColor() const noexcept { return borderColor_; }
    CColor getTextShadowColor() const noexcept { return shadowColor_; }
    const CPoint& getBackgroundOffset() const noexcept { return backgroundOffset_; }

protected:
    void drawBackground(CDrawContext* context, CBitmap* bitmap);
    void drawEdges(CDrawContext* context);
    void drawText(CDrawContext* context, const char* text);

    CParamTextFormatter formatter_ = nullptr;
    CParamTextFormatterWithData formatterWithData_ = nullptr;
    void* formatterData_ = nullptr;
    CParamTextFormatter spareFormatter_ = nullptr;
    int32_t align_ = kCenterText;
    int32_t style_ = 0;
    CFontDesc* font_ = nullptr;
    int32_t fontStyle_ = 0; // regular
    CColor textColor_ = kColorWhite;
    CColor backgroundColor_ = kColorBlack;
    CColor borderColor_ = kColorBlack;
    CColor shadowColor_ = kColorRed;
    bool surfaceShadow_ = true;
    bool spareFlag_ = true;
    int32_t fontSize_ = 10;
    CPoint backgroundOffset_;
};

} // namespace Velmo
