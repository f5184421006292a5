#pragma once

#include "orvek/CFileFormat.h"

namespace Orvek {

// The VST 2 program file (".fxp") carrying the state blob as an opaque chunk.
class CPresetFormatFXP : public CFileFormat {
public:
    using CFileFormat::CFileFormat;

    bool load(const char* path, void** data, int* size) override;
    bool save(const char* path, const void* data, int size) override;
    const char* extension() const override { return ".fxp"; }
};

} // namespace Orvek
