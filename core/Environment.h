#pragma once

#include <string>

namespace Core {

// The variable's value; empty when it is not set.
std::string environmentValue(const char* name);

// $HOME + suffix; empty when HOME is not set.
std::string homePath(const char* suffix);

// $name when it is set to an absolute path, else $HOME + fallback ("/.config"); empty
// when neither is known.
std::string xdgFolder(const char* name, const char* homeFallback);

} // namespace Core
