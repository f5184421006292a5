#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/Geometry.h"
#include "velmo/input/KeyRecord.h"

#include <cstdint>

namespace Velmo {

class CDrawContext;

// What an open text field asks of the control it edits for: geometry (frame coordinates),
// font size, colours, alignment and the text, and where it reports the end of editing.
class ITextEditCallback {
public:
    virtual ~ITextEditCallback() = default;
    virtual void getEditBackgroundColor(CColor& out) = 0;
    // The text colour with its alpha multiplied into the colour, opaque.
    virtual void getEditTextColor(CColor& out) = 0;
    virtual double getEditFontSize() = 0;
    // 0 left, 1 centre, 2 right.
    virtual int32_t getTextAlignment() = 0;
    virtual const char* getEditText() = 0;
    virtual void getEditRect(CRect& out) = 0;
    virtual void getVisibleEditRect(CRect& out) = 0;
    virtual CPoint getTextInset() = 0;
    // true applies the text (Return); false discards it (focus lost).
    virtual void editingEnded(bool commit) = 0;
    // Hands a key to the frame's key handling; true when the frame took it.
    virtual bool forwardKey(const KeyRecord& key) = 0;
    // Multiplies the rectangle by the editor's zoom factor.
    virtual void scaleToWindow(CRect& rect) = 0;
};

// The open text field of a text edit control, made by the frame's platform window and
// owned (deleted) by the control. A field drawn by the toolkit also takes the control's
// clicks inside it and every key while open; the drawing and mouse operations are for
// such fields (a native one ignores them).
class IOSTextEdit {
public:
    virtual ~IOSTextEdit() = default;
    // UTF-8; valid until the next call.
    virtual const char* getText() = 0;
    virtual bool setText(const char* text) = 0;
    virtual int32_t reservedQuery() { return 0; }
    virtual int32_t keyDown(const KeyRecord& /*key*/) { return 1; }
    virtual int32_t keyUp(const KeyRecord& /*key*/) { return 1; }

    // Draws the field at its place; the context's offset is that of the control's parent.
    virtual void draw(CDrawContext* /*context*/) {}
    // Points in frame coordinates; answers whether the field took the event.
    virtual bool mouseDown(const CPoint& /*where*/, int32_t /*buttons*/) { return false; }
    virtual bool mouseMoved(const CPoint& /*where*/, int32_t /*buttons*/) { return false; }
    virtual bool mouseUp(const CPoint& /*where*/, int32_t /*buttons*/) { return false; }
};

} // namespace Velmo
