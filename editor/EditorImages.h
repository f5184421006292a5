#pragma once

#include <cstdint>

namespace Velmo {
class CBitmap;
}

// The eleven images every editor shares. The first live editor loads them from the main
// resource blob, the last one to go releases them, and the next editor loads them again.
// An image that is missing or does not decode stays null (the control is built without
// it) and is reported once per process on standard error. Any thread; the count and the
// images are guarded by one lock.
class EditorImages {
public:
    enum Image : int32_t {
        kBackground,
        kDial87,
        kDial54Small,
        kLedOn,
        kLedOff,
        kLinkButton,
        kHorizontalDip,
        kArrowDownBig,
        kArrowLeftBig,
        kArrowRightBig,
        kMixDial,
        kImageCount,
    };

    // Raises the live-editor count; the first one loads the images.
    static void acquire();
    // Lowers the count when it is above 0; at 0 every image is released and cleared.
    static void release() noexcept;

    // The shared image (not retained for the caller), null when it is not loaded.
    static Velmo::CBitmap* get(Image image) noexcept;
    static const char* entryName(Image image) noexcept;
    static int32_t liveCount() noexcept;
    // How many times the images were loaded since the process started.
    static int32_t loadCount() noexcept;
};
