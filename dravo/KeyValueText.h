#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Dravo {

// The update service's answer (and the cache file): lines of KEY=value. The text is the
// owner's and must outlive the reader; only `length` bytes are ever looked at.
class CKeyValueText {
public:
    CKeyValueText(const char* text, std::size_t length) noexcept : text_(text, text ? length : 0) {}

    // The value of the first line that starts with key followed by blanks and "=" (in any
    // order and number), up to the line's end; empty when no line has the key. A key
    // inside another key or inside a value never matches.
    const std::string& getValue(const char* key);

    // True exactly when the value of key is the text "1".
    bool isTrue(const char* key);

private:
    std::string_view text_;
    std::string value_;
};

} // namespace Dravo
