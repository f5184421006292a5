/*
 * Builds, reads and forges the byte layouts the state tests work on. The small helpers convert
 * text, files and integers to and from Bytes, and subChunk and containerBlob combine them into
 * whole blobs. Offsets are not checked, so the caller must keep them inside the vector.
 */
#include "tests/orvek_state/StateTestHelpers.h"

#include "core/ByteOrder.h"
#include "orvek/PayloadTransform.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace statetest {

std::string testNameOf(const char* description)
{
    std::string name = description;
    for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

namespace {

// resize + memcpy: g++ 12 misreads vector::insert behind a fixed-size prefix.
void append(Bytes& to, const Bytes& bytes)
{
    // The old size must be taken before the resize, as it is where the new bytes go.
    const std::size_t at = to.size();
    to.resize(at + bytes.size());
    // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
    if (!bytes.empty())
        std::memcpy(to.data() + at, bytes.data(), bytes.size());
}

} // namespace

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        append(out, part);
    return out;
}

Bytes readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t le32(const Bytes& bytes, std::size_t at)
{
    // Needs at + 4 bytes in the vector, as do the other three integer helpers.
    return Core::readLE32(bytes.data() + at);
}

void putLE32(Bytes& bytes, std::size_t at, uint32_t value)
{
    Core::writeLE32(bytes.data() + at, value);
}

uint32_t be32(const Bytes& bytes, std::size_t at)
{
    return Core::readBE32(bytes.data() + at);
}

void putBE32(Bytes& bytes, std::size_t at, uint32_t value)
{
    Core::writeBE32(bytes.data() + at, value);
}

Bytes deflate(const Bytes& bytes)
{
    // compressBound gives the worst case, so the buffer is large enough; compress2 then sets
    // length to what it used.
    uLongf length = compressBound(bytes.size());
    Bytes out(length);
    if (compress2(out.data(), &length, bytes.data(), bytes.size(), 9) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(length);
    return out;
}

Bytes inflate(const Bytes& bytes, std::size_t size)
{
    // The spare byte lets a stream one byte longer than expected show up in the result's length,
    // and leaves a buffer for size 0. For size 804, 805 bytes are returned while 806 throw.
    Bytes out(size + 1);
    uLongf length = out.size();
    if (uncompress(out.data(), &length, bytes.data(), bytes.size()) != Z_OK)
        throw std::runtime_error("inflate failed");
    out.resize(length);
    return out;
}

Bytes subChunk(const std::string& name, const Bytes& data, uint32_t headerSize, uint32_t version)
{
    Bytes chunk(40, 0);
    std::memcpy(chunk.data(), "KCnk", 4);
    // At most 20 characters from byte 5 on, so bytes 25 to 27 stay zero and end the name.
    std::memcpy(chunk.data() + 5, name.data(), std::min<std::size_t>(name.size(), 20));
    // Only the field changes: the header written is 40 bytes long whatever headerSize says, which
    // lets a test forge it.
    putLE32(chunk, 28, headerSize);
    putLE32(chunk, 32, version);
    putLE32(chunk, 36, static_cast<uint32_t>(data.size()));
    append(chunk, data);
    return chunk;
}

Bytes containerBlob(const std::string& id, const Bytes& sequence, bool compressed)
{
    Bytes payload = compressed ? deflate(sequence) : sequence;
    // Applied after compression, and to an uncompressed payload as well.
    Orvek::applyPayloadTransform(payload.data(), payload.size());
    Bytes blob(44, 0);
    std::memcpy(blob.data(), id.data(), std::min<std::size_t>(id.size(), 20));
    putLE32(blob, 24, 44);
    putLE32(blob, 28, 4096);
    putLE32(blob, 32, compressed ? 1 : 0);
    // Stored size, then unpacked size; the two are equal when the payload is not compressed.
    putLE32(blob, 36, static_cast<uint32_t>(payload.size()));
    putLE32(blob, 40, static_cast<uint32_t>(sequence.size()));
    append(blob, payload);
    return blob;
}

} // namespace statetest
