/*
 * Keeps its own copy of the callback pointer given to the generic editor, to end the editing on a
 * focus loss.
 */
#include "velmo/platform/x11/X11TextEdit.h"

namespace Velmo {

X11TextEdit::X11TextEdit(ITextEditCallback* callback, ITextClipboard* clipboard, ClosedCallback closed)
    : Velmo_TextEditGeneric(callback, clipboard), callback_(callback), closed_(std::move(closed))
{
}

X11TextEdit::~X11TextEdit()
{
    if (closed_)
        closed_(this);
}

void X11TextEdit::loseFocus()
{
    // The callback may delete this field: touch no member afterwards.
    if (callback_)
        callback_->editingEnded(false);
}

} // namespace Velmo
