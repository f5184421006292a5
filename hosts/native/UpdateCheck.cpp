#include "hosts/native/UpdateCheck.h"

namespace Orvek {

void startUpdateCheck(const char* /*productName*/, const char* /*productKey*/, int32_t /*versionNumber*/) noexcept
{
    // TODO(update notifier): run the downloader's check here once the notifier exists;
    // until then instance creation does not ask for updates.
}

} // namespace Orvek
