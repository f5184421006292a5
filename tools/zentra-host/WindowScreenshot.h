#pragma once

#include <X11/Xlib.h>

#include <string>

namespace ZentraHost {

// Reads back what the window shows on the server (its children included; only the part on
// the screen) and writes it to an 8-bit RGB PNG. False with error set when the window cannot be read or the file not
// written; an older file is replaced only by a complete one.
bool writeWindowScreenshot(Display* display, Window window, const std::string& path, std::string& error);

} // namespace ZentraHost
