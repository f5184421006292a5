#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 <-> UTF-16 for the places that need 16-bit text. Malformed input becomes U+FFFD;
// no conversion reads past the terminator or writes past the caller's buffer.
namespace Core {

// Converts `count` bytes of text (-1: up to the terminator; embedded zeros count as text
// otherwise) into out, which holds outSize units; the output is cut at a whole code point
// and always terminated (outSize > 0). When out is null a buffer of the needed size is
// allocated (outSize is ignored) and the caller frees it with freeString. Answers the
// buffer, null when there is none.
char16_t* utf8ToWide(const char* text, char16_t* out, std::size_t outSize, int count = -1);

// Converts terminated UTF-16 text into out of outSize bytes, cut at a whole code point and
// terminated; a null out gets a new buffer freed with freeString. Unpaired surrogates
// become U+FFFD.
char* wideToUtf8(const char16_t* text, char* out, std::size_t outSize);

void freeString(char16_t* buffer) noexcept;
void freeString(char* buffer) noexcept;

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace Core
