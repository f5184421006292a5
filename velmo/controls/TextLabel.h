#pragma once

#include "velmo/controls/ParamDisplay.h"

#include <cstddef>
#include <memory>

namespace Velmo {

// A fixed text set by the program, drawn in the box of a parameter display.
class CTextLabel : public CParamDisplay {
public:
    static constexpr size_t kInitialCapacity = 256;

    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr, int32_t style = 0);
    CTextLabel(const CTextLabel& other);
    ~CTextLabel() override;

    void draw(CDrawContext* context) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    // A copy of the text (null keeps the old one); marks the view dirty in every case.
    virtual void setText(const char* text);
    virtual const char* getText() const noexcept { return text_.get(); }

    size_t capacity() const noexcept { return capacity_; }

private:
    void store(const char* text);

    std::unique_ptr<char[]> text_;
    size_t capacity_ = 0;
};

} // namespace Velmo
