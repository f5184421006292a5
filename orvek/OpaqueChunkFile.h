#pragma once

#include "core/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace Orvek {

// The VST 2 program and bank file layouts that carry an opaque chunk. Every integer is
// 32-bit big-endian: "CcnK", byteSize, fxMagic, version 1, fxID, fxVersion 1,
// numPrograms 0, a layout-specific block (program name or reserved bytes), chunkSize,
// chunk.
struct OpaqueChunkLayout {
    uint32_t fxMagic;
    std::size_t headerSize;  // chunk offset; chunkSize sits in the four bytes before it
    bool carriesProgramName; // the program name follows numPrograms
    bool acceptsNoId;        // files written without a plug-in id (fxID 0) are read too
};

inline constexpr OpaqueChunkLayout kProgramFileLayout{Core::fourCC("FPCh"), 60, true, false};
// Bank files were once written with fxID 0; those stay readable.
inline constexpr OpaqueChunkLayout kBankFileLayout{Core::fourCC("FBCh"), 160, false, true};

inline constexpr uint32_t kChunkMagic = Core::fourCC("CcnK");
inline constexpr std::size_t kProgramNameOffset = 28;
inline constexpr std::size_t kProgramNameSize = 28;
// Far above any real state; a larger chunk is refused before anything is allocated.
inline constexpr uint32_t kMaxChunkSize = 64u << 20;

// Appends up to `limit` bytes from the file's position to `out`, piece by piece, so a
// forged size never allocates ahead of the data and an endless file (a device, a pipe)
// is cut off at the limit. False on a read error.
bool readAtMost(std::FILE* file, std::size_t limit, std::vector<unsigned char>& out);

// Reads the chunk of a file in the layout whose fxID is pluginId. A missing file, a
// short file, another magic or plug-in, or a chunk that runs past the end or exceeds
// kMaxChunkSize is refused;
// then data and size are untouched. The block is released with std::free.
bool loadOpaqueChunk(const OpaqueChunkLayout& layout, uint32_t pluginId, const char* path,
                     void** data, int* size);

// Writes the chunk in the layout (the program name from the file name, at most 27
// characters), replacing the file only when everything was written. A chunk beyond
// kMaxChunkSize is not written.
bool saveOpaqueChunk(const OpaqueChunkLayout& layout, uint32_t pluginId, const char* path,
                     const void* data, int size);

} // namespace Orvek
