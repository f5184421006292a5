#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Velmo {

// What a drop onto the editor carries, read from the bytes another program sent (outside
// input: every length is checked and nothing unsafe is handed on).

// The longest path and the most bytes of dropped data taken at all.
constexpr std::size_t kMaxDroppedPathBytes = 4096;
constexpr std::size_t kMaxDropDataBytes = std::size_t{1} << 20;

// The local files of a text/uri-list: one URI a line (CR LF or LF), "#" lines are
// comments; only "file:" URIs with no host or "localhost" count. Their paths are
// percent-decoded and kept only when absolute, free of control characters and not longer
// than kMaxDroppedPathBytes; every other line is left out.
std::vector<std::string> filesFromUriList(std::string_view uriList);

// One file URI's path, or empty when the URI is not one the list would keep.
std::string pathFromFileUri(std::string_view uri);

// Dropped UTF-8 text, cut at kMaxDropDataBytes; empty stays empty.
std::string textFromDrop(std::string_view bytes);

} // namespace Velmo
