#pragma once

#include "orvek/CFileFormat.h"
#include "orvek/CPresetFormatFXB.h"
#include "orvek/CPresetFormatFXP.h"

namespace Orvek {

// The library's one program-file and one bank-file format object; the host entry sets
// the program format's plug-in identifier while it builds the plug-in list.
CPresetFormatFXP& programFileFormat() noexcept;
CPresetFormatFXB& bankFileFormat() noexcept;

// Null-terminated: the program format, the bank format, null.
CFileFormat* const* presetFormats() noexcept;

} // namespace Orvek
