#pragma once

#include "velmo/controls/text/TextEditModel.h"
#include "velmo/platform/IOSTextEdit.h"

#include <memory>
#include <string>

class VelmoCanvas;

namespace Velmo {

class ITextClipboard;

// The toolkit's own text field, drawn with the canvas over the control it edits: the
// text opens fully selected; typing, the caret keys, Backspace and Delete edit it; Return
// commits; Tab goes to the frame's key handling (shift as modifier 1); clicks inside place
// the caret and drag a selection. It takes every key while open. The window layer gives it
// the clipboard; without one it uses the process's own.
class Velmo_TextEditGeneric : public IOSTextEdit {
public:
    // Colours of the parts the callback does not give.
    static constexpr CColor kSelectionColor{161, 163, 193, 110};

    explicit Velmo_TextEditGeneric(ITextEditCallback* callback, ITextClipboard* clipboard = nullptr);
    ~Velmo_TextEditGeneric() override;
    Velmo_TextEditGeneric(const Velmo_TextEditGeneric&) = delete;
    Velmo_TextEditGeneric& operator=(const Velmo_TextEditGeneric&) = delete;

    const char* getText() override;
    bool setText(const char* text) override;
    int32_t keyDown(const KeyRecord& key) override;
    int32_t keyUp(const KeyRecord& key) override;
    void draw(CDrawContext* context) override;
    bool mouseDown(const CPoint& where, int32_t buttons) override;
    bool mouseMoved(const CPoint& where, int32_t buttons) override;
    bool mouseUp(const CPoint& where, int32_t buttons) override;

    const CTextEditModel& model() const noexcept { return model_; }
    // Where the field lies in frame coordinates: the control's rectangle, centred at the
    // font height plus 3 pixels when the control is taller.
    const CRect& fieldRect() const noexcept { return rect_; }
    double fontHeight() const noexcept { return fontHeight_; }

private:
    double measure(std::string_view text) const;
    // Where the text starts in frame coordinates, alignment and scroll applied.
    double textLeft() const;
    std::size_t offsetAt(const CPoint& where) const;

    ITextEditCallback* callback_;
    ITextClipboard* clipboard_;
    CTextEditModel model_;
    CRect rect_;
    double fontHeight_ = 9.0;
    std::unique_ptr<VelmoCanvas> measurer_;
    bool forwarding_ = false;
    bool selecting_ = false;
};

} // namespace Velmo
