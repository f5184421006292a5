#include "velmo/drawing/Bitmap.h"

#include "canvas/VelmoCanvas.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/PNGStream.h"

#include <png.h>

#include <cmath>

namespace Velmo {

namespace {

void readFromStream(png_structp png, png_bytep data, png_size_t length)
{
    auto* stream = static_cast<IVelmoPNGStream*>(png_get_io_ptr(png));
    // A short read is an error of the image, never uninitialised bytes.
    if (!stream || !stream->read(data, length))
        png_error(png, "short read");
}

// Errors end decoding quietly at the jump point; a refused image is the caller's answer.
void failDecoding(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back into loadImage; nothing with a destructor lives
// between the jump point and the decoder.
bool loadImage(CBitmap& bitmap, png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    return bitmap.decodePNG(png, info);
}

} // namespace

CBitmap::CBitmap() : canvas_(std::make_unique<VelmoCanvas>())
{
    refreshRows();
}

CBitmap::CBitmap(const char* name, bool fromFile) : CBitmap()
{
    if (fromFile)
        loadFromFile(name);
    else
        loadFromResourceStore(name);
}

// Here, where the canvas's and context's classes are known.
CBitmap::~CBitmap() = default;

void CBitmap::refreshRows() noexcept
{
    if (loaded_ && pixels_.getPixels()) {
        rows_.attach(pixels_.bytes(), static_cast<unsigned>(pixels_.width()), static_cast<unsigned>(pixels_.height()),
                     pixels_.stride());
    } else {
        rows_.attach(nullptr, 0, 0, 0);
    }
    canvas_->attach(rows_);
    // The context's size follows the image, so its clip never reaches past the pixels.
    context_.reset();
    CDrawSurface surface;
    surface.canvas = canvas_.get();
    surface.pixels = &pixels_;
    surface.size = CRect(0.0, 0.0, width_, height_);
    context_ = makeRetained<CDrawContext>(surface, nullptr);
}

void CBitmap::unload() noexcept
{
    loaded_ = false;
    width_ = 0.0;
    height_ = 0.0;
    refreshRows();
}

void CBitmap::createOffscreen(int32_t width, int32_t height)
{
    unload();
    if (!pixels_.create(width, height))
        return;
    width_ = pixels_.width();
    height_ = pixels_.height();
    loaded_ = true;
    refreshRows();
}

bool CBitmap::loadFromFile(const char* path)
{
    unload();
    PNGFileStream stream;
    if (!stream.open(path))
        return false;
    return loadPNG(&stream);
}

bool CBitmap::loadFromWindowsResource(const ResourceDescription& description)
{
    unload();
    PNGResourceStream stream;
    if (!stream.open(description))
        return false;
    return loadPNG(&stream);
}

bool CBitmap::loadFromResourceStore(const char* name)
{
    unload();
    PNGNewResourceStream stream;
    if (!stream.open(name))
        return false;
    return loadPNG(&stream);
}

bool CBitmap::loadPNG(IVelmoPNGStream* stream)
{
    unload();
    if (!stream)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &failDecoding, &ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool decoded = false;
    if (info) {
        png_set_user_limits(png, kMaxDecodedSide, kMaxDecodedSide);
        png_set_read_fn(png, stream, &readFromStream);
        decoded = loadImage(*this, png, info);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!decoded) {
        // Never half an image: whatever rows were read go with the buffer.
        pixels_.freePixels();
        width_ = 0.0;
        height_ = 0.0;
        refreshRows();
        return false;
    }
    loaded_ = true;
    refreshRows();
    return true;
}

bool CBitmap::decodePNG(png_struct_def* png, png_info_def* info)
{
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxDecodedSide || height > kMaxDecodedSide)
        return false;
    if (!pixels_.create(static_cast<int32_t>(width), static_cast<int32_t>(height)))
        return false;

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    else
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (bitDepth == 16) {
        png_set_swap(png);
        png_set_strip_16(png);
    }
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(pixels_.stride()))
        return false;

    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_bytep row = pixels_.bytes() + static_cast<size_t>(y) * pixels_.stride();
            png_read_rows(png, &row, nullptr, 1);
        }
    }
    png_read_end(png, nullptr);
    width_ = width;
    height_ = height;
    premultiply();
    return true;
}

void CBitmap::premultiply() noexcept
{
    uint8_t* p = pixels_.bytes();
    const size_t count = static_cast<size_t>(pixels_.width()) * pixels_.height();
    for (size_t i = 0; i < count; ++i, p += 4) {
        const unsigned alpha = p[3];
        if (alpha == 0) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        // Shifting rather than dividing by 255: opaque white becomes 254.
        p[0] = static_cast<uint8_t>((p[0] * alpha) >> 8);
        p[1] = static_cast<uint8_t>((p[1] * alpha) >> 8);
        p[2] = static_cast<uint8_t>((p[2] * alpha) >> 8);
    }
}

void CBitmap::drawBlended(CDrawContext* context, const CRect& destination, const CPoint& offset, unsigned alpha,
                          bool snap)
{
    if (!context || !loaded_ || !context->getCanvas())
        return;
    VelmoCanvas& canvas = *context->getCanvas();
    const CRect saved = context->getSurfaceClip();
    CRect visible = context->getClipRect();
    visible.right -= 1.0;
    visible.bottom -= 1.0;
    if (visible.isEmpty())
        return;
    context->setClipRect(visible);
    const int32_t x1 = static_cast<int32_t>(offset.x);
    const int32_t y1 = static_cast<int32_t>(offset.y);
    const int32_t x2 = static_cast<int32_t>(offset.x + std::fabs(destination.right - destination.left) - 1.0);
    const int32_t y2 = static_cast<int32_t>(offset.y + std::fabs(destination.bottom - destination.top) - 1.0);
    double x = context->getOffset().x + destination.left;
    double y = context->getOffset().y + destination.top;
    if (snap)
        canvas.alignPoint(x, y);
    canvas.blendImage(rows_, x1, y1, x2, y2, x, y, alpha);
    // Back exactly as it was.
    context->restoreSurfaceClip(saved);
}

void CBitmap::draw(CDrawContext* context, const CRect& destination, const CPoint& offset)
{
    drawBlended(context, destination, offset, 255, false);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& destination, const CPoint& offset)
{
    drawBlended(context, destination, offset, 255, false);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& destination, const CPoint& offset,
                             unsigned char alpha)
{
    drawBlended(context, destination, offset, alpha, true);
}

void CBitmap::drawStretched(CDrawContext* context, const CRect& source, const CRect& destination)
{
    if (!context || !loaded_ || !context->getCanvas())
        return;
    const CPoint& o = context->getOffset();
    context->getCanvas()->transformImage(rows_, static_cast<int32_t>(source.left), static_cast<int32_t>(source.top),
                                         static_cast<int32_t>(source.right), static_cast<int32_t>(source.bottom),
                                         destination.left + o.x, destination.top + o.y, destination.right + o.x,
                                         destination.bottom + o.y);
}

void CBitmap::copyFrom(CDrawContext* source, const CRect& rect, const CPoint& destination)
{
    if (!source || !source->getCanvas() || !loaded_)
        return;
    const agg::rendering_buffer from = source->getCanvas()->attachedBuffer();
    canvas_->copyImage(from, static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                       static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom),
                       static_cast<int32_t>(destination.x), static_cast<int32_t>(destination.y));
}

} // namespace Velmo
