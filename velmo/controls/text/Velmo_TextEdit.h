#pragma once

#include "velmo/controls/text/TextEdit.h"
#include "velmo/controls/TextDisplayInfo.h"
#include "velmo/input/VerticalDrag.h"
#include "velmo/platform/IOSTextEdit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Velmo {

// The toolkit's text field for a parameter: it shows the parameter's formatted value (or
// the text of a text-valued parameter), can be dragged like a knob when draggable, and on
// a left double click opens a platform text field over itself. Return applies the typed
// text through the parameter's own text conversion (or as the control's text without a
// parameter); text the parameter cannot read is refused: the value stays, the host hears
// nothing and the field flashes red. Losing the focus closes the field and discards it.
class Velmo_TextEdit : public CTextEdit, public ITextEditCallback {
public:
    class CInfo : public CTextDisplayInfo {
    public:
        CInfo() = default;
        explicit CInfo(const CRect& rect) : CTextDisplayInfo(rect) {}
        CView* create() override;

        int32_t maxLength = 200;
        int32_t editFontSize = 9;
        bool draggable = false;
    };

    explicit Velmo_TextEdit(const CInfo& record);
    Velmo_TextEdit(const Velmo_TextEdit& other);
    ~Velmo_TextEdit() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    int32_t mouseExited(const CPoint& where, int32_t buttons) override;
    int32_t keyDown(const KeyRecord& key) override;
    int32_t keyUp(const KeyRecord& key) override;
    void focusLost() override;
    void focusGained() override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void setParameter(Orvek::ParameterProperty* parameter) override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // ITextEditCallback
    void getEditBackgroundColor(CColor& out) override;
    void getEditTextColor(CColor& out) override;
    double getEditFontSize() override;
    int32_t getTextAlignment() override;
    const char* getEditText() override;
    void getEditRect(CRect& out) override;
    void getVisibleEditRect(CRect& out) override;
    CPoint getTextInset() override;
    void editingEnded(bool commit) override;
    bool forwardKey(const KeyRecord& key) override;
    void scaleToWindow(CRect& rect) override;

    // true: the view takes the mouse in its rectangle; false: none at all.
    virtual void setClickable(bool clickable);

    bool isEditing() const noexcept { return field_ != nullptr; }
    // While the field shows that typed text was refused (a red flash after Return).
    bool showsRefusal() const noexcept;

    static constexpr uint32_t kRefusalFlashMs = 600;
    IOSTextEdit* getPlatformField() const noexcept { return field_.get(); }

private:
    void drawValueText(CDrawContext* context);
    // Closes the field: applies the text when committed, else drops it.
    void closeField();
    // Applies committed text; false when the parameter refuses it.
    bool applyTypedText(const std::string& typed);
    void copyParameterText();
    CPoint toFrame(const CPoint& where);
    // Calls into the field with its destruction held off until the outermost call returns.
    template <class Call>
    auto withField(Call call);

    std::unique_ptr<IOSTextEdit> field_;
    std::unique_ptr<IOSTextEdit> retiredField_;
    int32_t fieldCalls_ = 0;
    Orvek::ParameterProperty* editParameter_ = nullptr;
    ParameterSubscription editSubscription_;
    bool commit_ = false;
    bool draggable_ = false;
    bool unit_ = true;
    bool twoLines_ = false;
    bool formatOption_ = true;
    int32_t editFontSize_ = 9;
    bool fieldClick_ = false;
    bool refused_ = false;
    uint32_t refusedAt_ = 0;

    struct DragState {
        VerticalDrag line;
        CPoint last;
        bool pressed = false;
    } drag_;
};

} // namespace Velmo
