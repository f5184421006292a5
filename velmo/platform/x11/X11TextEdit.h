#pragma once

#include "velmo/controls/text/Velmo_TextEditGeneric.h"

#include <functional>

namespace Velmo {

// The drawn text field on X11: it copies and pastes through the frame's CLIPBOARD, and
// tells the frame when it goes, so that the frame can end its editing (without applying
// it) when the window loses the keyboard focus.
class X11TextEdit : public Velmo_TextEditGeneric {
public:
    using ClosedCallback = std::function<void(X11TextEdit*)>;

    X11TextEdit(ITextEditCallback* callback, ITextClipboard* clipboard, ClosedCallback closed);
    ~X11TextEdit() override;

    // Editing ends without applying the text; the control deletes the field then.
    void loseFocus();
    // The frame goes first: nobody to tell any more.
    void forgetFrame() noexcept { closed_ = nullptr; }

private:
    ITextEditCallback* callback_;
    ClosedCallback closed_;
};

} // namespace Velmo
