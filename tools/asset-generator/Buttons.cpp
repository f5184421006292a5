/*
 * Draws the small controls, with the states of the link button, switch and arrows stacked from top
 * to bottom in one image. Each state is drawn at its own top offset, and a clip box keeps soft
 * edges from reaching the neighbouring state. Shapes go down from back to front, each setting its
 * own fill. The state heights here fix where each state begins, so whatever cuts up the images
 * must use the same sizes.
 */
#include "tools/asset-generator/Buttons.h"

#include "tools/asset-generator/Palette.h"
#include "tools/asset-generator/Shapes.h"

namespace {

constexpr unsigned kLedSide = 14;
constexpr unsigned kLinkWidth = 84;
constexpr unsigned kLinkState = 60;
constexpr unsigned kDipWidth = 40;
constexpr unsigned kDipState = 16;
constexpr unsigned kArrowWidth = 12;
constexpr unsigned kArrowState = 18;

// Two interlocked rounded links, the icon of linked filters.
void chainIcon(VelmoCanvas& c, double cx, double cy, agg::rgba8 colour)
{
    // The fill is off, so the links stay hollow, and their outlines overlap by 2 pixels around cx.
    // The caller must set a fill again before drawing solid shapes or text.
    c.noFill();
    c.lineColor(colour);
    c.lineWidth(2.0);
    c.roundedRect(cx - 11, cy - 4, cx + 1, cy + 4, 4);
    c.roundedRect(cx - 1, cy - 4, cx + 11, cy + 4, 4);
    c.noLine();
}

void linkState(AssetImage& image, double top, bool on)
{
    VelmoCanvas& c = image.canvas();
    const double x1 = 9, y1 = top + 16, x2 = 75, y2 = top + 44;
    if (on) {
        // Six stacked layers build the glow: the outermost pixel ring gets one layer of alpha 10,
        // the ring next to the pill all six. It reaches 6 pixels out, to x 3 and 81, and so stays
        // inside the 84-pixel width.
        for (int i = 6; i >= 1; --i) {
            c.fillColor(250, 200, 60, 10);
            c.roundedRect(x1 - i, y1 - i, x2 + i, y2 + i, 14 + i);
        }
    }
    c.fillColor(0, 0, 0, 120);
    // The pill is 28 high, so radius 14 makes its ends full half circles; the face inset by 1 uses
    // 13 to stay concentric.
    c.roundedRect(x1 + 1, y1 + 2, x2 + 1, y2 + 2, 14);
    c.fillGradient(0, y1, 0, y2, palette::kRimLight, palette::kRimDark, 1.0);
    c.roundedRect(x1, y1, x2, y2, 14);
    const agg::rgba8 top1 = on ? agg::rgba8(92, 80, 48, 255) : palette::kFaceTop;
    const agg::rgba8 bottom1 = on ? agg::rgba8(48, 40, 22, 255) : palette::kFaceBottom;
    c.fillGradient(0, y1, 0, y2, top1, bottom1, 1.0);
    c.roundedRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 13);
    const agg::rgba8 ink = on ? palette::kAmber : palette::kPanelDim;
    chainIcon(c, 27, top + 30, ink);
    // chainIcon switched the fill off, so the ink is set again for the text.
    c.fillColor(ink);
    image.text(56, top + 30, "LINK", 10, true);
}

void arrowTriangle(VelmoCanvas& c, double cx, double cy, int direction, double s)
{
    // The path is cleared first, so no earlier outline is filled along with this triangle.
    c.resetPath();
    switch (direction) {
    case 0:
        // The tip lies 0.6 s from the centre and the base 0.5 s on the other side. With s = 3.2
        // the left arrow runs from cx - 1.92 to cx + 1.6 and is 6.4 high.
        c.moveTo(cx + s * 0.5, cy - s);
        c.lineTo(cx - s * 0.6, cy);
        c.lineTo(cx + s * 0.5, cy + s);
        break;
    case 1:
        c.moveTo(cx - s * 0.5, cy - s);
        c.lineTo(cx + s * 0.6, cy);
        c.lineTo(cx - s * 0.5, cy + s);
        break;
    // Any value other than 0 or 1 points down.
    default:
        c.moveTo(cx - s, cy - s * 0.5);
        c.lineTo(cx + s, cy - s * 0.5);
        c.lineTo(cx, cy + s * 0.6);
        break;
    }
    c.closePolygon();
    c.drawPath(VelmoCanvas::kFill);
}

} // namespace

std::unique_ptr<AssetImage> makeLed(const AssetFonts& fonts, bool lit)
{
    auto image = std::make_unique<AssetImage>(kLedSide, kLedSide, fonts);
    VelmoCanvas& c = image->canvas();
    const double m = kLedSide / 2.0;
    shapes::recessedDisc(c, m, m, 6.5, palette::kWell);
    if (lit) {
        c.fillColor(250, 200, 60, 70);
        // The glow radius stays below the recess radius of 6.5, so the glow does not spill over
        // the rim.
        c.ellipse(m, m, 6.2, 6.2);
        c.fillGradient(m - 3, m - 3, m + 3, m + 3, agg::rgba8(255, 236, 160, 255), agg::rgba8(214, 150, 20, 255),
                       1.0);
        c.ellipse(m, m, 4.2, 4.2);
        c.fillColor(255, 255, 255, 170);
        c.ellipse(m - 1.4, m - 1.6, 1.4, 1.1);
    } else {
        c.fillGradient(m - 3, m - 3, m + 3, m + 3, agg::rgba8(70, 62, 44, 255), agg::rgba8(30, 27, 20, 255), 1.0);
        c.ellipse(m, m, 4.2, 4.2);
        c.fillColor(255, 255, 255, 40);
        c.ellipse(m - 1.4, m - 1.6, 1.3, 1.0);
    }
    return image;
}

std::unique_ptr<AssetImage> makeLinkButton(const AssetFonts& fonts)
{
    auto image = std::make_unique<AssetImage>(kLinkWidth, kLinkState * 2, fonts);
    linkState(*image, 0, false);
    // Only the second state glows; its clip starts at the boundary, so nothing drawn for it can
    // touch the state above.
    image->canvas().clipBox(0, kLinkState, kLinkWidth, kLinkState * 2);
    linkState(*image, kLinkState, true);
    return image;
}

std::unique_ptr<AssetImage> makeDipSwitch(const AssetFonts& fonts)
{
    auto image = std::make_unique<AssetImage>(kDipWidth, kDipState * 2, fonts);
    VelmoCanvas& c = image->canvas();
    for (int state = 0; state < 2; ++state) {
        const double top = state * kDipState;
        c.clipBox(0, top, kDipWidth, top + kDipState);
        shapes::recessedBox(c, 0.5, top + 0.5, kDipWidth - 0.5, top + kDipState - 0.5, 3,
                            agg::rgba8(8, 9, 12, 255), agg::rgba8(24, 26, 33, 255));
        // The lever is 18 wide and keeps 3 pixels from either end: 3 to 21 in the first state, 19
        // to 37 in the second.
        const double lever = state == 0 ? 3.0 : kDipWidth - 21.0;
        c.fillColor(0, 0, 0, 110);
        c.roundedRect(lever + 1, top + 3, lever + 19, top + kDipState - 1, 2);
        c.fillGradient(0, top + 2, 0, top + kDipState - 3, palette::kRimLight, palette::kFaceBottom, 1.0);
        c.roundedRect(lever, top + 2, lever + 18, top + kDipState - 3, 2);
        // Grip ridges, and an amber mark while the lever is over to the right.
        c.fillColor(0, 0, 0, 90);
        for (int i = 0; i < 3; ++i) {
            c.rectangle(lever + 6 + i * 3, top + 5, lever + 7 + i * 3, top + kDipState - 6);
        }
        c.fillColor(state == 0 ? palette::kPanelDim : palette::kAmber);
        // The mark sits in the part of the slot the lever leaves free: x 30 in the first state, x
        // 7 in the second.
        const double mark = state == 0 ? kDipWidth - 10.0 : 7.0;
        c.ellipse(mark, top + kDipState / 2.0, 2.0, 2.0);
    }
    return image;
}

std::unique_ptr<AssetImage> makeArrow(const AssetFonts& fonts, int direction)
{
    auto image = std::make_unique<AssetImage>(kArrowWidth, kArrowState * 2, fonts);
    VelmoCanvas& c = image->canvas();
    for (int state = 0; state < 2; ++state) {
        const double top = state * kArrowState;
        const bool pressed = state == 1;
        c.clipBox(0, top, kArrowWidth, top + kArrowState);
        // Swapping the gradient's ends makes the pressed face look pushed in.
        c.fillGradient(0, top, 0, top + kArrowState, pressed ? palette::kFaceBottom : palette::kFaceTop,
                       pressed ? palette::kFaceTop : palette::kFaceBottom, 1.0);
        c.roundedRect(0.5, top + 0.5, kArrowWidth - 0.5, top + kArrowState - 0.5, 2.5);
        c.fillColor(pressed ? palette::kAmber : palette::kPanelText);
        // Pressing also drops the arrow by half a pixel: its centre is y 9 when normal and 18 + 9
        // + 0.5 = 27.5 when pressed.
        arrowTriangle(c, kArrowWidth / 2.0, top + kArrowState / 2.0 + (pressed ? 0.5 : 0.0), direction, 3.2);
    }
    return image;
}
