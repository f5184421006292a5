#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/Geometry.h"
#include "velmo/views/BaseObject.h"

#include <cstdint>

class VelmoCanvas;

namespace Velmo {

class CMemoryBitmap;

class CFrame;
class CFontDesc;
class IOSBitmap;

// Last argument of the shape operations.
enum CDrawStyle : int32_t {
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

// Alignment of the string operations.
enum CHoriTxtAlign : int32_t {
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2,
};

// Blend modes of setBlendMode: 4 adds, everything else blends normally.
inline constexpr int32_t kBlendNormal = 0;
inline constexpr int32_t kBlendAdditive = 4;

// What a context draws on when it borrows: the frame's canvas (attached to its back
// buffer), the buffer itself, the frame's view size and its window's position.
struct CDrawSurface {
    VelmoCanvas* canvas = nullptr;
    IOSBitmap* pixels = nullptr;
    CRect size;
    CPoint platformOrigin;
};

// The drawing state of the toolkit over one canvas. Every coordinate a drawing operation
// receives gets the offset added (containers move it while their children draw). The
// canvas keeps its own colours: shape styles change them and they stay so until
// setFrameColor or setFillColor is called again. GUI thread only.
class CDrawContext : public CBaseObject {
public:
    // Without a frame the context makes and owns a 1000 × 1000 buffer and canvas. With a
    // frame it borrows the frame's canvas, back buffer, view size and position.
    explicit CDrawContext(CFrame* frame, IOSBitmap* target = nullptr, void* window = nullptr);
    // Borrows the given surface; a surface without canvas makes its own of the given size.
    CDrawContext(const CDrawSurface& surface, CFrame* frame, IOSBitmap* target = nullptr,
                 void* window = nullptr);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // --- State ---------------------------------------------------------------------------
    void setFrameColor(const CColor& color);
    CColor getFrameColor() const noexcept { return frameColor_; }
    void setFillColor(const CColor& color);
    CColor getFillColor() const noexcept { return fillColor_; }
    void setFontColor(const CColor& color) noexcept { fontColor_ = color; }
    CColor getFontColor() const noexcept { return fontColor_; }
    void setLineWidth(double width);
    double getLineWidth() const noexcept { return lineWidth_; }
    void setBlendMode(int32_t mode);
    int32_t getBlendMode() const noexcept { return blendMode_; }

    // Selects the font on the canvas. A size of 0 takes the description's own size; any
    // other size is used for this context only and never written into the description.
    // The style is written into the description; getFontSize answers the size used.
    void setFont(CFontDesc* font, double size = 0.0, int32_t style = 0);
    CFontDesc* getFont() const noexcept { return font_; }
    double getFontSize() const noexcept { return fontSize_; }

    // The clip in view coordinates (offset not added).
    void setClipRect(const CRect& clip);
    void resetClipRect();
    void getClipRect(CRect& clip) const noexcept;
    CRect getClipRect() const noexcept;
    // The clip as the canvas has it (offset added), to put back later exactly as it was.
    const CRect& getSurfaceClip() const noexcept { return clipRect_; }
    void restoreSurfaceClip(const CRect& surfaceClip) { setCanvasClip(surfaceClip); }

    void setOffset(const CPoint& offset) noexcept { offset_ = offset; }
    const CPoint& getOffset() const noexcept { return offset_; }
    const CPoint& getPenPosition() const noexcept { return penPosition_; }
    const CPoint& getPlatformOrigin() const noexcept { return platformOrigin_; }
    const CRect& getSizeRect() const noexcept { return sizeRect_; }

    // Gives up what the context owns and draws on `canvas` from now on (none: every
    // drawing operation does nothing).
    void setCanvas(VelmoCanvas* canvas);
    VelmoCanvas* getCanvas() const noexcept { return canvas_; }
    IOSBitmap* getPixelBuffer() const noexcept { return pixels_; }
    CFrame* getFrame() const noexcept { return frame_; }
    void* getWindow() const noexcept { return window_; }

    // Fills the whole surface with transparent black.
    void clear();
    // Copies the pixel buffer to the target (the construction target when null) at (0, 0).
    void blitTo(IOSBitmap* target = nullptr);

    // --- Lines and shapes ------------------------------------------------------------------
    void moveTo(const CPoint& point) noexcept;
    void lineTo(const CPoint& point);
    void drawLine(const CPoint& a, const CPoint& b);
    void drawRectangle(const CRect& rect, int32_t style = kDrawStroked);
    void drawRoundRect(const CRect& rect, float radius, int32_t style = kDrawStroked);
    void drawRoundRectCorners(const CRect& rect, float r1, float r2, float r3, float r4,
                              int32_t style = kDrawStroked);
    void drawEllipse(const CRect& rect, int32_t style = kDrawStroked);
    // Degrees; 0 points right, angles grow downwards on screen.
    void drawArc(const CRect& rect, float startDegrees, float sweepDegrees, int32_t style = kDrawStroked);
    void drawPolygon(const CPoint* points, int32_t count, int32_t style = kDrawStroked, bool close = false,
                     bool align = false);
    void blurRect(const CRect& rect, int32_t radiusX, int32_t radiusY);
    // Copies the pixels under the rectangle (whole pixels it covers, on the surface) into
    // `into`, top row first; false when nothing is under it.
    bool copyPixels(const CRect& rect, CMemoryBitmap& into) const;
    // Puts pixels that copyPixels took for the same rectangle back, inside the clip.
    void pastePixels(const CMemoryBitmap& from, const CRect& rect);

    // --- Text ------------------------------------------------------------------------------
    float getStringWidth(const char* text);
    // One line centred vertically in the rectangle, clipped to it (its bottom row left
    // out) and to the current clip, which is restored exactly afterwards.
    void drawString(const char* text, const CRect& rect, bool useFontColor = true,
                    int32_t align = kCenterText);
    // Lines split at "\n", one font height apart, centred as a block when they all fit;
    // lines beyond the rectangle's height are left out.
    void drawMultiLineString(const char* text, const CRect& rect, bool useFontColor = true,
                             int32_t align = kCenterText);

private:
    void makeOwnSurface(int32_t width, int32_t height);
    void pushStateToCanvas();
    void applyShapeStyle(int32_t style);
    void setCanvasClip(const CRect& surfaceClip);
    void drawStringLine(const char* text, const CRect& rect, bool useFontColor, int32_t align);
    CRect withOffset(const CRect& rect) const noexcept;
    // The whole pixels a surface rectangle covers, bounded by the surface.
    struct PixelSpan {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const noexcept { return right <= left || bottom <= top; }
    };
    PixelSpan spanOf(const CRect& surfaceRect) const noexcept;

    CPoint platformOrigin_;
    CPoint offset_;
    IOSBitmap* target_ = nullptr;
    void* window_ = nullptr;
    CFrame* frame_ = nullptr;
    CFontDesc* font_ = nullptr;
    CColor fontColor_ = kColorWhite;
    CPoint penPosition_;
    double lineWidth_ = 1.0;
    CColor frameColor_ = kColorWhite;
    CColor fillColor_ = kColorBlack;
    int32_t blendMode_ = kBlendNormal;
    CRect clipRect_;
    bool ownsSurface_ = false;
    VelmoCanvas* canvas_ = nullptr;
    IOSBitmap* pixels_ = nullptr;
    double fontSize_ = 0.0;
    CRect sizeRect_;
};

} // namespace Velmo

#include "velmo/drawing/ColorRoutines.h"
#include "velmo/drawing/PanelShapes.h"
