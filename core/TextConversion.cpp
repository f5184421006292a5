#include "core/TextConversion.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace Core {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts; 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) noexcept
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isValidCodePoint(char32_t code, int length) noexcept
{
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF)
        return false; // overlong or out of range
    return code < 0xD800 || code > 0xDFFF;
}

// Decodes one code point from [text, end); answers it and moves text on. An invalid or
// cut-short sequence yields U+FFFD and consumes only the bytes that belong to it.
char32_t decodeOne(const unsigned char*& text, const unsigned char* end) noexcept
{
    const unsigned char lead = *text++;
    const int length = sequenceLength(lead);
    if (length == 1)
        return lead;
    if (length == 0)
        return kReplacement;
    char32_t code = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        if (text == end || !isContinuation(*text))
            return kReplacement;
        code = (code << 6) | (*text++ & 0x3F);
    }
    return isValidCodePoint(code, length) ? code : kReplacement;
}

std::size_t unitsOf(char32_t code) noexcept
{
    return code > 0xFFFF ? 2 : 1;
}

void putUnits(char32_t code, char16_t* out) noexcept
{
    if (code > 0xFFFF) {
        code -= 0x10000;
        out[0] = static_cast<char16_t>(0xD800 + (code >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        out[0] = static_cast<char16_t>(code);
    }
}

// Decodes one code point from terminated UTF-16 and moves text on.
char32_t decodeUtf16(const char16_t*& text) noexcept
{
    const char16_t unit = *text++;
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    if (unit <= 0xDBFF && *text >= 0xDC00 && *text <= 0xDFFF) {
        const char16_t low = *text++;
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    }
    return kReplacement;
}

std::size_t bytesOf(char32_t code) noexcept
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

void putBytes(char32_t code, char* out) noexcept
{
    const std::size_t length = bytesOf(code);
    if (length == 1) {
        out[0] = static_cast<char>(code);
        return;
    }
    static constexpr unsigned char kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (std::size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    out[0] = static_cast<char>(kLeadMarks[length] | code);
}

struct ByteRange {
    const unsigned char* begin;
    const unsigned char* end;
};

ByteRange rangeOf(const char* text, int count) noexcept
{
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    return {begin, begin + length};
}

std::size_t utf16Length(ByteRange range) noexcept
{
    std::size_t units = 0;
    while (range.begin != range.end)
        units += unitsOf(decodeOne(range.begin, range.end));
    return units;
}

std::size_t utf8Length(const char16_t* text) noexcept
{
    std::size_t bytes = 0;
    while (*text)
        bytes += bytesOf(decodeUtf16(text));
    return bytes;
}

} // namespace

char16_t* utf8ToWide(const char* text, char16_t* out, std::size_t outSize, int count)
{
    if (!text)
        text = "";
    ByteRange range = rangeOf(text, count);
    std::unique_ptr<char16_t[]> allocated;
    if (!out) {
        outSize = utf16Length(range) + 1;
        allocated.reset(new (std::nothrow) char16_t[outSize]);
        out = allocated.get();
    }
    if (!out || outSize == 0)
        return nullptr;
    std::size_t used = 0;
    while (range.begin != range.end) {
        const char32_t code = decodeOne(range.begin, range.end);
        if (used + unitsOf(code) >= outSize)
            break;
        putUnits(code, out + used);
        used += unitsOf(code);
    }
    out[used] = 0;
    allocated.release();
    return out;
}

char* wideToUtf8(const char16_t* text, char* out, std::size_t outSize)
{
    static constexpr char16_t kEmpty[] = {0};
    if (!text)
        text = kEmpty;
    std::unique_ptr<char[]> allocated;
    if (!out) {
        outSize = utf8Length(text) + 1;
        allocated.reset(new (std::nothrow) char[outSize]);
        out = allocated.get();
    }
    if (!out || outSize == 0)
        return nullptr;
    std::size_t used = 0;
    while (*text) {
        const char32_t code = decodeUtf16(text);
        if (used + bytesOf(code) >= outSize)
            break;
        putBytes(code, out + used);
        used += bytesOf(code);
    }
    out[used] = '\0';
    allocated.release();
    return out;
}

void freeString(char16_t* buffer) noexcept
{
    delete[] buffer;
}

void freeString(char* buffer) noexcept
{
    delete[] buffer;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    ByteRange range{reinterpret_cast<const unsigned char*>(text.data()),
                    reinterpret_cast<const unsigned char*>(text.data()) + text.size()};
    std::u16string result;
    result.reserve(text.size());
    while (range.begin != range.end) {
        char16_t units[2];
        const char32_t code = decodeOne(range.begin, range.end);
        putUnits(code, units);
        result.append(units, unitsOf(code));
    }
    return result;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    // The UTF-16 decoder stops at a zero unit, so convert through a terminated copy.
    const std::u16string terminated(text);
    std::string result;
    result.reserve(text.size());
    const char16_t* cursor = terminated.c_str();
    const char16_t* const end = cursor + terminated.size();
    while (cursor < end) {
        if (*cursor == 0) {
            result.push_back('\0');
            ++cursor;
            continue;
        }
        char bytes[4];
        const char32_t code = decodeUtf16(cursor);
        putBytes(code, bytes);
        result.append(bytes, bytesOf(code));
    }
    return result;
}

} // namespace Core
