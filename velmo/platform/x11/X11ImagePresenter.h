#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

namespace Velmo {

class X11Connection;

// A rectangle of pixels in memory, rows `stride` bytes apart; a negative stride walks
// upwards from the start (a bottom-up buffer given by its top row).
struct PixelView {
    const uint8_t* topRow = nullptr;
    int32_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Puts parts of a 32-bit blue-green-red-alpha buffer into a window: through a shared
// memory image where the server offers MIT-SHM for this connection, through XPutImage
// otherwise. Only a TrueColor visual with 8-bit red, green and blue in 32-bit pixels (the
// depth-24 and depth-32 visuals every X server offers) is supported.
class X11ImagePresenter {
public:
    // allowSharedMemory false always takes XPutImage (for comparison and benchmarks).
    X11ImagePresenter(X11Connection& connection, Window window, Visual* visual, int depth, int width, int height,
                      bool allowSharedMemory = true);
    ~X11ImagePresenter();
    X11ImagePresenter(const X11ImagePresenter&) = delete;
    X11ImagePresenter& operator=(const X11ImagePresenter&) = delete;

    // Whether the visual is one this presenter can fill.
    bool isSupported() const noexcept { return supported_; }
    bool usesSharedMemory() const noexcept { return shmImage_ != nullptr; }

    // Copies the part (x, y, width, height) of pixels, clipped to both the pixels and the
    // presenter's size, to the same place in the window.
    void show(const PixelView& pixels, int x, int y, int width, int height);

private:
    bool attachSharedMemory(Visual* visual, int depth);
    void detachSharedMemory() noexcept;
    // The shared image may be rewritten only once the server has read it.
    void waitForServer();

    X11Connection& connection_;
    Window window_;
    GC gc_ = nullptr;
    int width_;
    int height_;
    bool supported_ = false;
    XShmSegmentInfo shmInfo_{};
    XImage* shmImage_ = nullptr;
    bool shmPending_ = false;
    XImage* plainImage_ = nullptr;
    std::vector<uint8_t> plainPixels_;
};

} // namespace Velmo
