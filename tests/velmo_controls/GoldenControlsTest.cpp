/*
 * Puts knobs, a radio group, buttons and a text line into one frame in fixed states and compares
 * the frame's pixels with a stored picture. The bitmaps the controls show are drawn by the helper
 * functions, so no image files are loaded for them. The controls are painted by pass() while the
 * test moves the clock by hand; the spectrum and the open menu are then painted straight onto the
 * frame. That part has to come after the last pass(), since a later redraw could paint over it.
 */
#include "ControlsFixture.h"

#include "velmo/controls/analyser/FFTRenderer.h"
#include "velmo/controls/menus/DrawnMenuPresenter.h"
#include "velmo/controls/menus/MenuModelBuilder.h"
#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/controls/Velmo_ActionButton.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/controls/Velmo_RadioGroup.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/ManualClock.h"

#include "orvek/ParameterText.h"
#include "tests/support/Golden.h"

#include <cmath>

using namespace controlstest;

namespace {

constexpr int kKnobSide = 48;
// With 31 frames the value steps are 1/30, so 0.5 falls exactly on frame 15 and needs no blending
// with a neighbour.
constexpr int kKnobFrames = 31;

// A knob strip: a dark disc with a lit arc and a pointer from 225° down to −45°.
CBitmap* drawKnobStrip()
{
    auto* strip = new CBitmap();
    strip->createOffscreen(kKnobSide, kKnobSide * kKnobFrames);
    CDrawContext* c = strip->getDrawContext();
    for (int k = 0; k < kKnobFrames; ++k) {
        const double top = k * kKnobSide;
        const double value = k / double(kKnobFrames - 1);
        // Frame 0 points to 225°, frame 15 to 90° (straight up) and frame 30 to −45°. The angle
        // counts with y upwards while the bitmap's y grows downwards, so the sine is subtracted
        // from cy below.
        const double angle = (225.0 - 270.0 * value) * M_PI / 180.0;
        const double cx = kKnobSide * 0.5;
        const double cy = top + kKnobSide * 0.5;
        c->setFillColor(CColor{46, 48, 60, 255});
        c->setFrameColor(kColorPanel120);
        c->setLineWidth(1.0);
        c->drawEllipse(CRect(4, top + 4, kKnobSide - 4, top + kKnobSide - 4), kDrawFilledAndStroked);
        c->setFrameColor(kColorAmber);
        c->setLineWidth(3.0);
        // 135° with y downwards is the same direction as the pointer's 225° with y upwards, so arc
        // and pointer start together. The sweep is 0° in frame 0 and 135° in frame 15.
        c->drawArc(CRect(2, top + 2, kKnobSide - 2, top + kKnobSide - 2), 135.0f, static_cast<float>(270.0 * value));
        c->setLineWidth(2.0);
        c->setFrameColor(CColor{230, 231, 240, 255});
        c->drawLine(CPoint(cx + std::cos(angle) * 6, cy - std::sin(angle) * 6),
                    CPoint(cx + std::cos(angle) * 17, cy - std::sin(angle) * 17));
    }
    return strip;
}

// Stacks both states in one bitmap of double height, off above on: for 40 × 18 the image is 40 ×
// 36 and the lit half starts at y 18. The caller owns the returned reference.
CBitmap* drawButtonImage(int w, int h, const CColor& off, const CColor& on)
{
    auto* image = new CBitmap();
    image->createOffscreen(w, h * 2);
    CDrawContext* c = image->getDrawContext();
    c->setFrameColor(kColorPanel120);
    c->setFillColor(off);
    c->drawRoundRect(CRect(0.5, 0.5, w - 0.5, h - 0.5), 3.0f, kDrawFilledAndStroked);
    c->setFillColor(on);
    c->drawRoundRect(CRect(0.5, h + 0.5, w - 0.5, 2 * h - 0.5), 3.0f, kDrawFilledAndStroked);
    return image;
}

CBitmap* drawDot(int side, const CColor& fill)
{
    auto* image = new CBitmap();
    image->createOffscreen(side, side);
    CDrawContext* c = image->getDrawContext();
    c->setFrameColor(kColorPanel120);
    c->setFillColor(fill);
    c->drawEllipse(CRect(1, 1, side - 1, side - 1), kDrawFilledAndStroked);
    return image;
}

class GoldenControlsTest : public FrameFixture {
protected:
    // The body runs before the members are destroyed, so no view is left in the frame when the
    // clock goes.
    ~GoldenControlsTest() override { frame->removeAll(); }

    ManualClock clock{5000};
};

} // namespace

TEST_F(GoldenControlsTest, ControlsInSeveralStates)
{
    frame->setBackgroundColor(CColor{22, 23, 30, 255});

    CBitmap* strip = drawKnobStrip();
    const float values[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        Velmo_AnimKnob::CInfo record(CRect(20 + i * 60, 20, 20 + i * 60 + kKnobSide, 20 + kKnobSide));
        record.bitmap = strip;
        record.frameHeight = kKnobSide;
        record.smooth = false;
        auto* knob = static_cast<Velmo_AnimKnob*>(record.create());
        knob->setValue(values[i]);
        frame->addView(knob);
    }
    // Drops only the test's own reference. The knobs still draw from the strip in the passes
    // below, so they have to hold it themselves.
    strip->release();

    CBitmap* on = drawDot(14, kColorAmber);
    CBitmap* off = drawDot(14, CColor{46, 48, 60, 255});
    Velmo_RadioGroupControlInfo radio(CRect(220, 20, 300, 100));
    radio.onImage = on;
    radio.offImage = off;
    radio.entryCount = 4;
    radio.step = CPoint(60, 18);
    auto* group = static_cast<Velmo_RadioGroup*>(radio.create());
    // With four entries spread evenly at 0, 1/3, 2/3 and 1, this value picks the third.
    group->setValue(2.0f / 3.0f);
    frame->addView(group);
    on->release();
    off->release();

    CBitmap* buttonImage = drawButtonImage(40, 18, CColor{46, 48, 60, 255}, kColorAmber);
    for (int i = 0; i < 2; ++i) {
        Velmo_ActionButton::CInfo record(CRect(320, 20 + i * 30, 360, 38 + i * 30));
        record.image = buttonImage;
        record.fade = false;
        auto* button = static_cast<Velmo_ActionButton*>(record.create());
        button->setValue(i == 0 ? 1.0f : 0.0f);
        frame->addView(button);
    }
    buttonImage->release();

    Velmo_TextEdit::CInfo textRecord(CRect(20, 100, 180, 120));
    textRecord.clickable = true;
    textRecord.textColor = kColorAmber;
    textRecord.backgroundColor = CColor{12, 12, 16, 255};
    textRecord.editFontSize = 12;
    auto* edit = static_cast<Velmo_TextEdit*>(textRecord.create());
    edit->setText("Warm Pad 2");
    frame->addView(edit);
    // The double click lands inside the text line. End then puts the caret behind the last
    // character, and five presses of Shift+Left mark the last five, "Pad 2".
    window().pressButton(CPoint(60, 110), kLButton | kDoubleClick);
    window().releaseButton(CPoint(60, 110), kLButton);
    KeyRecord end;
    end.virtualKey = kKeyEnd;
    window().pressKey(end);
    KeyRecord selectLeft;
    selectLeft.virtualKey = kKeyLeft;
    selectLeft.modifier = kModifierShift;
    for (int i = 0; i < 5; ++i)
        window().pressKey(selectLeft);

    // Fades settle over a few redraws.
    for (int i = 0; i < 8; ++i) {
        clock.advance(60);
        pass();
    }

    // The analyser over a synthetic spectrum, below.
    CFFTRenderer analyser(22, 22050);
    analyser.setSampleRate(44100.0f);
    analyser.setPeakDisplay(false);
    std::vector<float> block(2048);
    for (int i = 0; i < 2048; ++i) {
        const double t = i / 44100.0;
        block[static_cast<std::size_t>(i)] = static_cast<float>(
            0.02 * std::sin(2 * M_PI * 110.0 * t) + 0.01 * std::sin(2 * M_PI * 880.0 * t) +
            0.004 * std::sin(2 * M_PI * 5000.0 * t) + 0.0005 * std::sin(2 * M_PI * 12000.0 * t));
    }
    CDrawContext* context = frame->createDrawContext();
    const CRect plot(20, 150, 320, 270);
    for (int i = 0; i < 3; ++i) {
        analyser.addSamples(block.data(), nullptr, 2048, nullptr);
        context->setFillColor(CColor{14, 15, 20, 255});
        // Wipes the curve of the round before, so that only the third one stays visible; the fill
        // reaches 12 px below the plot, to y 282.
        context->drawRectangle(CRect(plot.left, plot.top, plot.right, plot.bottom + 12), kDrawFilled);
        analyser.drawGrid(context, &plot, false);
        analyser.drawSpectrum(context, &plot);
    }

    // An open drawn menu with check marks and its sub-menu opened beside it.
    auto* presets = new COptionMenu(CRect(), nullptr, 0, nullptr, nullptr, kMenuCheckCurrent);
    presets->addEntry("Bright Lead");
    presets->addEntry("Dark Bass");
    presets->addEntry("Soft Keys");
    presets->setValue(1.0f);
    auto* menu = new COptionMenu(CRect(200, 300, 300, 318), nullptr, 0, nullptr, nullptr, kMenuCheckCurrent);
    menu->addEntry("Init Preset");
    menu->addEntry("-");
    menu->addSubmenuEntry(presets, "Factory");
    menu->addEntry("Locked", -1, kEntryDisabled);
    menu->addEntry("Save Preset as...");
    menu->setValue(0.0f);
    presets->release();
    const MenuModel model = buildMenuModel(*menu);
    CPopupMenuSession session(model, CPoint(200, 318), CRect(0, 0, 534, 488), measurePopupMenuText);
    // "Factory" is item 2 because the "-" entry counts as an item too. The rectangle is copied, as
    // the mouse move below adds a level to the list it comes from.
    const CRect factory = session.levels()[0].items[2];
    // Item rectangles are relative to their level, which opens at (200, 318), the lower left
    // corner of the menu's own rectangle, hence the added offset. This move opens the sub-menu,
    // and the next line can read levels()[1] only after that.
    session.mouseMoved(CPoint(200 + factory.left + 10, 318 + factory.top + 5));
    session.mouseMoved(CPoint(session.levels()[1].rect.left + 10, session.levels()[1].rect.top + 10));
    for (std::size_t k = 0; k < session.levels().size(); ++k)
        drawPopupMenuLevel(context, session, static_cast<int32_t>(k), session.levels()[k].rect.getTopLeft());
    context->release();
    menu->release();

    const agg::rendering_buffer rows = frame->getCanvas()->attachedBuffer();
    EXPECT_TRUE(zxtest::matchesGolden("velmo_controls/controls", rows.row_ptr(0), rows.width(), rows.height(),
                                      rows.stride()));
}
