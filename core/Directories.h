#pragma once

namespace Core {

// Creates every folder along path: the text before each "/" (backslashes count as "/");
// text after the last "/" is taken for a file name and not created. Existing folders are
// left alone. Answers whether the deepest folder exists afterwards (true when the path
// names none).
bool createDirectories(const char* path);

} // namespace Core
