/*
 * Builds the record from its kind, a rectangle and the standard font, through one constructor.
 */
#include "velmo/TextDisplayInfo.h"

#include "velmo/Font.h"

namespace Velmo {

CTextDisplayInfo::CTextDisplayInfo() : CTextDisplayInfo(CRect()) {}

CTextDisplayInfo::CTextDisplayInfo(const CRect& rect)
    : Velmo_ObjectConstructorInfoBase(kKind, rect), font(standardFont())
{
}

} // namespace Velmo
