#pragma once

#include "velmo/input/ITextClipboard.h"

#include <string>

namespace Velmo {

// A clipboard inside the process.
class CMemoryClipboard : public ITextClipboard {
public:
    std::string getText() override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

    // The one every field shares when the platform gives none.
    static CMemoryClipboard& shared();

private:
    std::string text_;
};

} // namespace Velmo
