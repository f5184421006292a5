#pragma once

#include <cstdlib>
#include <string>

namespace factorytest {

// ZX_LEVEL_REPORT=1 makes the render tests print what they measure, for tuning presets.
inline bool tuningReportWanted()
{
    const char* report = std::getenv("ZX_LEVEL_REPORT");
    return report && std::string(report) == "1";
}

} // namespace factorytest
