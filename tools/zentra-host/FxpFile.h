#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ZentraHost {

// One program of a .fxp file: either an opaque chunk or a list of normalised values.
struct FxpProgram {
    int32_t pluginId = 0;
    int32_t pluginVersion = 0;
    std::string name;
    bool opaque = false;
    std::vector<uint8_t> chunk; // opaque programs
    std::vector<float> parameters; // parameter-list programs
};

// Reads a program file's bytes (big-endian header, "CcnK" magic, "FPCh" opaque chunk or
// "FxCk" parameter list). False with error set, and program untouched, when any field or
// length does not fit the bytes.
bool parseFxp(std::span<const uint8_t> bytes, FxpProgram& program, std::string& error);

// The bytes of an opaque program file.
std::vector<uint8_t> writeFxp(const FxpProgram& program);

// Reads a whole file of at most maxBytes; false with error set otherwise.
bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& error);
// Replaces the file only once every byte is written; a failed write keeps the older one.
bool writeFileBytes(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

} // namespace ZentraHost
