#pragma once

#include <cstdint>

namespace Orvek {

// Starts the update notifier's check for a product; instance creation goes on whatever
// it does.
void startUpdateCheck(const char* productName, const char* productKey, int32_t versionNumber) noexcept;

} // namespace Orvek
