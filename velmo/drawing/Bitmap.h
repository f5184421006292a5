#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/views/BaseObject.h"

#include <agg_rendering_buffer.h>

#include <cstdint>
#include <memory>

class VelmoCanvas;
struct png_struct_def;
struct png_info_def;

namespace Velmo {

class CDrawContext;
class IVelmoPNGStream;
struct ResourceDescription;

// The toolkit's image: premultiplied 32-bit pixels, top row first, drawable into any
// context and drawable into (it carries its own canvas and context, so it also serves as
// an offscreen). Reference counted; views retain the bitmaps they show.
class CBitmap : public CBaseObject {
public:
    // Largest side a PNG may declare; larger images are refused.
    static constexpr uint32_t kMaxDecodedSide = 16384;

    CBitmap();
    // An image from the resource store entry `name`, or from the file `name`.
    CBitmap(const char* name, bool fromFile);
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // The part of the image from `offset` on, the destination's size, at the destination's
    // top-left corner, within the context's clip.
    virtual void draw(CDrawContext* context, const CRect& destination, const CPoint& offset = CPoint());
    virtual void drawTransparent(CDrawContext* context, const CRect& destination,
                                 const CPoint& offset = CPoint());
    virtual void drawAlphaBlend(CDrawContext* context, const CRect& destination, const CPoint& offset,
                                unsigned char alpha);
    // The source rectangle of the image scaled into the destination.
    virtual void drawStretched(CDrawContext* context, const CRect& source, const CRect& destination);
    virtual bool loadFromFile(const char* path);
    virtual void unload() noexcept;
    // Reads the image through libpng (called inside loadPNG's error guard). False when the
    // image is refused before any pixel is read.
    virtual bool decodePNG(png_struct_def* png, png_info_def* info);
    virtual bool loadFromWindowsResource(const ResourceDescription& description);
    virtual bool loadFromResourceStore(const char* name);
    // All or nothing: a stream that fails, a corrupt, truncated or oversized image leaves
    // the bitmap empty and not loaded.
    virtual bool loadPNG(IVelmoPNGStream* stream);

    // A cleared (transparent) image of that size; loaded.
    void createOffscreen(int32_t width, int32_t height);
    // Copies pixels of `rect` of the source context's canvas to `destination` here.
    void copyFrom(CDrawContext* source, const CRect& rect, const CPoint& destination);

    bool isLoaded() const noexcept { return loaded_; }
    double getWidth() const noexcept { return width_; }
    double getHeight() const noexcept { return height_; }
    // Rows of the loaded image (empty when not loaded).
    const agg::rendering_buffer& rows() const noexcept { return rows_; }
    // Draws into the image.
    CDrawContext* getDrawContext() const noexcept { return context_.get(); }
    VelmoCanvas* getCanvas() const noexcept { return canvas_.get(); }
    IOSBitmap* getPixelBuffer() noexcept { return &pixels_; }

private:
    void refreshRows() noexcept;
    void premultiply() noexcept;
    void drawBlended(CDrawContext* context, const CRect& destination, const CPoint& offset, unsigned alpha,
                     bool snap);

    bool loaded_ = false;
    double width_ = 0.0;
    double height_ = 0.0;
    CMemoryBitmap pixels_;
    agg::rendering_buffer rows_;
    std::unique_ptr<VelmoCanvas> canvas_;
    // Last, so it goes before the canvas and pixels it draws into.
    Retained<CDrawContext> context_;
};

} // namespace Velmo
