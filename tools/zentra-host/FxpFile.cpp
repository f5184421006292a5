/*
 * Converts between the bytes of a plug-in preset and an FxpProgram, and moves whole files between
 * disk and memory. parseFxp checks the shared 56-byte header, then passes the body to one of two
 * parsers chosen by the kind field, and each compares its own length or count with the real number
 * of bytes before reading. The result is built in a local object, so the caller's program changes
 * only on success. writeFxp emits the opaque layout alone, whatever the program's opaque flag
 * says. The two file functions know nothing of the format.
 */
#include "tools/zentra-host/FxpFile.h"

#include "core/ByteOrder.h"
#include "core/ReplaceFile.h"
#include "hosts/vst2/sdk/AEffect.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace ZentraHost {

namespace {

constexpr int32_t kChunkMagic = vstFourCC('C', 'c', 'n', 'K');
constexpr int32_t kOpaqueProgram = vstFourCC('F', 'P', 'C', 'h');
constexpr int32_t kParameterProgram = vstFourCC('F', 'x', 'C', 'k');
constexpr int32_t kFormatVersion = 1;
constexpr std::size_t kNameSize = 28;
constexpr std::size_t kHeaderSize = 56; // up to and including the program name
// An opaque body starts with a four-byte chunk size, so the chunk itself begins at byte 60.
constexpr std::size_t kOpaqueHeaderSize = kHeaderSize + 4;

int32_t readBigEndian(std::span<const uint8_t> bytes, std::size_t offset) noexcept
{
    return static_cast<int32_t>(Core::readBE32(bytes.data() + offset));
}

void appendBigEndian(std::vector<uint8_t>& bytes, int32_t value)
{
    unsigned char field[4];
    Core::writeBE32(field, static_cast<uint32_t>(value));
    bytes.insert(bytes.end(), field, field + sizeof field);
}

// Needs at least kHeaderSize bytes, which parseFxp has checked: the last index read is 28 + 27 =
// 55. A name that fills all 28 bytes has no terminator, so the length bound ends the loop.
std::string readName(std::span<const uint8_t> bytes)
{
    std::size_t length = 0;
    while (length < kNameSize && bytes[28 + length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes.data() + 28), length);
}

bool parseOpaque(std::span<const uint8_t> bytes, FxpProgram& program, std::string& error)
{
    if (bytes.size() < kOpaqueHeaderSize) {
        error = "the preset file ends inside its chunk header";
        return false;
    }
    const int32_t chunkSize = readBigEndian(bytes, kHeaderSize);
    // The sign is tested before the cast, which would turn a negative size into a huge one. The
    // subtraction cannot wrap, because the header length was checked above. A 100-byte file may
    // hold a chunk of up to 40 bytes.
    if (chunkSize < 0 || static_cast<std::size_t>(chunkSize) > bytes.size() - kOpaqueHeaderSize) {
        error = "the preset file's chunk size does not fit the file";
        return false;
    }
    const auto* begin = bytes.data() + kOpaqueHeaderSize;
    program.chunk.assign(begin, begin + chunkSize);
    return true;
}

bool parseParameters(std::span<const uint8_t> bytes, int32_t count, FxpProgram& program,
                     std::string& error)
{
    // Dividing the space left avoids multiplying an unchecked count by 4. A 64-byte file has 8
    // bytes after the header, so it can hold at most two values.
    if (count < 0 || static_cast<std::size_t>(count) > (bytes.size() - kHeaderSize) / 4) {
        error = "the preset file's parameter count does not fit the file";
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The integer's bit pattern is taken over as a float, not converted: 0x3F800000 becomes
        // 1.0.
        const float value = std::bit_cast<float>(readBigEndian(bytes, kHeaderSize + 4 * static_cast<std::size_t>(i)));
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(value >= 0.0f && value <= 1.0f)) {
            error = "the preset file holds a parameter value outside 0 to 1";
            return false;
        }
        program.parameters.push_back(value);
    }
    return true;
}

} // namespace

bool parseFxp(std::span<const uint8_t> bytes, FxpProgram& program, std::string& error)
{
    if (bytes.size() < kHeaderSize) {
        error = "the preset file is too short for a program header";
        return false;
    }
    if (readBigEndian(bytes, 0) != kChunkMagic) {
        error = "the preset file does not start with 'CcnK'";
        return false;
    }
    const int32_t byteSize = readBigEndian(bytes, 4);
    // The size field does not count the first 8 bytes, so a 100-byte file may state at most 92. A
    // smaller figure passes, since the body parsers go by the span's real length.
    if (byteSize < 0 || static_cast<std::size_t>(byteSize) > bytes.size() - 8) {
        error = "the preset file's size field is larger than the file";
        return false;
    }
    const int32_t kind = readBigEndian(bytes, 8);
    if (kind != kOpaqueProgram && kind != kParameterProgram) {
        error = "the preset file is not a program file ('FPCh' or 'FxCk')";
        return false;
    }
    FxpProgram parsed;
    parsed.pluginId = readBigEndian(bytes, 16);
    parsed.pluginVersion = readBigEndian(bytes, 20);
    parsed.name = readName(bytes);
    parsed.opaque = kind == kOpaqueProgram;
    // The count at offset 24 is used for the parameter list only; an opaque body carries its own
    // size.
    const bool ok = parsed.opaque ? parseOpaque(bytes, parsed, error)
                                  : parseParameters(bytes, readBigEndian(bytes, 24), parsed, error);
    if (!ok)
        return false;
    program = std::move(parsed);
    return true;
}

std::vector<uint8_t> writeFxp(const FxpProgram& program)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kOpaqueHeaderSize + program.chunk.size());
    appendBigEndian(bytes, kChunkMagic);
    // Everything after the first 8 bytes is counted: a 100-byte chunk gives 52 + 100 = 152 in a
    // file of 160 bytes.
    appendBigEndian(bytes, static_cast<int32_t>(kOpaqueHeaderSize - 8 + program.chunk.size()));
    appendBigEndian(bytes, kOpaqueProgram);
    appendBigEndian(bytes, kFormatVersion);
    appendBigEndian(bytes, program.pluginId);
    appendBigEndian(bytes, program.pluginVersion);
    appendBigEndian(bytes, 1);
    char name[kNameSize] = {};
    // Copies at most 27 bytes into a zeroed array, so a longer name is cut and the field still
    // ends in a zero. The whole array is written, which keeps the chunk size at offset 56.
    std::strncpy(name, program.name.c_str(), kNameSize - 1);
    bytes.insert(bytes.end(), name, name + kNameSize);
    appendBigEndian(bytes, static_cast<int32_t>(program.chunk.size()));
    bytes.insert(bytes.end(), program.chunk.begin(), program.chunk.end());
    return bytes;
}

bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& error)
{
    // Opening at the end lets tellg give the file's length before any memory is set aside for it.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const std::streamoff size = file.tellg();
    // tellg answers -1 on failure, so the sign is tested before the unsigned comparison.
    if (size < 0 || static_cast<std::size_t>(size) > maxBytes) {
        error = path + " is too large";
        return false;
    }
    std::vector<uint8_t> content(static_cast<std::size_t>(size));
    file.seekg(0);
    // A read that comes up short fails the stream, so a file that shrank since it was measured is
    // refused and the caller's bytes stay as they were.
    if (!file.read(reinterpret_cast<char*>(content.data()), size)) {
        error = "cannot read " + path;
        return false;
    }
    bytes = std::move(content);
    return true;
}

bool writeFileBytes(const std::string& path, std::span<const uint8_t> bytes, std::string& error)
{
    // Cleared first, so that a value left by some earlier call is not reported as the reason. The
    // message gets a reason only when errno was set during this write.
    errno = 0;
    const bool written = Core::replaceFile(path.c_str(), [&](std::FILE* file) {
        return Core::writeAll(file, bytes.data(), bytes.size());
    });
    if (!written)
        error = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
    return written;
}

} // namespace ZentraHost
