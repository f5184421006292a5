/*
 * Paints the fixed panel image from back to front: base and texture, header, display, the two
 * plates, then what belongs to each control. Later steps blend over earlier ones, so the order in
 * makeBackground matters. The helpers share one canvas and its current fill and line state, so
 * each sets its colour just before it draws. The places are constants in panel pixels.
 */
#include "tools/asset-generator/Background.h"

#include "tools/asset-generator/Palette.h"
#include "tools/asset-generator/Shapes.h"

#include <cstdint>

namespace {

constexpr unsigned kWidth = 534;
constexpr unsigned kHeight = 488;

// Where the editor places its controls (top-left corners, sizes).
struct KnobPlace {
    double x, y, side;
    const char* caption;
};
constexpr KnobPlace kInput{15, 221, 87, "INPUT"};
constexpr KnobPlace kOutput{426, 221, 87, "OUTPUT"};
constexpr KnobPlace kLowCut{15, 336, 87, "CUTOFF"};
constexpr KnobPlace kLowRes{123, 336, 87, "RESONANCE"};
constexpr KnobPlace kHighRes{318, 336, 87, "RESONANCE"};
constexpr KnobPlace kHighCut{426, 336, 87, "CUTOFF"};
// The LED side is a double, so halving it keeps fractions in the centre calculations.
constexpr double kLowSlopeX = 149, kHighSlopeX = 344, kSlopeY = 233, kSlopeStep = 15, kLedSide = 14;
constexpr double kDisplayX1 = 19, kDisplayY1 = 53, kDisplayX2 = 515, kDisplayY2 = 209;

// A fine vertical brushing, fixed by a small generator so every build gives the same bytes.
void brushedTexture(AssetImage& image)
{
    // The seed is a fixed constant and its unsigned arithmetic wraps at 32 bits, so the sequence
    // repeats exactly on each run.
    uint32_t seed = 0x2545F491u;
    for (unsigned x = 0; x < image.width(); ++x) {
        seed = seed * 1664525u + 1013904223u;
        // One shade from -3 to 3 serves a whole column, which makes the streaks vertical. A top
        // byte of 200 gives 200 % 7 - 3 = 1.
        const int shade = static_cast<int>((seed >> 24) % 7) - 3;
        for (unsigned y = 0; y < image.height(); ++y) {
            uint8_t* p = image.row(y) + x * 4;
            // Only the three colour channels move. The panel is already opaque here, so clamping
            // to 255 also keeps them within their alpha.
            for (int ch = 0; ch < 3; ++ch) {
                const int v = p[ch] + shade;
                p[ch] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
            }
        }
    }
}

void panelBase(AssetImage& image)
{
    VelmoCanvas& c = image.canvas();
    c.fillGradient(0, 0, 0, kHeight, agg::rgba8(52, 55, 68, 255), agg::rgba8(26, 27, 35, 255), 1.0);
    c.rectangle(0, 0, kWidth, kHeight);
    // The texture edits whatever pixels exist, so it runs after the base gradient and before the
    // header strip, which stays smooth.
    brushedTexture(image);
    // A header strip and the frame's own bevel.
    c.fillGradient(0, 0, 0, 44, agg::rgba8(64, 68, 84, 255), agg::rgba8(44, 46, 58, 255), 1.0);
    c.rectangle(0, 0, kWidth, 44);
    // One-pixel translucent lines: light above dark under the header, light on the panel's top row
    // and dark on its bottom row.
    c.fillColor(255, 255, 255, 30);
    c.rectangle(0, 44, kWidth, 45);
    c.fillColor(0, 0, 0, 120);
    c.rectangle(0, 45, kWidth, 46);
    c.fillColor(255, 255, 255, 40);
    c.rectangle(0, 0, kWidth, 1);
    c.fillColor(0, 0, 0, 160);
    c.rectangle(0, kHeight - 1, kWidth, kHeight);
}

void raisedPlate(VelmoCanvas& c, double x1, double y1, double x2, double y2)
{
    // Three layers: a shadow shifted right and down, a translucent rim, and an opaque face inset
    // by 1 with radius 7, which leaves the rim showing as a one-pixel edge.
    c.fillColor(0, 0, 0, 70);
    c.roundedRect(x1 + 1, y1 + 2, x2 + 1, y2 + 2, 8);
    c.fillGradient(0, y1, 0, y2, agg::rgba8(255, 255, 255, 34), agg::rgba8(0, 0, 0, 50), 1.0);
    c.roundedRect(x1, y1, x2, y2, 8);
    c.fillGradient(0, y1, 0, y2, agg::rgba8(60, 64, 80, 255), agg::rgba8(36, 38, 48, 255), 1.0);
    c.roundedRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7);
}

void displayScreen(AssetImage& image)
{
    VelmoCanvas& c = image.canvas();
    // The recess is 3 pixels larger than the display on each side, from (16, 50) to (518, 212), so
    // its edge lies outside the display area.
    shapes::recessedBox(c, kDisplayX1 - 3, kDisplayY1 - 3, kDisplayX2 + 3, kDisplayY2 + 3, 6,
                        agg::rgba8(9, 10, 14, 255), agg::rgba8(16, 17, 24, 255));
    // A faint glass sheen along the top of the screen.
    c.fillGradient(0, kDisplayY1, 0, kDisplayY1 + 40, agg::rgba8(161, 163, 193, 14), agg::rgba8(161, 163, 193, 0),
                   1.0);
    c.roundedRect(kDisplayX1, kDisplayY1, kDisplayX2, kDisplayY1 + 40, 4);
}

void knobCaption(AssetImage& image, const KnobPlace& knob)
{
    VelmoCanvas& c = image.canvas();
    // The shadow goes on the panel, ready for a knob to be drawn on top. For the input knob the
    // centre is (58.5, 264.5), so the shadow sits at (59.5, 266.5) with radius 41.5. It leaves a
    // black fill behind, so the caption colour is set after it.
    shapes::softShadow(c, knob.x + knob.side / 2 + 1, knob.y + knob.side / 2 + 2, knob.side / 2 - 2, 5, 60);
    c.fillColor(palette::kPanelText);
    image.text(knob.x + knob.side / 2, knob.y + knob.side + 7, knob.caption, 9, true);
}

// Tick marks around a knob at its minimum, centre and maximum.
void knobScale(VelmoCanvas& c, const KnobPlace& knob)
{
    const double cx = knob.x + knob.side / 2, cy = knob.y + knob.side / 2, r = knob.side / 2;
    c.lineColor(palette::kPanelDim);
    c.lineWidth(1.2);
    // 2.356 radians is about 135 degrees, so the outer ticks mark the ends of the knobs'
    // 270-degree sweep and 0 is straight up. Each tick is 3 pixels long and straddles the knob's
    // edge.
    for (double a : {-2.356, 0.0, 2.356}) {
        double x1, y1, x2, y2;
        shapes::polar(cx, cy, r - 1.5, a, x1, y1);
        shapes::polar(cx, cy, r + 1.5, a, x2, y2);
        c.line(x1, y1, x2, y2);
    }
    c.noLine();
}

// The selector draws only its lit LED: the unlit ones are part of the panel.
void unlitLed(VelmoCanvas& c, double cx, double cy)
{
    // The radii and colours match the unlit branch of makeLed; change both together to keep them
    // alike.
    shapes::recessedDisc(c, cx, cy, 6.5, palette::kWell);
    c.fillGradient(cx - 3, cy - 3, cx + 3, cy + 3, agg::rgba8(70, 62, 44, 255), agg::rgba8(30, 27, 20, 255), 1.0);
    c.ellipse(cx, cy, 4.2, 4.2);
    c.fillColor(255, 255, 255, 40);
    c.ellipse(cx - 1.4, cy - 1.6, 1.3, 1.0);
}

void slopeScale(AssetImage& image, double x)
{
    VelmoCanvas& c = image.canvas();
    static const char* const kLabels[] = {"12", "24", "48", "96"};
    c.fillColor(palette::kPanelText);
    image.text(x + 15, kSlopeY - 10, "SLOPE", 9, true);
    for (int k = 0; k < 4; ++k) {
        // Row centres are 15 pixels apart: 240, 255, 270 and 285.
        const double y = kSlopeY + k * kSlopeStep + kLedSide / 2;
        unlitLed(c, x + kLedSide / 2, y);
        // unlitLed changes the fill, so the label colour is set again for each row.
        c.fillColor(palette::kPanelText);
        image.text(x + kLedSide + 2, y, kLabels[k], 9, false, 0);
    }
    c.fillColor(palette::kPanelDim);
    image.text(x + 15, kSlopeY + 4 * kSlopeStep + 5, "dB/oct", 8, false);
}

void sectionTitle(AssetImage& image, double x1, double x2, double y, const char* title)
{
    VelmoCanvas& c = image.canvas();
    const double centre = (x1 + x2) / 2;
    // Half the gap in the rule: half the title's width plus 8 pixels of air. A title 50 wide
    // between 16 and 208 gives 33, so the rules run 16 to 79 and 145 to 208. The size and weight
    // measured must match those drawn below.
    const double half = image.textWidth(title, 11, true) / 2 + 8;
    c.fillColor(palette::withAlpha(palette::kAmber, 90));
    c.rectangle(x1, y, centre - half, y + 1);
    c.rectangle(centre + half, y, x2, y + 1);
    c.fillColor(palette::kAmber);
    image.text(centre, y + 0.5, title, 11, true);
}

void header(AssetImage& image)
{
    VelmoCanvas& c = image.canvas();
    // The preset name field and its arrows sit in one recess.
    shapes::recessedBox(c, 44, 8, 244, 36, 4, agg::rgba8(8, 9, 12, 255), agg::rgba8(20, 22, 28, 255));
    c.fillColor(palette::kPanelDim);
    image.text(23, 22, "PRESET", 7, true);
    // The dry/wet value reads beside its knob.
    shapes::recessedBox(c, 284, 15, 334, 33, 3, agg::rgba8(8, 9, 12, 255), agg::rgba8(20, 22, 28, 255));
    c.fillColor(palette::kPanelText);
    image.text(338, 24, "DRY/WET", 8, true, 0);
    // The maker and the product.
    c.fillColor(palette::kPanelDim);
    image.text(512, 15, "TZR", 9, true, 1);
    c.fillColor(palette::kPanelText);
    // The last word is measured first, so that the word before it can end 2 pixels to its left
    // while both stay anchored to the right edge at 512.
    const double xlWidth = image.textWidth("XL", 20, true);
    image.text(512 - xlWidth - 2, 30, "zentra", 20, false, 1);
    c.fillColor(palette::kAmber);
    image.text(512, 30, "XL", 20, true, 1);
}

void centreColumn(AssetImage& image)
{
    VelmoCanvas& c = image.canvas();
    c.fillColor(palette::kPanelText);
    image.text(266, 258, "DUAL", 9, true);
    image.text(266, 272, "FILTER", 9, true);
    c.fillColor(palette::kPanelDim);
    image.text(282, 364, "FILTER MODE", 7, true);
    // The left label starts at 262 and the right one ends at 302, a span of 40 pixels centred
    // under the heading at 282.
    image.text(262, 394, "BP", 7, true, 0);
    image.text(302, 394, "NOTCH", 7, true, 1);
}

} // namespace

std::unique_ptr<AssetImage> makeBackground(const AssetFonts& fonts)
{
    auto image = std::make_unique<AssetImage>(kWidth, kHeight, fonts);
    VelmoCanvas& c = image->canvas();
    panelBase(*image);
    header(*image);
    displayScreen(*image);
    raisedPlate(c, 8, 216, 216, 458);
    raisedPlate(c, 308, 216, 526, 458);
    // The plates are opaque, so they must be down before the shadows, captions and ticks that lie
    // on them.
    for (const KnobPlace* knob : {&kInput, &kOutput, &kLowCut, &kLowRes, &kHighRes, &kHighCut}) {
        knobCaption(*image, *knob);
        knobScale(c, *knob);
    }
    slopeScale(*image, kLowSlopeX);
    slopeScale(*image, kHighSlopeX);
    centreColumn(*image);
    // Each title rule is inset 8 pixels from the sides of its plate, and y 447 keeps it above the
    // plate's lower edge at 458.
    sectionTitle(*image, 16, 208, 447, "LOW PASS");
    sectionTitle(*image, 316, 518, 447, "HIGH PASS");
    return image;
}
