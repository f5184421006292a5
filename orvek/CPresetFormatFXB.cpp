#include "orvek/CPresetFormatFXB.h"

#include "orvek/OpaqueChunkFile.h"

namespace Orvek {

bool CPresetFormatFXB::load(const char* path, void** data, int* size)
{
    return loadOpaqueChunk(kBankFileLayout, getPluginId(), path, data, size);
}

bool CPresetFormatFXB::save(const char* path, const void* data, int size)
{
    return saveOpaqueChunk(kBankFileLayout, getPluginId(), path, data, size);
}

} // namespace Orvek
