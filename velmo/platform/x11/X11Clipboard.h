#pragma once

#include "velmo/input/ITextClipboard.h"

#include <X11/Xlib.h>

#include <string>

namespace Velmo {

class X11Connection;

// The CLIPBOARD selection for a frame's text fields: copied text is offered to other
// programs as UTF8_STRING (and Latin-1 STRING for old ones) until another program takes
// the selection; pasting asks the owner and waits a short while for its answer, with the
// window's other events left queued. Pasted text is outside input: more than
// kMaxPasteBytes is refused here, and the text field cleans what it takes. GUI thread only.
class X11Clipboard : public ITextClipboard {
public:
    static constexpr std::size_t kMaxPasteBytes = 64 * 1024;
    static constexpr int kPasteTimeoutMs = 500;

    X11Clipboard(X11Connection& connection, Window window);

    std::string getText() override;
    void setText(const std::string& text) override;

    // SelectionRequest and SelectionClear for the window; true when the event was one.
    bool handleEvent(const XEvent& event);

private:
    void answerRequest(const XSelectionRequestEvent& request);
    bool waitForNotify(XEvent& notify);

    X11Connection& connection_;
    Window window_;
    std::string text_;
    bool owner_ = false;
};

} // namespace Velmo
