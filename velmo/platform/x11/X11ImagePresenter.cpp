/*
 * Copies changed parts of a pixel buffer into an image of the window's size and asks the server to
 * draw them from there. The constructor checks the visual first, then tries shared memory and
 * falls back to an ordinary image, so at most one of shmImage_ and plainImage_ is set. For each
 * call, show clips the rectangle, copies its rows and sends the request. With shared memory,
 * shmPending_ makes the next call wait until the server has read the previous part.
 */
#include "velmo/platform/x11/X11ImagePresenter.h"

#include "velmo/platform/x11/X11Connection.h"
#include "velmo/platform/x11/X11ErrorTrap.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

namespace Velmo {

namespace {

// Pixels are copied byte for byte with no conversion, so masks, pixel size and byte order must all
// match blue-green-red-alpha in memory. A depth of 24 alone does not prove 32-bit pixels, hence
// the look at the pixmap formats.
bool isPlainTrueColor(Display* display, Visual* visual, int depth)
{
    if (!visual || (depth != 24 && depth != 32) || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00
        || visual->blue_mask != 0xff)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool fits = false;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth)
            fits = formats[i].bits_per_pixel == 32;
    }
    if (formats)
        XFree(formats);
    return fits && ImageByteOrder(display) == LSBFirst;
}

void copyRows(const PixelView& from, int x, int y, int width, int height, uint8_t* to, int toStride)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // The offset is computed as signed, so a negative stride works: with a stride of -400, row
        // 2 starts 800 bytes before topRow.
        const uint8_t* source = from.topRow + static_cast<std::ptrdiff_t>(y + row) * from.stride + x * 4;
        std::memcpy(to + static_cast<std::ptrdiff_t>(y + row) * toStride + x * 4, source, rowBytes);
    }
}

} // namespace

X11ImagePresenter::X11ImagePresenter(X11Connection& connection, Window window, Visual* visual, int depth,
                                     int width, int height, bool allowSharedMemory)
    : connection_(connection), window_(window), width_(std::max(width, 1)), height_(std::max(height, 1))
{
    if (connection_.isLost())
        return;
    Display* display = connection_.display();
    supported_ = isPlainTrueColor(display, visual, depth);
    if (!supported_)
        return;
    gc_ = XCreateGC(display, window_, 0, nullptr);
    if (allowSharedMemory && attachSharedMemory(visual, depth))
        return;
    // The image keeps a pointer into this vector, so the vector must not be resized while
    // plainImage_ exists.
    plainPixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    plainImage_ = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(plainPixels_.data()), static_cast<unsigned>(width_),
                               static_cast<unsigned>(height_), 32, width_ * 4);
    supported_ = plainImage_ != nullptr;
}

X11ImagePresenter::~X11ImagePresenter()
{
    if (connection_.isLost()) {
        // The server is gone: only our own memory is left to free.
        if (shmImage_) {
            shmdt(shmInfo_.shmaddr);
            XFree(shmImage_);
        }
    } else {
        X11ErrorTrap trap(connection_);
        detachSharedMemory();
        if (gc_)
            XFreeGC(connection_.display(), gc_);
    }
    if (plainImage_) {
        // The pixels belong to plainPixels_.
        plainImage_->data = nullptr;
        XDestroyImage(plainImage_);
    }
}

bool X11ImagePresenter::attachSharedMemory(Visual* visual, int depth)
{
    Display* display = connection_.display();
    if (!XShmQueryExtension(display))
        return false;
    XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shmInfo_,
                                    static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (!image)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    shmInfo_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmInfo_.shmid < 0) {
        // XFree releases just the image structure; the pixels are in the segment, which is handled
        // separately.
        XFree(image);
        return false;
    }
    shmInfo_.shmaddr = static_cast<char*>(shmat(shmInfo_.shmid, nullptr, 0));
    if (shmInfo_.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
        XFree(image);
        return false;
    }
    image->data = shmInfo_.shmaddr;
    shmInfo_.readOnly = False;
    bool attached = false;
    {
        // A server on another machine refuses the segment; that is only known after a sync.
        X11ErrorTrap trap(connection_);
        // Cleared so that an error from an earlier request is not taken for a refusal of this
        // attach.
        connection_.clearLastError();
        attached = XShmAttach(display, &shmInfo_) != 0;
        connection_.sync();
        attached = attached && connection_.lastErrorCode() == 0;
    }
    // Marked for removal now, the segment goes with the last detach, even after a crash.
    shmctl(shmInfo_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(shmInfo_.shmaddr);
        XFree(image);
        return false;
    }
    std::memset(shmInfo_.shmaddr, 0, bytes);
    // Set only once everything has succeeded; show, detachSharedMemory and usesSharedMemory take a
    // non-null pointer to mean an attached segment.
    shmImage_ = image;
    return true;
}

void X11ImagePresenter::detachSharedMemory() noexcept
{
    if (!shmImage_)
        return;
    XShmDetach(connection_.display(), &shmInfo_);
    // Lets the server finish with the segment before our own mapping goes.
    connection_.sync();
    shmdt(shmInfo_.shmaddr);
    XFree(shmImage_);
    shmImage_ = nullptr;
}

void X11ImagePresenter::waitForServer()
{
    // The sync returns only after the server has handled the last XShmPutImage; without it, new
    // pixels could overwrite a part still being read. The first call after that finds nothing
    // pending and costs no round trip.
    if (shmPending_) {
        connection_.sync();
        shmPending_ = false;
    }
}

void X11ImagePresenter::show(const PixelView& pixels, int x, int y, int width, int height)
{
    if (!supported_ || connection_.isLost() || !pixels.topRow)
        return;
    // The far edges are computed before x and y are clamped, so a negative start shortens the
    // part: x = -5 with width 20 gives right = 15, then x = 0 and width = 15.
    const int right = std::min({x + width, pixels.width, width_});
    const int bottom = std::min({y + height, pixels.height, height_});
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right <= x || bottom <= y)
        return;
    width = right - x;
    height = bottom - y;
    Display* display = connection_.display();
    if (shmImage_) {
        waitForServer();
        copyRows(pixels, x, y, width, height, reinterpret_cast<uint8_t*>(shmImage_->data), shmImage_->bytes_per_line);
        // The last argument asks for no completion event; waitForServer uses a sync instead.
        XShmPutImage(display, window_, gc_, shmImage_, x, y, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), False);
        shmPending_ = true;
        return;
    }
    // XPutImage takes the pixels into the request itself, so this buffer can be rewritten on the
    // next call without waiting.
    copyRows(pixels, x, y, width, height, plainPixels_.data(), width_ * 4);
    XPutImage(display, window_, gc_, plainImage_, x, y, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
}

} // namespace Velmo
