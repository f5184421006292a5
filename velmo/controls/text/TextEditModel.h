#pragma once

#include "velmo/input/KeyRecord.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Velmo {

class ITextClipboard;

// The editable line of a drawn text field: UTF-8 text of at most maxBytes bytes, always cut
// at whole code points, a caret and a selection (byte offsets on code-point boundaries)
// and a horizontal scroll that keeps the caret in view. Typed and pasted text is outside
// input: malformed UTF-8 becomes U+FFFD, control characters are dropped, nothing
// overflows.
class CTextEditModel {
public:
    static constexpr std::size_t kMaxBytes = 255;

    // What a key asks of the field beyond editing.
    enum class KeyResult {
        kIgnored, // not a key of the field
        kEdited,  // text, caret or selection handled
        kCommit,  // Return: apply the text
        kForward, // Tab: hand to the frame's key handling
    };

    // Width of a piece of text in pixels, in the field's font.
    using Measure = std::function<double(std::string_view)>;

    explicit CTextEditModel(std::size_t maxBytes = kMaxBytes);

    // Replaces the text; the caret goes to the end, the selection is empty.
    void setText(std::string_view text);
    const std::string& text() const noexcept { return text_; }
    std::size_t maxBytes() const noexcept { return maxBytes_; }

    void selectAll() noexcept;
    std::size_t caret() const noexcept { return caret_; }
    std::size_t anchor() const noexcept { return anchor_; }
    bool hasSelection() const noexcept { return caret_ != anchor_; }
    std::size_t selectionStart() const noexcept { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const noexcept { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string selectedText() const;
    // Moves the caret to the code-point boundary at or before the offset; extend keeps the
    // anchor where it is.
    void setCaret(std::size_t offset, bool extend) noexcept;

    // Replaces the selection with the text, as much of it as fits.
    void insert(std::string_view text);
    // Home, End, Left, Right (shift extends), Backspace, Delete, characters, control with
    // A (select all), C, X and V (clipboard, when one is given), Return, Tab.
    KeyResult keyDown(const KeyRecord& key, ITextClipboard* clipboard);

    // The boundary nearest to x, in text coordinates (x = 0 at the text's start).
    std::size_t offsetAtX(double x, const Measure& measure) const;
    // Scrolls so that the caret lies inside a field `width` pixels wide; text that fits
    // never scrolls.
    void scrollToCaret(double width, const Measure& measure);
    double scroll() const noexcept { return scroll_; }

    // Code-point boundaries around an offset.
    std::size_t previousBoundary(std::size_t offset) const noexcept;
    std::size_t nextBoundary(std::size_t offset) const noexcept;

private:
    void eraseSelection();
    void moveCaret(std::size_t to, bool extend) noexcept;

    std::size_t maxBytes_;
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    double scroll_ = 0.0;
};

// The text cut at a whole code point to at most `maxBytes` bytes, malformed sequences
// replaced by U+FFFD and control characters dropped.
std::string cleanFieldText(std::string_view text, std::size_t maxBytes);

} // namespace Velmo
