/*
 * Builds a complete, fixed panel for drawing: one frame with a painted back, tabs, dials, labels,
 * value displays and a badge image. Scene fills twelve parameters from a table and then adds views
 * that point to them: entries 0 to 3 serve the left page, 4 to 7 the right one and 8 to 11 the
 * meters at the bottom. Views are painted in the order they are added, so the back goes in first.
 * Scene's destructor empties the frame while parameters and badge still exist.
 */
#pragma once

#include "canvas/VelmoCanvas.h"
#include "orvek/ParameterProperty.h"
#include "velmo/controls/TextDisplayInfo.h"
#include "velmo/controls/TextLabel.h"
#include "velmo/controls/Velmo_ParamDisplay.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/views/Frame.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>

// A 534 × 488 panel of the toolkit's drawing pieces as the editor combines them: page
// tabs, mini dials with their names and amber value displays, labels and an image.
namespace demoscene {

using namespace Velmo;

// The frame, the back and the tabs take their extent from these two, but most positions inside are
// plain numbers, so a new size does not rescale the panel.
constexpr double kWidth = 534;
constexpr double kHeight = 488;

// The panel's back: a dark vertical ramp, the two page areas and a header line.
class PanelBack : public CView {
public:
    PanelBack() : CView(CRect(0, 0, kWidth, kHeight)) {}
    void draw(CDrawContext* context) override
    {
        VelmoCanvas& c = *context->getCanvas();
        // Direct canvas calls work in surface coordinates, so the offset is added by hand. The
        // context's own calls below take view coordinates without it.
        const CPoint& o = context->getOffset();
        // Without this the ramp's rectangle would also be stroked with whatever line the canvas
        // had last.
        c.noLine();
        c.fillGradient(o.x, o.y, o.x, o.y + kHeight, agg::rgba8(38, 41, 54, 255), agg::rgba8(18, 19, 26, 255), 1.0);
        c.rectangle(o.x, o.y, o.x + kWidth, o.y + kHeight);
        context->setFillColor(CColor{12, 13, 18, 255});
        context->drawRectangle(CRect(0, 0, kWidth, 44), kDrawFilled);
        context->setFrameColor(kColorPanel60);
        context->setLineWidth(1.0);
        context->drawLine(CPoint(0, 44.5), CPoint(kWidth, 44.5));
        // The two areas run from 14 to 260 and from 274 to 520. They begin at y 96, where the tabs
        // end, and their alpha of 150 lets the ramp shine through.
        for (double left : {14.0, 274.0}) {
            context->setFillColor(CColor{10, 11, 16, 150});
            context->setFrameColor(kColorPanel60);
            context->drawRoundRectCorners(CRect(left, 96, left + 246, 330), 2.0f, 2.0f, 8.0f, 8.0f,
                                          kDrawFilledAndStroked);
        }
        context->setFillColor(CColor{10, 11, 16, 150});
        context->setFrameColor(kColorPanel60);
        context->drawRoundRect(CRect(14.5, 346.5, 519.5, 473.5), 8.0f, kDrawFilledAndStroked);
        // Marks the view as drawn; otherwise it would go on asking for a redraw. The other draw()
        // methods here end the same way.
        setDirty(false);
    }
};

// Tabs over both page areas, the first of each lit.
class PageTabs : public CView {
public:
    PageTabs() : CView(CRect(0, 68, kWidth, 96)) {}
    void draw(CDrawContext* context) override
    {
        static constexpr std::array<const char*, 7> names{"Envelope", "LFO", "Ring Mod.", "Freq Mod.",
                                                          "Distortion", "Limiter", "System"};
        context->setFont(standardFont(), 11.0, 1);
        for (int i = 0; i < 7; ++i) {
            // The first three names belong to the left area and the other four to the right, with
            // their own widths. For i = 4 the column is 1 and x is 276 + 62 = 338, so the tab ends
            // at 398. Moving a name across needs the split changed here and in the lit test.
            const bool left = i < 3;
            const int column = left ? i : i - 3;
            const double width = left ? 80.0 : 60.0;
            const double x = (left ? 16.0 : 276.0) + column * (width + 2.0);
            const CRect tab(x, 70, x + width, 96);
            const bool lit = i == 0 || i == 3;
            drawTab(context, tab, lit ? kColorPanel130 : kColorPanel20);
            context->setFontColor(lit ? CColor{255, 255, 255, 230} : kColorPanel200);
            context->drawString(names[i], CRect(x, 76, x + width, 96), true, kCenterText);
        }
        setDirty(false);
    }
};

// Mini dials of one page area, bound to the scene's parameters.
class DialRow : public CView {
public:
    // The parameters are borrowed and must outlive the row.
    DialRow(const CRect& size, std::array<Orvek::ParameterProperty*, 4> parameters)
        : CView(size), parameters_(parameters)
    {
    }
    void draw(CDrawContext* context) override
    {
        for (size_t i = 0; i < parameters_.size(); ++i) {
            // In a row made by addPage() this x equals the x used there, because the row starts 6
            // left of the page: left - 6 + 12 = left + 6. The dial's middle, x + 23, is then also
            // the middle of the name and the value.
            const double x = size_.left + 12 + i * 58.0;
            drawMiniDial(CRect(x + 9, size_.top + 6, x + 37, size_.top + 34), context, parameters_[i], i == 0);
        }
        setDirty(false);
    }

private:
    std::array<Orvek::ParameterProperty*, 4> parameters_;
};

// A bitmap of its own drawing: the maker's round badge.
inline Retained<CBitmap> makeBadge()
{
    // The context belongs to the bitmap, so the drawing lands in its 30 × 30 pixels. The caller
    // gets a counted reference and keeps the image alive with it.
    auto badge = makeRetained<CBitmap>();
    badge->createOffscreen(30, 30);
    CDrawContext* c = badge->getDrawContext();
    VelmoCanvas& canvas = *c->getCanvas();
    canvas.lineColor(agg::rgba8(250, 200, 60, 255));
    canvas.lineWidth(2.0);
    canvas.fillGradient(0, 0, 0, 30, agg::rgba8(250, 200, 60, 255), agg::rgba8(150, 80, 20, 255), 1.0);
    // Radius 13 plus half the line width of 2 reaches 14 from the centre at 15, leaving one pixel
    // free at each edge. Line and gradient must be set before the shape.
    canvas.ellipse(15, 15, 13, 13);
    c->setFont(standardFont(), 15.0, 1);
    c->setFontColor(CColor{20, 16, 10, 255});
    c->drawString("Z", CRect(0, 0, 30, 30), true, kCenterText);
    return badge;
}

// The parameters the scene shows and its views, in one frame.
struct Scene {
    Scene()
    {
        // Columns are name, minimum, maximum, value and unit kind. The order of rows matters,
        // since pages and meters pick their parameters by index.
        const std::array<std::tuple<const char*, float, float, float, int>, 12> table{{
            {"Attack", 0.0f, 500.0f, 12.0f, 0},  {"Release", 0.0f, 100.0f, 50.0f, 2},
            {"Depth", 0.0f, 100.0f, 100.0f, 2},      {"Sync", 0.0f, 1.0f, 1.0f, 8},
            {"Rate", 0.0f, 20.0f, 2.5f, 5},      {"Shape", 0.0f, 100.0f, 25.0f, 2},
            {"Phase", 0.0f, 100.0f, 75.0f, 2},     {"Retrig", 0.0f, 1.0f, 0.0f, 8},
            {"Input", -24.0f, 24.0f, 3.5f, 4},   {"Output", -24.0f, 24.0f, -6.0f, 4},
            {"Mix", 0.0f, 100.0f, 65.0f, 2},       {"Cutoff", 20.0f, 20000.0f, 1250.0f, 5},
        }};
        for (size_t i = 0; i < table.size(); ++i) {
            auto& p = parameters[i];
            const auto& [name, minimum, maximum, value, kind] = table[i];
            p.setShortName(name);
            // The range goes in before the value, so that 1250 for Cutoff is set against 20 to
            // 20000 and not against the range a new parameter starts with.
            p.setMinimum(minimum);
            p.setMaximum(maximum);
            p.setUnitKind(kind);
            p.setValue(value);
        }
        frame = Retained<CFrame>::adopt(new CFrame(CRect(0, 0, kWidth, kHeight), nullptr, nullptr));
        // This view fills the whole panel and would cover anything added before it.
        frame->addView(new PanelBack);
        addHeader();
        frame->addView(new PageTabs);
        addPage(20, 0);
        addPage(280, 4);
        addMeters();
    }
    ~Scene()
    {
        // Takes the views out while the parameters and the badge they point to still exist, even
        // if someone else holds on to the frame.
        if (frame)
            frame->removeAll(true);
    }

    void addLabel(const CRect& rect, const char* text, double size, int32_t style, CColor color, int32_t align)
    {
        auto* label = new CTextLabel(rect, text, nullptr, kNoFrame);
        label->setTransparent(true);
        // The font size is a whole number here, so a fraction in size is cut off.
        label->setTextFont(standardFont(), static_cast<int32_t>(size));
        label->setTextStyle(style);
        label->setTextColor(color);
        label->setTextAlignment(align);
        frame->addView(label);
    }

    Velmo_ParamDisplay* addValue(const CRect& rect, Orvek::ParameterProperty* parameter, bool twoLines)
    {
        CTextDisplayInfo record(rect);
        record.parameter = parameter;
        record.textColor = kColorAmber;
        record.fontSize = twoLines ? 10 : 9;
        record.twoLines = twoLines;
        auto* display = new Velmo_ParamDisplay(record);
        frame->addView(display);
        // Overwritten by each call. After construction it is the Cutoff display, because
        // addMeters() runs last and ends with that one.
        lastValue = display;
        return display;
    }

    void addHeader()
    {
        // Stored in the member first, since the view is handed a bare pointer. The logo's
        // rectangle, 14 to 44 by 7 to 37, matches the badge's 30 × 30.
        badge = makeBadge();
        auto* logo = new CView(CRect(14, 7, 44, 37));
        logo->setBackground(badge.get());
        frame->addView(logo);
        addLabel(CRect(52, 8, 260, 28), "TZR zentraXL", 18, 1, CColor{236, 238, 248, 255}, kLeftText);
        addLabel(CRect(53, 26, 260, 40), "dual resonant filter", 10, 0, kColorPanel200, kLeftText);
        addLabel(CRect(300, 14, 520, 32), "Preset: Init Preset", 12, 0, kColorAmber, kRightText);
    }

    // Lays out four parameters starting at index first, with left as the page's origin. The value
    // of first also picks the texts: 0 means the envelope page, anything else the modulation page.
    void addPage(double left, size_t first)
    {
        std::array<Orvek::ParameterProperty*, 4> row{};
        for (size_t i = 0; i < 4; ++i)
            row[i] = &parameters[first + i];
        frame->addView(new DialRow(CRect(left - 6, 150, left + 234, 190), row));
        for (size_t i = 0; i < 4; ++i) {
            // Name and value are both centred on x + 23, under and over the dial; changing the
            // pitch of 58 means changing it in DialRow too.
            const double x = left + 6 + i * 58.0;
            addLabel(CRect(x, 120, x + 46, 140), parameters[first + i].shortName(), 10, 0, kColorPanel200,
                     kCenterText);
            addValue(CRect(x - 4, 196, x + 50, 214), &parameters[first + i], false);
        }
        addLabel(CRect(left, 240, left + 232, 258), first == 0 ? "Envelope follower" : "Modulation",
                 12, 1, kColorPanel200, kLeftText);
        addLabel(CRect(left, 264, left + 232, 280),
                 first == 0 ? "The envelope moves both cut-offs" : "A tempo-synced LFO sweeps", 10, 0,
                 kColorPanel120, kLeftText);
        // Second half of the sentence begun 16 pixels higher, as each label shows one line.
        addLabel(CRect(left, 280, left + 232, 296),
                 first == 0 ? "with the level of the input." : "the filters in step with the host.", 10, 0,
                 kColorPanel120, kLeftText);
    }

    void addMeters()
    {
        // Repeats the names of table rows 8 to 11 and has to keep their order, because the values
        // are fetched by index.
        static constexpr std::array<const char*, 4> names{"Input", "Output", "Mix", "Cutoff"};
        for (size_t i = 0; i < 4; ++i) {
            // The last meter starts at 34 + 3 × 124 = 406 and ends at 502, still inside the bottom
            // area, which ends at 519.5.
            const double x = 34 + i * 124.0;
            addLabel(CRect(x, 358, x + 96, 376), names[i], 11, 1, kColorPanel200, kCenterText);
            addValue(CRect(x, 386, x + 96, 426), &parameters[8 + i], true);
            auto* box = new CTextLabel(CRect(x + 8, 436, x + 88, 458), i == 3 ? "linked" : "", nullptr, 0);
            box->setBackgroundColor(CColor{22, 24, 32, 255});
            box->setBorderColor(kColorPanel60);
            box->setTextColor(kColorPanel200);
            box->setTextFont(standardFont(), 10);
            frame->addView(box);
        }
    }

    // Views hold addresses inside this array, so a Scene has to stay where it was built. Being
    // declared before badge and frame, it is also destroyed after them.
    std::array<Orvek::ParameterProperty, 12> parameters;
    Retained<CBitmap> badge;
    Retained<CFrame> frame;
    // Borrowed from the frame: null until the first addValue(), and no longer usable once the
    // views are removed.
    Velmo_ParamDisplay* lastValue = nullptr;
};

} // namespace demoscene
