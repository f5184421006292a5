#pragma once

#include "core/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Readers and writers of serialised glyph data for the tests: every integer is a 32-bit
// little-endian value.
namespace glyphbytes {

using Bytes = std::vector<uint8_t>;

inline int32_t readInt32(const uint8_t* p)
{
    return static_cast<int32_t>(Core::readLE32(p));
}

inline void appendInt32(Bytes& out, int32_t value)
{
    out.resize(out.size() + 4);
    Core::writeLE32(out.data() + out.size() - 4, static_cast<uint32_t>(value));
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

constexpr std::size_t kHeaderSize = 16;

// Reads the header, then one record after another with readRow(data, at, row), which
// advances `at` past the record and answers false on a malformed one.
template <typename ReadRow>
Parsed parseRecords(const Bytes& data, ReadRow readRow)
{
    Parsed result;
    if (data.size() < kHeaderSize)
        return result;
    const uint8_t* p = data.data();
    result.header = {readInt32(p), readInt32(p + 4), readInt32(p + 8), readInt32(p + 12)};
    std::size_t at = kHeaderSize;
    while (at < data.size()) {
        Row row{};
        if (!readRow(data, at, row))
            return result;
        result.rows.push_back(std::move(row));
    }
    result.wellFormed = true;
    return result;
}

// Gray8 layout: header, then records (own length, y, span count, spans with covers).
inline Parsed parseGray(const Bytes& data)
{
    return parseRecords(data, [](const Bytes& bytes, std::size_t& at, Row& row) {
        const uint8_t* p = bytes.data();
        if (bytes.size() - at < 12)
            return false;
        const int32_t recordLength = readInt32(p + at);
        const std::size_t recordStart = at;
        row.y = readInt32(p + at + 4);
        const int32_t spans = readInt32(p + at + 8);
        at += 12;
        for (int32_t s = 0; s < spans; ++s) {
            if (bytes.size() - at < 8)
                return false;
            Span span{readInt32(p + at), readInt32(p + at + 4), {}};
            at += 8;
            const std::size_t count = span.length < 0 ? 1 : static_cast<std::size_t>(span.length);
            if (bytes.size() - at < count)
                return false;
            span.covers.assign(p + at, p + at + count);
            at += count;
            row.spans.push_back(std::move(span));
        }
        return static_cast<std::size_t>(recordLength) == at - recordStart;
    });
}

// Mono layout: header, then records (y, span count, spans of x and length).
inline Parsed parseMono(const Bytes& data)
{
    return parseRecords(data, [](const Bytes& bytes, std::size_t& at, Row& row) {
        const uint8_t* p = bytes.data();
        if (bytes.size() - at < 8)
            return false;
        row.y = readInt32(p + at);
        const int32_t spans = readInt32(p + at + 4);
        at += 8;
        if (spans < 1 || (bytes.size() - at) / 8 < static_cast<std::size_t>(spans))
            return false;
        for (int32_t s = 0; s < spans; ++s, at += 8)
            row.spans.push_back({readInt32(p + at), readInt32(p + at + 4), {}});
        return true;
    });
}

} // namespace glyphbytes
