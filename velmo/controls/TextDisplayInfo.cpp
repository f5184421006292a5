/*
 * Builds text records that start with the standard font; the default constructor passes on a
 * default-constructed rectangle.
 */
#include "velmo/controls/TextDisplayInfo.h"

#include "velmo/drawing/FontDesc.h"

namespace Velmo {

CTextDisplayInfo::CTextDisplayInfo() : CTextDisplayInfo(CRect()) {}

CTextDisplayInfo::CTextDisplayInfo(const CRect& rect)
    : Velmo_ObjectConstructorInfoBase(kKind, rect), font(standardFont())
{
}

} // namespace Velmo
