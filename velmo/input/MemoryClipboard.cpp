/*
 * Holds the process-wide clipboard, built on the first call of shared().
 */
#include "velmo/input/MemoryClipboard.h"

namespace Velmo {

CMemoryClipboard& CMemoryClipboard::shared()
{
    static CMemoryClipboard clipboard;
    return clipboard;
}

} // namespace Velmo
