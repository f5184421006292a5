/*
 * Hands out shared format objects, built on first use as function-local statics, and a
 * null-terminated table that points at them.
 */
#include "orvek/PresetFormats.h"

namespace Orvek {

CPresetFormatFXP& programFileFormat() noexcept
{
    static CPresetFormatFXP format;
    return format;
}

CPresetFormatFXB& bankFileFormat() noexcept
{
    static CPresetFormatFXB format;
    return format;
}

CFileFormat* const* presetFormats() noexcept
{
    static CFileFormat* const formats[] = {&programFileFormat(), &bankFileFormat(), nullptr};
    return formats;
}

} // namespace Orvek
