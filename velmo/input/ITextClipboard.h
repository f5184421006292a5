#pragma once

#include <string>

namespace Velmo {

// Where a text field copies to and pastes from. The X11 layer gives the CLIPBOARD
// selection; without one the field keeps a clipboard of its own process.
class ITextClipboard {
public:
    virtual ~ITextClipboard() = default;
    // UTF-8; empty when there is nothing to paste.
    virtual std::string getText() = 0;
    virtual void setText(const std::string& text) = 0;
};

} // namespace Velmo
