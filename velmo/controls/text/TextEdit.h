#pragma once

#include "velmo/controls/ParamDisplay.h"

#include <cstddef>

namespace Velmo {

// Filters write at most `capacity` bytes, terminator included.
using CTextEditInputFilter = void (*)(const char* text, char* out, std::size_t capacity);
using CTextEditDisplayFilter = void (*)(const char* text, char* out, std::size_t capacity, void* userData);

// A parameter display that holds an editable UTF-8 text of up to 255 bytes (cut only at
// whole code points). An input filter rewrites every text set; a display filter rewrites
// what is drawn.
class CTextEdit : public CParamDisplay {
public:
    static constexpr std::size_t kTextCapacity = 256;
    static constexpr int32_t kMaxLength = 254;

    CTextEdit(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0, const char* text = nullptr,
              CBitmap* background = nullptr, int32_t style = 0);
    // The settings, and the original's text through setText (the input filter applies
    // again); the copy's maximum length is 255.
    CTextEdit(const CTextEdit& other);
    ~CTextEdit() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    virtual void setText(const char* text);
    virtual const char* getText() const;
    // Copies the text into a buffer of `capacity` bytes (terminated); nothing without one.
    virtual void copyText(char* out, std::size_t capacity) const;
    virtual void setDisplayFilter(CTextEditDisplayFilter filter, void* userData);
    virtual void setInputFilter(CTextEditInputFilter filter);
    // Stores min(length, 254).
    virtual void setMaxLength(int32_t length);

    int32_t getMaxLength() const noexcept { return maxLength_; }

protected:
    // Copies text into the stored text, cut to `limit` bytes at a whole code point.
    void storeText(const char* text, std::size_t limit);

    char text_[kTextCapacity] = {};
    CTextEditInputFilter inputFilter_ = nullptr;
    CTextEditDisplayFilter displayFilter_ = nullptr;
    int32_t maxLength_ = 255;
};

// How many bytes of `text` fit into `limit` without tearing a UTF-8 sequence.
std::size_t utf8PrefixLength(const char* text, std::size_t limit) noexcept;

} // namespace Velmo
