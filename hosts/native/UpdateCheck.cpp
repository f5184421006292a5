#include "hosts/native/UpdateCheck.h"

namespace Orvek {

void startUpdateCheck(const char* /*productName*/, const char* /*productKey*/, int32_t /*versionNumber*/) noexcept
{
    // Deliberately empty: the editor's update session asks for updates once its window is
    // open (it needs a window to offer one in), so creating an instance opens no socket.
}

} // namespace Orvek
