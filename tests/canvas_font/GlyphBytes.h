#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// Readers and writers of serialised glyph data for the tests: every integer is a 32-bit
// little-endian value.
namespace glyphbytes {

using Bytes = std::vector<uint8_t>;

inline int32_t readInt32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

inline void appendInt32(Bytes& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

inline Bytes int32s(std::initializer_list<int32_t> values)
{
    Bytes out;
    for (const int32_t v : values)
        appendInt32(out, v);
    return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct Header {
    int32_t minX, minY, maxX, maxY;
};

struct Span {
    int32_t x;
    int32_t length;
    Bytes covers; // gray8 only
};

struct Row {
    int32_t y;
    std::vector<Span> spans;
};

struct Parsed {
    Header header{};
    std::vector<Row> rows;
    bool wellFormed = false;
};

inline bool readHeader(const Bytes& data, Parsed& result)
{
    if (data.size() < 16)
        return false;
    const uint8_t* p = data.data();
    result.header = {readInt32(p), readInt32(p + 4), readInt32(p + 8), readInt32(p + 12)};
    return true;
}

// Gray8 layout: header, then records (own length, y, span count, spans with covers).
inline Parsed parseGray(const Bytes& data)
{
    Parsed result;
    if (!readHeader(data, result))
        return result;
    const uint8_t* p = data.data();
    std::size_t at = 16;
    while (at < data.size()) {
        if (data.size() - at < 12)
            return result;
        const int32_t recordLength = readInt32(p + at);
        const std::size_t recordStart = at;
        Row row{readInt32(p + at + 4), {}};
        const int32_t spans = readInt32(p + at + 8);
        at += 12;
        for (int32_t s = 0; s < spans; ++s) {
            if (data.size() - at < 8)
                return result;
            Span span{readInt32(p + at), readInt32(p + at + 4), {}};
            at += 8;
            const std::size_t count = span.length < 0 ? 1 : static_cast<std::size_t>(span.length);
            if (data.size() - at < count)
                return result;
            span.covers.assign(p + at, p + at + count);
            at += count;
            row.spans.push_back(std::move(span));
        }
        if (static_cast<std::size_t>(recordLength) != at - recordStart)
            return result;
        result.rows.push_back(std::move(row));
    }
    result.wellFormed = true;
    return result;
}

// Mono layout: header, then records (y, span count, spans of x and length).
inline Parsed parseMono(const Bytes& data)
{
    Parsed result;
    if (!readHeader(data, result))
        return result;
    const uint8_t* p = data.data();
    std::size_t at = 16;
    while (at < data.size()) {
        if (data.size() - at < 8)
            return result;
        Row row{readInt32(p + at), {}};
        const int32_t spans = readInt32(p + at + 4);
        at += 8;
        if (spans < 1 || (data.size() - at) / 8 < static_cast<std::size_t>(spans))
            return result;
        for (int32_t s = 0; s < spans; ++s, at += 8)
            row.spans.push_back({readInt32(p + at), readInt32(p + at + 4), {}});
        result.rows.push_back(std::move(row));
    }
    result.wellFormed = true;
    return result;
}

} // namespace glyphbytes
