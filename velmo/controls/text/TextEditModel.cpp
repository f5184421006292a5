/*
 * Edits one line of text held as UTF-8 bytes with a caret and an anchor, the selection being the
 * bytes between them. Text enters through cleanFieldText(), which repairs, filters and cuts it, so
 * the stored text stays within maxBytes_. keyDown() maps keys to caret moves, erasures and
 * insertions, and returns Return and Tab to the caller as requests. Edits do not adjust the scroll
 * to the caret; scrollToCaret() does that when the caller supplies a width and a way to measure.
 */
#include "velmo/controls/text/TextEditModel.h"

#include "velmo/input/ITextClipboard.h"

#include "core/TextConversion.h"

#include <algorithm>
#include <cmath>

namespace Velmo {
namespace {

bool isContinuation(char c) noexcept
{
    // Bytes of the form 10xxxxxx continue a sequence, so a byte that is not one marks a code-point
    // boundary.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-8 of one code point; empty for surrogates and values beyond U+10FFFF.
std::string encode(uint32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c < 0xE000)
            return {};
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool isControlCharacter(std::string_view sequence) noexcept
{
    // The sequence must not be empty. Tab and line breaks count as control characters, which keeps
    // the text to one line; U+00A0 (C2 A0) is just past the C1 range and stays.
    const auto lead = static_cast<unsigned char>(sequence.front());
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    // C1 controls U+0080..U+009F.
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::string cleanFieldText(std::string_view text, std::size_t maxBytes)
{
    // A round trip through UTF-16 turns every malformed sequence into U+FFFD.
    const std::string valid = Core::utf16ToUtf8(Core::utf8ToUtf16(text));
    std::string out;
    std::size_t at = 0;
    while (at < valid.size()) {
        std::size_t end = at + 1;
        while (end < valid.size() && isContinuation(valid[end]))
            ++end;
        const std::string_view sequence(valid.data() + at, end - at);
        if (!isControlCharacter(sequence)) {
            // Stops at the first sequence that does not fit instead of trying shorter ones after
            // it, so the result has no gap: "aéé" with room for 3 bytes gives "aé". Dropped
            // control characters use up no room, and a U+FFFD put in for bad input counts with its
            // three bytes.
            if (out.size() + sequence.size() > maxBytes)
                break;
            out += sequence;
        }
        at = end;
    }
    return out;
}

CTextEditModel::CTextEditModel(std::size_t maxBytes) : maxBytes_(maxBytes) {}

void CTextEditModel::setText(std::string_view text)
{
    text_ = cleanFieldText(text, maxBytes_);
    // The caret is placed after the cleaning, since the stored text may be shorter than the one
    // given.
    caret_ = anchor_ = text_.size();
    scroll_ = 0.0;
}

void CTextEditModel::selectAll() noexcept
{
    anchor_ = 0;
    caret_ = text_.size();
}

std::string CTextEditModel::selectedText() const
{
    return text_.substr(selectionStart(), selectionEnd() - selectionStart());
}

std::size_t CTextEditModel::previousBoundary(std::size_t offset) const noexcept
{
    // An offset beyond the end is brought back to it first, so the scan stays inside the text.
    offset = std::min(offset, text_.size());
    if (offset == 0)
        return 0;
    --offset;
    while (offset > 0 && isContinuation(text_[offset]))
        --offset;
    return offset;
}

std::size_t CTextEditModel::nextBoundary(std::size_t offset) const noexcept
{
    if (offset >= text_.size())
        return text_.size();
    ++offset;
    while (offset < text_.size() && isContinuation(text_[offset]))
        ++offset;
    return offset;
}

void CTextEditModel::setCaret(std::size_t offset, bool extend) noexcept
{
    offset = std::min(offset, text_.size());
    while (offset > 0 && offset < text_.size() && isContinuation(text_[offset]))
        --offset;
    moveCaret(offset, extend);
}

void CTextEditModel::moveCaret(std::size_t to, bool extend) noexcept
{
    // Takes the offset as it is; callers pass code-point boundaries. Without extend the anchor
    // follows, which empties the selection.
    caret_ = to;
    if (!extend)
        anchor_ = to;
}

void CTextEditModel::eraseSelection()
{
    // The start is read before the erase and becomes both caret and anchor; with an empty
    // selection nothing is removed.
    const std::size_t start = selectionStart();
    text_.erase(start, selectionEnd() - start);
    caret_ = anchor_ = start;
}

void CTextEditModel::insert(std::string_view text)
{
    // The selected bytes are about to go, so they count as free room: 250 bytes with 3 selected
    // and a maximum of 255 leave room for 8. The min keeps the unsigned subtraction from wrapping.
    // The cleaned text is a copy made before the erase, so the argument may point into text_.
    const std::size_t kept = text_.size() - (selectionEnd() - selectionStart());
    const std::string clean = cleanFieldText(text, maxBytes_ - std::min(kept, maxBytes_));
    eraseSelection();
    text_.insert(caret_, clean);
    caret_ = anchor_ = caret_ + clean.size();
}

CTextEditModel::KeyResult CTextEditModel::keyDown(const KeyRecord& key, ITextClipboard* clipboard)
{
    const bool shift = (key.modifier & kModifierShift) != 0;
    const bool control = (key.modifier & kModifierControl) != 0;
    switch (key.virtualKey) {
    case kKeyReturn: return KeyResult::kCommit;
    case kKeyTab: return KeyResult::kForward;
    case kKeyHome: moveCaret(0, shift); return KeyResult::kEdited;
    case kKeyEnd: moveCaret(text_.size(), shift); return KeyResult::kEdited;
    case kKeyLeft:
        // With a selection and no shift, Left goes to the selection's start and Right to its end,
        // without a further step.
        if (hasSelection() && !shift)
            moveCaret(selectionStart(), false);
        else
            moveCaret(previousBoundary(caret_), shift);
        return KeyResult::kEdited;
    case kKeyRight:
        if (hasSelection() && !shift)
            moveCaret(selectionEnd(), false);
        else
            moveCaret(nextBoundary(caret_), shift);
        return KeyResult::kEdited;
    case kKeyBack:
        // With nothing selected, the anchor moves one code point back to make a selection for
        // eraseSelection(). At the text's start both stay at 0 and nothing is erased; Delete does
        // the same forwards.
        if (!hasSelection())
            anchor_ = previousBoundary(caret_);
        eraseSelection();
        return KeyResult::kEdited;
    case kKeyDelete:
        if (!hasSelection())
            anchor_ = nextBoundary(caret_);
        eraseSelection();
        return KeyResult::kEdited;
    case kKeySpace:
        // A space key that carries no character is typed here; one that does goes on through the
        // modifier checks below.
        if (key.character == 0) {
            insert(" ");
            return KeyResult::kEdited;
        }
        break;
    default: break;
    }
    // Also keeps negative values away from the unsigned conversion further down.
    if (key.character <= 0)
        return KeyResult::kIgnored;
    // Control combinations return from this block, so their letters are not typed. Copy, cut and
    // paste count as handled even when there is no clipboard or selection.
    if (control) {
        switch (key.character) {
        case 'a':
        case 'A': selectAll(); return KeyResult::kEdited;
        case 'c':
        case 'C':
            if (clipboard && hasSelection())
                clipboard->setText(selectedText());
            return KeyResult::kEdited;
        case 'x':
        case 'X':
            if (clipboard && hasSelection()) {
                clipboard->setText(selectedText());
                eraseSelection();
            }
            return KeyResult::kEdited;
        case 'v':
        case 'V':
            if (clipboard)
                insert(clipboard->getText());
            return KeyResult::kEdited;
        default: return KeyResult::kIgnored;
        }
    }
    if ((key.modifier & kModifierAlt) != 0)
        return KeyResult::kIgnored;
    const std::string typed = encode(static_cast<uint32_t>(key.character));
    // Surrogates and values beyond Unicode encode to nothing and leave the selection untouched.
    if (typed.empty())
        return KeyResult::kIgnored;
    insert(typed);
    return KeyResult::kEdited;
}

std::size_t CTextEditModel::offsetAtX(double x, const Measure& measure) const
{
    if (!measure || x <= 0.0)
        return 0;
    std::size_t previous = 0;
    double previousX = 0.0;
    // Measures ever longer prefixes until one reaches x, then takes the nearer of the last two
    // boundaries. With boundaries at 10 and 20 pixels, x = 14 gives the first and x = 15 the
    // second, as a tie goes to the later one.
    for (std::size_t at = nextBoundary(0); at <= text_.size();) {
        const double atX = measure(std::string_view(text_).substr(0, at));
        if (atX >= x)
            return x - previousX < atX - x ? previous : at;
        previous = at;
        previousX = atX;
        // nextBoundary() answers the end for the end, so without this the loop would not finish.
        if (at == text_.size())
            break;
        at = nextBoundary(at);
    }
    return text_.size();
}

void CTextEditModel::scrollToCaret(double width, const Measure& measure)
{
    if (!measure || width <= 0.0) {
        scroll_ = 0.0;
        return;
    }
    const double total = measure(text_);
    const double caretX = measure(std::string_view(text_).substr(0, caret_));
    if (total <= width) {
        scroll_ = 0.0;
        return;
    }
    // Scrolls just as far as needed. In a field of 100 pixels with 250 pixels of text and no
    // scroll, a caret at 180 gives a scroll of 80; a caret then moved to 30 gives 30. A caret
    // already in view changes nothing here.
    if (caretX - scroll_ > width)
        scroll_ = caretX - width;
    if (caretX < scroll_)
        scroll_ = caretX;
    // No empty room after the text's end while it is longer than the field.
    scroll_ = std::clamp(scroll_, 0.0, total - width);
}

} // namespace Velmo
