/*
 * Builds the plug-in's window and ties its controls to the effect's parameters. The constructor
 * takes hold of the shared images and sets up two parameters of the editor's own; createGui() then
 * fills the frame from fixed tables and positions, and close() lets the views go. Each control is
 * described by a record, which createControl() turns into a view. A missing image is replaced by a
 * fixed size and a missing effect by null parameters, so the layout stays the same in both cases.
 */
#include "editor/ZentraEditor.h"

#include "dravo/views/CreateUpdateNotification.h"
#include "dravo/views/UpdateNotification.h"

#include "editor/display/MultiDisplay.h"
#include "editor/EditorImages.h"
#include "editor/MyFrame.h"
#include "editor/presets/PresetBrowser.h"
#include "velmo/controls/Velmo_ActionButton.h"
#include "velmo/controls/Velmo_RadioGroup.h"

#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/views/Frame.h"

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/ParameterText.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace Velmo;
using P = ZentraParameter::Index;

// This parameter and the next belong to the editor and are set up in its constructor;
// getParameter() asks the effect and does not serve them.
const ParameterDescriptor kReadoutDescriptor{
    "READOUT", "", "", 0.0f, 1.0f, 0.0f, 0.0f, false, 0.0f, Orvek::kUnitText, CZentraEditor::kReadoutIndex};
const ParameterDescriptor kInfoPageDescriptor{
    "INFOPAGE", "", "", 0.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, Orvek::kUnitSwitch, CZentraEditor::kInfoPageIndex};

constexpr CColor kValueColor{250, 200, 60, 225};
constexpr CColor kMixValueColor{255, 255, 255, 220};
constexpr int32_t kKnobFrames = 128;
constexpr int32_t kPresetNameLength = 30;

// Sides of the knob strips' frames, for a knob whose image is missing.
constexpr double kDial87Side = 87.0;
constexpr double kDial54Side = 54.0;
constexpr double kMixDialSide = 24.0;

// A knob style's table row: its image, the field's place beside it and the field's
// settings.
struct KnobLook {
    EditorImages::Image image;
    double fallbackSide;
    // Counted from the point (19, 38) inside the knob's rectangle, see addKnob().
    CPoint fieldOffset;
    bool twoLines;
    bool clickable;
    bool unit;
    int32_t fontSize;
    bool mixColour;
};

// One row per KnobStyle, in the order of that enum.
constexpr KnobLook kKnobLooks[] = {
    // big knob, value and unit in its centre
    {EditorImages::kDial87, kDial87Side, CPoint(0, 0), true, true, true, 10, false},
    // big ring knob (resonance width), its value above it, not clickable
    {EditorImages::kDial87, kDial87Side, CPoint(0, -57), false, false, true, 10, false},
    // small knob inside the ring (resonance), its value without a unit
    {EditorImages::kDial54Small, kDial54Side, CPoint(-17, -18), true, true, false, 10, false},
    // dry/wet: one line, larger, in the mix colour
    {EditorImages::kMixDial, kMixDialSide, CPoint(5, -35), false, true, false, 11, true},
};

// The values are row numbers in kKnobLooks. A new style needs its row at the same position;
// without one knobLook() gives it the last row.
enum KnobStyle : int32_t { kBigKnob, kRingKnob, kSmallKnob, kMixKnob };

struct KnobPlace {
    double x, y;
    P parameter;
    KnobStyle style;
    bool detent;
};

// The position is the knob's top-left corner. buildKnobs() creates the knobs in this order, and
// each ring knob comes before the small knob that lies within it: the ring at (123, 336) is 87
// wide and encloses the 54 wide knob at (140, 354). The detent is on for the two gain knobs.
constexpr KnobPlace kKnobTable[] = {
    {260, 12, P::kDryWetMix, kMixKnob, false},       {15, 221, P::kInputGain, kBigKnob, true},
    {15, 336, P::kLowPassFreq, kBigKnob, false},     {123, 336, P::kLowPassQWidth, kRingKnob, false},
    {140, 354, P::kLowPassQ, kSmallKnob, false},     {318, 336, P::kHighPassQWidth, kRingKnob, false},
    {335, 354, P::kHighPassQ, kSmallKnob, false},    {426, 336, P::kHighPassFreq, kBigKnob, false},
    {426, 221, P::kOutputGain, kBigKnob, true},
};

// A negative kind takes the first row, so the reference is valid for every number.
const KnobLook& knobLook(int32_t kind) noexcept
{
    // Kinds past the table take the last row, as the mix knob's did.
    return kKnobLooks[std::clamp<int32_t>(kind, 0, static_cast<int32_t>(std::size(kKnobLooks)) - 1)];
}

CBitmap* image(EditorImages::Image which) noexcept
{
    return EditorImages::get(which);
}

} // namespace

CZentraEditor::CZentraEditor(CZentra* effect) : CVelmorraEditor(effect), effect_(effect)
{
    setBaseSize(kWidth, kHeight);
    // Must come before any control is built, since the build methods fetch their bitmaps from the
    // shared set.
    EditorImages::acquire();
    readout_.setup(kReadoutDescriptor);
    readout_.setTextBuffer(emptyReadout_, sizeof emptyReadout_);
    infoPage_.setup(kInfoPageDescriptor);
    presets_.setOwner(effect);
}

CZentraEditor::~CZentraEditor()
{
    // The views listen to the editor's own parameters: they go while those still exist.
    close();
    // Comes after close(), as this may be the last live editor and then the shared set is emptied.
    EditorImages::release();
}

std::unique_ptr<Orvek::IPluginEditor> createZentraEditor(CZentra& effect)
{
    return std::make_unique<CZentraEditor>(&effect);
}

void CZentraEditor::close()
{
    // The display area stops reading the feed before it goes.
    if (display_)
        display_->setFeed(nullptr);
    // Cleared so that the destructor's close(), after an earlier one, does not touch a display
    // that is gone.
    display_ = nullptr;
    updateView_ = nullptr;
    CVelmorraEditor::close();
}

CFrame* CZentraEditor::createFrame(const CRect& size, void* systemWindow)
{
    auto* frame = new CMyFrame(size, systemWindow, this);
    // The same buffer that readout_ rests at, because the frame compares the two to see whether
    // there is anything to reset.
    frame->setReadoutParameter(&readout_, emptyReadout_);
    return frame;
}

// Nothing to do here: the controls are given their parameters directly when they are built.
void CZentraEditor::parameterChanged(Orvek::ParameterProperty* /*parameter*/) {}

// Answers null without an effect or for an index outside the table. The build methods pass that
// null on in their records.
Orvek::ParameterProperty* CZentraEditor::getParameter(int32_t index)
{
    if (!effect_ || index < 0 || index >= ZentraParameter::kParameterCount)
        return nullptr;
    return effect_->getParameter(index);
}

void CZentraEditor::createGui(CFrame* frame)
{
    // Setting the folder also scans it, so the list is filled before the browser is built on it.
    presets_.setFolder(getPresetFolder(effect_).c_str());
    presets_.installFactoryLibraryIfMissing();
    readout_.setTextBuffer(emptyReadout_, sizeof emptyReadout_);
    setFrameBackground(image(EditorImages::kBackground));
    buildKnobs();
    buildSlopeSelectors();
    buildDisplay(frame);
    buildLinkButton();
    buildModeSwitch();
    // The name field is created while the argument is evaluated, so it exists before the browser,
    // whose record points to it.
    buildPresetBrowser(frame, buildPresetNameField());
    if (frame)
        frame->setDirty(true);
    startUpdateCheck(frame);
}

// Creates a knob and its value field on the same parameter, so both show one value. The kind is a
// KnobStyle. A member of the answered pair is null when its control was not created.
CZentraEditor::KnobPair CZentraEditor::addKnob(double x, double y, Orvek::ParameterProperty* parameter,
                                               int32_t kind, bool detent)
{
    const KnobLook& look = knobLook(kind);
    CBitmap* strip = image(look.image);
    // The frames are square, so the strip's width serves as side, frame height and, halved, hit
    // radius: 87 gives a radius of 43.5.
    const double w = strip ? strip->getWidth() : look.fallbackSide;

    Velmo_AnimKnob::CInfo knob(CRect(x, y, x + w, y + w));
    knob.bitmap = strip;
    knob.frameCount = kKnobFrames;
    knob.frameHeight = w;
    knob.hitRadius = static_cast<float>(w / 2.0);
    knob.roundHitArea = true;
    knob.parameter = parameter;
    knob.detentEnabled = detent;

    // The mix knob at (260, 12) with offset (5, -35) gets its field at (284, 15), right where the
    // 24 wide dial ends. The small knob at (140, 354) with offset (-17, -18) gets it at (142,
    // 374), in its middle.
    const double fx = x + 19 + look.fieldOffset.x;
    const double fy = y + 38 + look.fieldOffset.y;
    Velmo_TextEdit::CInfo field(CRect(fx, fy, fx + 50, fy + 18));
    field.textColor = kValueColor;
    field.font = standardFont();
    field.editFontSize = 11;
    field.parameter = parameter;
    field.clickable = look.clickable;
    field.twoLines = look.twoLines;
    field.unit = look.unit;
    field.fontSize = look.fontSize;
    if (look.mixColour)
        field.textColor = kMixValueColor;

    // The knob goes in before the field, which for the big and small styles lies on top of it.
    createControl(&knob, nullptr);
    createControl(&field, nullptr);
    return KnobPair{static_cast<Velmo_AnimKnob*>(knob.control), static_cast<Velmo_TextEdit*>(field.control)};
}

void CZentraEditor::buildKnobs()
{
    for (const KnobPlace& place : kKnobTable)
        addKnob(place.x, place.y, getParameter(place.parameter), place.style, place.detent);
}

void CZentraEditor::buildSlopeSelectors()
{
    struct Place {
        double x;
        P parameter;
    };
    // The two selectors differ in x and parameter alone; any other change here affects both
    // filters.
    for (const Place place : {Place{149, P::kLowPassSlope}, Place{344, P::kHighPassSlope}}) {
        Velmo_RadioGroupControlInfo group(CRect(place.x, 233, place.x + 30, 233 + 76));
        group.onImage = image(EditorImages::kLedOn);
        group.offImage = image(EditorImages::kLedOff);
        group.entryCount = 4;
        group.orientation = 1;
        group.step = CPoint(30, 15);
        group.underImage = false;
        group.parameter = getParameter(place.parameter);
        createControl(&group, nullptr);
    }
}

void CZentraEditor::buildLinkButton()
{
    CBitmap* picture = image(EditorImages::kLinkButton);
    const double w = picture ? picture->getWidth() : 84.0;
    // The picture holds two states one above the other, so the button is half its height.
    const double h = picture ? picture->getHeight() / 2.0 : 60.0;
    Velmo_ActionButton::CInfo button(CRect(224, 300, 224 + w, 300 + h));
    button.image = picture;
    button.fadeSpeed = 3.0f;
    button.parameter = getParameter(P::kLinkFilters);
    createControl(&button, nullptr);
    // The mouse area, x 233 to 299 and y 316 to 344, is smaller than the picture, so its margin
    // takes no clicks.
    if (button.control)
        button.control->setMouseRect(CRect(233, 316, 233 + 66, 316 + 28));
}

void CZentraEditor::buildModeSwitch()
{
    CBitmap* picture = image(EditorImages::kHorizontalDip);
    const double w = picture ? picture->getWidth() : 40.0;
    const double h = picture ? picture->getHeight() / 2.0 : 16.0;
    Velmo_ActionButton::CInfo button(CRect(262, 370, 262 + w, 370 + h));
    button.image = picture;
    // Switches without the fade that the link button uses.
    button.fade = false;
    button.parameter = getParameter(P::kFilterMode);
    createControl(&button, nullptr);
}

Velmo_TextEdit* CZentraEditor::buildPresetNameField()
{
    Velmo_TextEdit::CInfo field(CRect(47, 11, 47 + 154, 11 + 22));
    field.kind = kKindOwnCreate;
    field.font = standardFont();
    field.fontSize = 14;
    field.editFontSize = 14;
    field.textColor = kValueColor;
    field.displayStyle = 0;
    field.alignment = 1;
    field.clickable = true;
    field.maxLength = kPresetNameLength;
    // The preset name is a property of the effect outside the parameter table, so getParameter()
    // cannot supply it.
    field.parameter = effect_ ? &effect_->presetNameProperty() : nullptr;
    createControl(&field, nullptr);
    return static_cast<Velmo_TextEdit*>(field.control);
}

void CZentraEditor::buildPresetBrowser(CFrame* frame, Velmo_TextEdit* nameField)
{
    // Shares the name field's top-left corner but is 40 pixels wider, reaching x 241 where the
    // field ends at 201.
    CPresetBrowser::CInfo browser(CRect(47, 11, 47 + 194, 11 + 22));
    browser.frame = frame;
    browser.presets = &presets_;
    browser.effect = effect_;
    browser.presetName = effect_ ? &effect_->presetNameProperty() : nullptr;
    browser.arrowLeft = image(EditorImages::kArrowLeftBig);
    browser.arrowRight = image(EditorImages::kArrowRightBig);
    browser.arrowDown = image(EditorImages::kArrowDownBig);
    browser.point = CPoint(156, 4);
    browser.nameField = nameField;
    createControl(&browser, nullptr);
}

void CZentraEditor::startUpdateCheck(CFrame* frame)
{
    // The session is configured before the views are built on it.
    updateSession_.configure(ProductIdentity::kUpdateName, ProductIdentity::kUpdateCode, kVersion, nullptr);
    // The frame owns the view; updateView_ merely borrows it, which is why close() clears it. It
    // is null without a frame.
    updateView_ = Dravo::createUpdateNotification(frame, CPoint(219, 450), &updateSession_);
}
