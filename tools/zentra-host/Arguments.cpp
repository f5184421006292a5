/*
 * Turns option text into checked numbers. The parse functions accept only text that
 * std::from_chars consumes to its end, whatever the locale; the option functions add the runner's
 * range and a message.
 */
#include "tools/zentra-host/Arguments.h"

#include <charconv>
#include <cmath>

namespace ZentraHost {

std::optional<long long> parseInteger(const std::string& text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops at the "x", so ptr falls short of end; a value too large for the type sets ec.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(const std::string& text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan" as numbers, hence the isfinite test.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool validRate(double rate) noexcept
{
    return rate >= kMinRate && rate <= kMaxRate;
}

std::optional<int32_t> parseBlockOption(const std::string& value, std::string& error)
{
    const std::optional<long long> block = parseInteger(value);
    // The range is checked on the wide value, before the cast could cut it down.
    if (!block || *block < 1 || *block > kMaxBlock) {
        error = "--block must be a whole number from 1 to " + std::to_string(kMaxBlock);
        return std::nullopt;
    }
    return static_cast<int32_t>(*block);
}

std::optional<double> parseRateOption(const std::string& value, std::string& error)
{
    const std::optional<double> rate = parseNumber(value);
    if (!rate || !validRate(*rate)) {
        error = "--rate must be a sample rate from 1000 to 768000";
        return std::nullopt;
    }
    return rate;
}

} // namespace ZentraHost
