#include "orvek/CPresetFormatFXP.h"

#include "orvek/OpaqueChunkFile.h"

namespace Orvek {

bool CPresetFormatFXP::load(const char* path, void** data, int* size)
{
    return loadOpaqueChunk(kProgramFileLayout, getPluginId(), path, data, size);
}

bool CPresetFormatFXP::save(const char* path, const void* data, int size)
{
    return saveOpaqueChunk(kProgramFileLayout, getPluginId(), path, data, size);
}

} // namespace Orvek
