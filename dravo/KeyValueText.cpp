#include "dravo/KeyValueText.h"

namespace Dravo {
namespace {

bool isLineEnd(char c) noexcept
{
    return c == '\n' || c == '\r' || c == '\0';
}

} // namespace

const std::string& CKeyValueText::getValue(const char* key)
{
    value_.clear();
    const std::string_view name(key ? key : "");
    if (name.empty())
        return value_;
    std::size_t line = 0;
    while (line < text_.size()) {
        std::size_t at = line;
        if (text_.compare(at, name.size(), name) == 0) {
            at += name.size();
            // The key must end here: "UPDATES=1" is no line of "UPDATE".
            if (at == text_.size() || text_[at] == ' ' || text_[at] == '=' || isLineEnd(text_[at])) {
                while (at < text_.size() && (text_[at] == ' ' || text_[at] == '='))
                    ++at;
                const std::size_t start = at;
                while (at < text_.size() && !isLineEnd(text_[at]))
                    ++at;
                value_.assign(text_.substr(start, at - start));
                return value_;
            }
        }
        while (at < text_.size() && text_[at] != '\n')
            ++at;
        line = at + 1;
    }
    return value_;
}

bool CKeyValueText::isTrue(const char* key)
{
    return getValue(key) == "1";
}

} // namespace Dravo
