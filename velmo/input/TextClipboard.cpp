/*
 * Gives callers one clipboard object, created when first asked for.
 */
#include "velmo/input/TextClipboard.h"

namespace Velmo {

CMemoryClipboard& CMemoryClipboard::shared()
{
    static CMemoryClipboard clipboard;
    return clipboard;
}

} // namespace Velmo
