#pragma once

// Include after <gtest/gtest.h>: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zxtest {

// A connection to the test's X server. A virtual server resets itself whenever its last
// client goes, and refuses connections for that moment, so a test that comes right after
// another tries again for a while. Null without DISPLAY or after two seconds.
inline Display* openTestDisplay()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (std::chrono::steady_clock::now() >= end)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace zxtest
