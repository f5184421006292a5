#pragma once

#include <string>
#include <string_view>

namespace Dravo {

inline constexpr const char* kFallbackDownloadName = "ZentraXL-update";
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The file name for a download from the last element of its address path (query and
// fragment dropped), taken only when it is a plain name: not empty, at most 255 bytes, no
// "/", no "..", no control character and no leading "." (so never a hidden file or a
// folder). Anything else gives kFallbackDownloadName. The name is used as it stands,
// never as a format and never decoded.
std::string downloadFileName(std::string_view addressPath);

// Creates an empty new file in folder for name, never touching a file that exists: when
// "name" is taken, "base (2).ext", "base (3).ext", ... are tried. Answers the path, empty
// when no name could be had.
std::string reserveNewFile(const std::string& folder, const std::string& name);

} // namespace Dravo
