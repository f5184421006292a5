/*
 * Lays out up to six mini dials in one column and ties the frequency and mix dials to their root
 * dials, each pair steered by its link amount. The constructor builds the dials first, because the
 * pairs are set up with the pointers that buildDials returns. After that a change of a link amount
 * arrives in parameterChanged and makes its pair follow at once, while fed values wait in the
 * pairs until applyDisplayValues applies them. drawContents only asks the pairs whether they are
 * linked.
 */
#include "editor/pages/FreqModWindow.h"

#include "editor/pages/PageWindowHelpers.h"

#include "velmo/drawing/DrawContext.h"

#include "orvek/ParameterProperty.h"

namespace Velmo {

namespace {

constexpr double kTitleFontSize = 10.0;
constexpr CRect kFirstDial{5, 4, 110, 16};
constexpr CPoint kDialOffset{45, 0};
constexpr double kRowStep = 14.0;
constexpr double kGroupGap = 5.0;
constexpr int kFrequencySlot = 0;
constexpr int kMixSlot = 1;
constexpr int kFrequencyLinkSlot = 2;
constexpr int kMixLinkSlot = 3;
constexpr int kFrequencyRootSlot = 4;
constexpr int kMixRootSlot = 5;
constexpr const char* kRootLabels[] = {"FreqRoot", "Mix Root"};
// Both marks are fixed to the first two rows, one pixel higher than the dials there: the first
// dial spans 4 to 16, the second 4 + 14 = 18 to 30.
constexpr CRect kFrequencyMark{30, 3, 40, 15};
constexpr CRect kMixMark{30, 17, 40, 29};

float valueOf(Orvek::ParameterProperty* parameter)
{
    return parameter ? parameter->value() : 0.0f;
}

CRect placed(CRect rect, const CRect& window) noexcept
{
    return rect.offset(window.left, window.top);
}

} // namespace

CView* CFreqModWindow::CInfo::create()
{
    control = new CFreqModWindow(*this);
    return control;
}

CFreqModWindow::CFreqModWindow(const CInfo& record)
    : Velmo_AttachedWindow(record), parameters_(record.parameters),
      frequencyMark_(placed(kFrequencyMark, record.viewRect)), mixMark_(placed(kMixMark, record.viewRect))
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    const BuiltDials dials = buildDials();
    listen();
    // Until the feed delivers something, the set value serves as the fed one; a missing parameter
    // gives 0.
    frequency_.setUp(parameters_.frequency, parameters_.frequencyLink, dials.bySlot[kFrequencySlot],
                     dials.bySlot[kFrequencyRootSlot], valueOf(parameters_.frequency));
    mix_.setUp(parameters_.mix, parameters_.mixLink, dials.bySlot[kMixSlot], dials.bySlot[kMixRootSlot],
               valueOf(parameters_.mix));
}

// The pairs must point at this window's own dials, so each dial of the other window is translated
// to its counterpart here. The fed values carry over instead of starting again from the set
// values. The marks were already shifted by the window's origin and must not be placed twice.
CFreqModWindow::CFreqModWindow(const CFreqModWindow& other)
    : Velmo_AttachedWindow(other), parameters_(other.parameters_), frequencyMark_(other.frequencyMark_),
      mixMark_(other.mixMark_)
{
    listen();
    frequency_.setUp(parameters_.frequency, parameters_.frequencyLink,
                     counterpartDial(other, *this, other.frequency_.mainDial()),
                     counterpartDial(other, *this, other.frequency_.rootDial()), other.frequency_.fed());
    mix_.setUp(parameters_.mix, parameters_.mixLink, counterpartDial(other, *this, other.mix_.mainDial()),
               counterpartDial(other, *this, other.mix_.rootDial()), other.mix_.fed());
}

CFreqModWindow::~CFreqModWindow() = default;

CFreqModWindow::BuiltDials CFreqModWindow::buildDials()
{
    BuiltDials built;
    Velmo_MiniDial::CInfo dial;
    dial.viewRect = kFirstDial;
    dial.dialOffset = kDialOffset;
    int count = 0;
    const auto bySlot = parameters_.bySlot();
    for (int slot = 0; slot < kDialSlots; ++slot) {
        // A root dial is built even when its parameter is null. Any other empty slot is skipped:
        // it takes no row and stays null in the result.
        const bool root = slot == kFrequencyRootSlot || slot == kMixRootSlot;
        if (!root && !bySlot[static_cast<size_t>(slot)])
            continue;
        dial.parameter = bySlot[static_cast<size_t>(slot)];
        dial.labelText = root ? kRootLabels[slot - kFrequencyRootSlot] : nullptr;
        dial.snap = (slot == kFrequencyLinkSlot || slot == kMixLinkSlot) ? 1 : 0;
        built.bySlot[static_cast<size_t>(slot)] = addDial(dial);
        dial.viewRect.offset(0, kRowStep);
        // The gap follows the second dial built, whichever slot that was. With all six present the
        // tops are 4, 18, 37, 51, 65 and 79.
        if (++count == 2)
            dial.viewRect.offset(0, kGroupGap);
    }
    return built;
}

void CFreqModWindow::listen()
{
    watched_ = subscribeEach(parameters_.bySlot(), this);
}

void CFreqModWindow::parameterChanged(Orvek::ParameterProperty* parameter)
{
    const bool frequencyLink = frequency_.isLinkAmount(parameter);
    if (frequencyLink || mix_.isLinkAmount(parameter)) {
        (frequencyLink ? frequency_ : mix_).follow();
        setDirty(true);
        return;
    }
    Velmo_AttachedWindow::parameterChanged(parameter);
}

void CFreqModWindow::setLinkedValues(float frequency, float mix) noexcept
{
    frequency_.store(frequency);
    mix_.store(mix);
}

void CFreqModWindow::applyDisplayValues()
{
    // The single | is deliberate: with || a change in the frequency pair would skip follow() on
    // the mix pair. Both pairs follow their link amounts before the values are applied.
    const bool changed = frequency_.follow() | mix_.follow();
    frequency_.apply();
    mix_.apply();
    if (changed)
        setDirty(true);
}

void CFreqModWindow::drawContents(CDrawContext* context)
{
    drawDials(context);
    if (frequency_.isLinked())
        drawTab(context, frequencyMark_, kColorPanel120);
    if (mix_.isLinked())
        drawTab(context, mixMark_, kColorPanel120);
}

bool CFreqModWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "CFreqModWindow") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CFreqModWindow::clone() const
{
    return new CFreqModWindow(*this);
}

const char* CFreqModWindow::className() const
{
    return "CFreqModWindow";
}

} // namespace Velmo
