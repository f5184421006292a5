#pragma once

#include "editor/display/Velmo_MiniDial.h"

#include "velmo/drawing/Color.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/views/Control.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmo {

// Where a page window's title bar puts its arrow: bit 0 at the title's left end instead of
// its right end; bit 1 flips the arrow, for title bars at the bottom of their window.
enum class TitleKind : int32_t { kTopRight = 0, kTopLeft = 1, kBottomRight = 2, kBottomLeft = 3 };

constexpr bool arrowAtLeft(TitleKind kind) noexcept
{
    return (static_cast<int32_t>(kind) & 1) != 0;
}

constexpr bool titleAtBottom(TitleKind kind) noexcept
{
    return (static_cast<int32_t>(kind) & 2) != 0;
}

// A page window of the display area: a title bar while closed that grows, over a short
// animation, into a frosted panel with contents while open. Windows of one page area
// share a page parameter: opening one sets it to the window's page number, which closes
// the others. A click on the title bar toggles the window; a second click while it
// animates reverses the animation from where it is.
//
// Page windows own their mini dials (addDial): the window gives them its frame, draws
// them with drawDials and hands them the mouse: the first dial under a mouse-down
// captures the moves and the release; a dial answering 3 (an on/off toggle) is not
// captured. A copy of a window gets copies of the dials, never the originals.
// The dials go in this base's destructor, after a subclass's members: a dial bound to a
// parameter the subclass owns is unbound in the subclass's destructor.
// Rectangles of the window and its dials are in its parent's coordinates (the display
// area's); draw runs with the context's offset at the parent's origin.
class Velmo_AttachedWindow : public CControl {
public:
    class CInfo : public Velmo_ObjectConstructorInfoBase {
    public:
        CView* create() override;

        const char* titleText = "";
        double titleFontSize = 8.0;
        TitleKind titleKind = TitleKind::kTopRight;
        CRect titleRect;
        Orvek::ParameterProperty* pageParameter = nullptr;
        int32_t pageNumber = 0;
    };

    // Animation time constant: each redraw closes elapsed / 120 ms of the distance.
    static constexpr float kStepMs = 120.0f;

    explicit Velmo_AttachedWindow(const CInfo& record);
    // The same settings and state, listening to the same page parameter, with copies of
    // the dials of its own.
    Velmo_AttachedWindow(const Velmo_AttachedWindow& other);
    ~Velmo_AttachedWindow() override;

    void draw(CDrawContext* context) override;
    // Forwards to the parent (the window is redrawn with its container).
    void setDirty(bool dirty = true) override;
    // Dial capture first, then the title click (answers 2: not captured).
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    // Open: the whole window; closed: the title bar only.
    bool hitTest(const CPoint& where, int32_t buttons) override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    virtual void setOpen(bool open);
    // The panel's contents; drawn while open or animating. Empty here.
    virtual void drawContents(CDrawContext* context);
    // Called by the display area's timer on the GUI thread after it read the display
    // feed: apply the values stored for the page (display parameters and the like).
    // Empty here.
    virtual void applyDisplayValues();

    // A change of the page parameter to another page closes the window.
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // Builds a dial from the record, whose rectangle is relative to the window's top-left
    // corner; the window owns it, is its parent and gives it its frame.
    Velmo_MiniDial* addDial(const Velmo_MiniDial::CInfo& record);
    void drawDials(CDrawContext* context);
    int dialCount() const noexcept { return static_cast<int>(dials_.size()); }
    Velmo_MiniDial* dialAt(int index) const noexcept;
    Velmo_MiniDial* capturedDial() const noexcept { return captured_; }

    void setWindowColor(const CColor& color);
    const CColor& getWindowColor() const noexcept { return windowColor_; }
    void setTitleFontSize(double size);
    double getTitleFontSize() const noexcept { return titleFontSize_; }

    bool isOpen() const noexcept { return open_; }
    // Whether the drawn rectangle still differs from where the window is going.
    bool isAnimating() const noexcept { return !(currentRect_ == targetRect()); }
    const CRect& getTitleRect() const noexcept { return titleRect_; }
    const CRect& getCurrentRect() const noexcept { return currentRect_; }
    const CRect& getArrowBox() const noexcept { return arrowBox_; }
    TitleKind getTitleKind() const noexcept { return titleKind_; }
    int32_t getPageNumber() const noexcept { return pageNumber_; }
    Orvek::ParameterProperty* getPageParameter() const noexcept { return pageParameter_; }
    // Stops listening to the old page parameter and listens to the new one.
    void setPageParameter(Orvek::ParameterProperty* parameter);
    const char* getTitle() const noexcept { return title_.c_str(); }

protected:
    // The title-bar click of the window itself.
    int32_t titleMouseDown(const CPoint& where, int32_t buttons);

private:
    CRect targetRect() const noexcept { return open_ ? size_ : titleRect_; }
    CRect titleBand() const noexcept;
    void computeArrowBox() noexcept;
    void step() noexcept;
    void drawArrow(CDrawContext* context);
    // The frosted panel, or the title bar while closed.
    void drawPanel(CDrawContext* context, bool animating);
    // Whether the clip lets all of the window be drawn.
    bool drawsWhole(CDrawContext* context) const noexcept;
    void giveDialsFrame(CFrame* frame);
    void releaseDials() noexcept;

    Orvek::ParameterProperty* pageParameter_;
    ParameterSubscription pageSubscription_;
    int32_t pageNumber_;
    double titleFontSize_;
    CColor windowColor_ = kColorWhite;
    TitleKind titleKind_;
    bool open_ = false;
    std::string title_;
    CRect titleRect_;
    CRect arrowBox_;
    CRect currentRect_;
    uint32_t lastStepTime_ = 0;
    // The record's unaligned top-left corner: dial records are relative to it.
    CPoint origin_;
    std::vector<Retained<Velmo_MiniDial>> dials_;
    // The settled panel as drawn last, blur and fill included.
    CMemoryBitmap backdrop_;
    CRect backdropRect_;
    bool backdropValid_ = false;
    // The settled window as drawn last, contents included.
    CMemoryBitmap rendered_;
    CRect renderedRect_;
    bool renderedValid_ = false;
    Velmo_MiniDial* captured_ = nullptr;
};

} // namespace Velmo
