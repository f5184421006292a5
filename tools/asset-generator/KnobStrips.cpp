/*
 * Renders each knob as a strip with one complete drawing per value. angleOf turns the frame number
 * into an angle that drives both the lit arc and the pointer, so the two agree. The two ring knobs
 * share one drawing routine and differ only in their RingStyle, while the mix knob has its own
 * loop.
 */
#include "tools/asset-generator/KnobStrips.h"

#include "tools/asset-generator/Palette.h"
#include "tools/asset-generator/Shapes.h"

#include <numbers>

namespace {

constexpr double kSweep = 1.5 * std::numbers::pi;
constexpr double kStart = -0.75 * std::numbers::pi;

double angleOf(int frame)
{
    // Dividing by 127 puts frame 0 at -135 degrees and frame 127 at exactly +135. No frame points
    // straight up: 63 and 64 lie about 1.06 degrees either side.
    return kStart + kSweep * frame / (kKnobFrames - 1);
}

struct RingStyle {
    double bezel;       // outer radius of the knob body
    double trackRadius; // centre line of the value track
    double trackWidth;
    double well;        // radius of the dark centre
    agg::rgba8 lit;
};

void drawRingFrame(VelmoCanvas& c, double cx, double cy, const RingStyle& s, int frame)
{
    using namespace shapes;
    const double a = angleOf(frame);
    softShadow(c, cx + 1.0, cy + 2.0, s.bezel - 1.0, 3.0, 110);
    litDisc(c, cx, cy, s.bezel, palette::kFaceTop, palette::kFaceBottom);
    // The track: a groove around the full sweep, lit from the start to the value.
    arcStroke(c, cx, cy, s.trackRadius, kStart, -kStart, s.trackWidth + 1.5, palette::kRimDark);
    arcStroke(c, cx, cy, s.trackRadius, kStart, -kStart, s.trackWidth, palette::kGroove);
    // In frame 0 the angle equals kStart, so arcStroke draws nothing and the track stays unlit.
    // The wider, fainter stroke goes first, as a glow under the lit arc.
    arcStroke(c, cx, cy, s.trackRadius, kStart, a, s.trackWidth + 3.0, palette::withAlpha(s.lit, 50));
    arcStroke(c, cx, cy, s.trackRadius, kStart, a, s.trackWidth, s.lit);
    recessedDisc(c, cx, cy, s.well, palette::kWell);
    // The pointer crosses the track, so it reads at every frame, even at the start.
    double x1, y1, x2, y2;
    polar(cx, cy, s.well + 0.5, a, x1, y1);
    polar(cx, cy, s.bezel - 1.5, a, x2, y2);
    // A wider dark line under the light one keeps the pointer readable over the lit track.
    c.lineColor(0, 0, 0, 150);
    c.lineWidth(3.2);
    c.line(x1, y1, x2, y2);
    c.lineColor(palette::kPointer);
    c.lineWidth(1.6);
    c.line(x1, y1, x2, y2);
    c.noLine();
}

std::unique_ptr<AssetImage> makeRingStrip(const AssetFonts& fonts, unsigned side, const RingStyle& style)
{
    auto strip = std::make_unique<AssetImage>(side, side * kKnobFrames, fonts);
    const double centre = side / 2.0;
    for (int k = 0; k < kKnobFrames; ++k) {
        // The shadow reaches bezel + 4 below the centre, which for the small dial is 3 pixels past
        // its frame, so without the clip it would mark the next one.
        strip->canvas().clipBox(0, k * side, side, (k + 1) * side);
        drawRingFrame(strip->canvas(), centre, k * side + centre, style, k);
    }
    return strip;
}

} // namespace

std::unique_ptr<AssetImage> makeLargeDial(const AssetFonts& fonts, unsigned side)
{
    const double r = side / 2.0 - 3.5;
    // Side 87 gives a bezel of 40, a track centred at 33.5 and 4 wide, and a well of 27.
    return makeRingStrip(fonts, side, {r, r - 6.5, 4.0, r - 13.0, palette::kAmber});
}

std::unique_ptr<AssetImage> makeSmallDial(const AssetFonts& fonts, unsigned side)
{
    const double r = side / 2.0 - 1.0;
    return makeRingStrip(fonts, side, {r, r - 5.0, 3.0, r - 9.0, agg::rgba8(150, 190, 235, 230)});
}

std::unique_ptr<AssetImage> makeMixDial(const AssetFonts& fonts, unsigned side)
{
    using namespace shapes;
    auto strip = std::make_unique<AssetImage>(side, side * kKnobFrames, fonts);
    VelmoCanvas& c = strip->canvas();
    const double centre = side / 2.0;
    // The 2-pixel track ends half a pixel inside the frame. Side 30 gives a track radius of 13.5
    // and a cap of 11, with the pointer from 2.75 to 10.
    const double track = centre - 1.5;
    const double cap = centre - 4.0;
    for (int k = 0; k < kKnobFrames; ++k) {
        const double cy = k * side + centre;
        const double a = angleOf(k);
        c.clipBox(0, k * side, side, (k + 1) * side);
        arcStroke(c, centre, cy, track, kStart, -kStart, 2.0, palette::kGroove);
        arcStroke(c, centre, cy, track, kStart, a, 2.0, palette::kAmber);
        softShadow(c, centre + 0.5, cy + 1.0, cap - 0.5, 1.5, 110);
        litDisc(c, centre, cy, cap, palette::kFaceTop, palette::kFaceBottom);
        double x1, y1, x2, y2;
        polar(centre, cy, cap * 0.25, a, x1, y1);
        polar(centre, cy, cap - 1.0, a, x2, y2);
        c.lineColor(palette::kPointer);
        c.lineWidth(1.6);
        c.line(x1, y1, x2, y2);
        c.noLine();
    }
    return strip;
}
