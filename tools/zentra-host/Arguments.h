#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ZentraHost {

// The runner's limits on what it asks of a plug-in.
inline constexpr int32_t kDefaultBlock = 512;
inline constexpr int32_t kMaxBlock = 1 << 16;
inline constexpr double kDefaultRate = 44100.0;
inline constexpr double kMinRate = 1000.0;
inline constexpr double kMaxRate = 768000.0;

// The whole text as a number, or nothing (no trailing characters, no blanks).
std::optional<long long> parseInteger(const std::string& text);
// Finite numbers only.
std::optional<double> parseNumber(const std::string& text);

bool validRate(double rate) noexcept;

// The value of --block and --rate, or nothing with error set to what is allowed.
std::optional<int32_t> parseBlockOption(const std::string& value, std::string& error);
std::optional<double> parseRateOption(const std::string& value, std::string& error);

} // namespace ZentraHost
