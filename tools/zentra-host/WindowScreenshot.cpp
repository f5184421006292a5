/*
 * Copies a window's visible pixels from the X server and stores them as a PNG file. The window is
 * checked and clipped to the screen before its image is requested, then each pixel is split by the
 * image's colour masks into packed RGB bytes. The PNG is built in memory and reaches
 * writeFileBytes only once encoding has succeeded.
 */
#include "tools/zentra-host/WindowScreenshot.h"

#include "tools/zentra-host/FxpFile.h"

#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZentraHost {

namespace {

// XDestroyImage frees the pixel data along with the structure. It is a macro, so it needs this
// wrapper to serve as a deleter.
struct ImageDeleter {
    void operator()(XImage* image) const noexcept { XDestroyImage(image); }
};

// One colour channel of a pixel by its mask, scaled to 8 bits.
uint8_t channel(unsigned long pixel, unsigned long mask) noexcept
{
    // Without this return an empty mask would keep the loop below from ever finding a set bit.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long maximum = mask >> shift;
    // With mask 0xF800 the shift is 11 and the maximum 31, so a pixel of 0x8000 gives 16 * 255 /
    // 31 = 131. The mask's bits must be adjacent for this scaling to hold.
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

// Called by libpng with each piece of output; the io pointer is the vector that encodeRgb
// registered.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

bool encodeRgb(const std::vector<uint8_t>& rgb, unsigned width, unsigned height, std::vector<uint8_t>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so a
    // failure in any call below ends in this cleanup. After such a failure out may hold part of a
    // PNG.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, &appendPngBytes, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writeWindowScreenshot(Display* display, Window window, const std::string& path, std::string& error)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0 || attributes.height <= 0) {
        error = "the editor's window cannot be read";
        return false;
    }
    // XGetImage raises an X error for a window that is not viewable, so this has to be ruled out
    // first.
    if (attributes.map_state != IsViewable) {
        error = "the editor's window is not on the screen";
        return false;
    }
    // The server reads only what lies on the screen: a window larger than it is cut.
    int left = 0;
    int top = 0;
    Window child = None;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child);
    const int screenWidth = WidthOfScreen(attributes.screen);
    const int screenHeight = HeightOfScreen(attributes.screen);
    // A window 800 wide whose left edge is at 1200 on a 1920 screen keeps min(800, 720) = 720
    // columns.
    const int visibleWidth = std::min(attributes.width, screenWidth - left);
    const int visibleHeight = std::min(attributes.height, screenHeight - top);
    // Clipping works just for the right and bottom edges, because the image is read from the
    // window's own origin; a window that starts left of or above the screen is refused.
    if (left < 0 || top < 0 || visibleWidth <= 0 || visibleHeight <= 0) {
        error = "the editor's window is not on the screen";
        return false;
    }
    const auto width = static_cast<unsigned>(visibleWidth);
    const auto height = static_cast<unsigned>(visibleHeight);
    std::unique_ptr<XImage, ImageDeleter> image(XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap));
    if (!image) {
        error = "the X server gave no image of the editor's window";
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    std::size_t at = 0;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), static_cast<int>(x), static_cast<int>(y));
            rgb[at++] = channel(pixel, image->red_mask);
            rgb[at++] = channel(pixel, image->green_mask);
            rgb[at++] = channel(pixel, image->blue_mask);
        }
    }
    std::vector<uint8_t> png;
    if (!encodeRgb(rgb, width, height, png)) {
        error = "cannot encode the screenshot";
        return false;
    }
    return writeFileBytes(path, png, error);
}

} // namespace ZentraHost
