/*
 * Shows the ring modulator's values on mini dials and swaps the frequency dial between the set
 * value and the linked one. Both constructors subscribe to the parameters and then hand the two
 * frequency dials to the linked pair, which binds them at once. Later a link change arrives
 * through parameterChanged or through applyDisplayValues. Both call follow, so whichever comes
 * second finds nothing left to do.
 */
#include "editor/pages/RingModWin.h"

#include "editor/pages/PageWindowHelpers.h"

#include "velmo/drawing/DrawContext.h"

#include <iterator>

namespace Velmo {

namespace {

constexpr double kTitleFontSize = 10.0;
constexpr double kDialWidth = 105.0;
constexpr double kDialHeight = 12.0;
constexpr CPoint kDialOffset{45, 0};

using Parameters = CRingModWin::Parameters;

struct DialRow {
    Orvek::ParameterProperty* Parameters::*parameter;
    double top;
    const char* label; // none: the parameter's name
    bool snap;
};

// Frequency, mix, link amount, root frequency (on the frequency parameter).
constexpr DialRow kRows[] = {
    {&Parameters::frequency, 4, nullptr, false},
    {&Parameters::mix, 18, nullptr, false},
    {&Parameters::linkAmount, 37, nullptr, true},
    {&Parameters::frequency, 51, "RootFreq", false},
};
// These two index kRows; if a row moves there, they must move too, or the wrong dials are paired.
constexpr int kFrequencyRow = 0;
constexpr int kRootRow = 3;

constexpr CRect kMark{30, 3, 40, 15};

} // namespace

CView* CRingModWin::CInfo::create()
{
    control = new CRingModWin(*this);
    return control;
}

CRingModWin::CRingModWin(const CInfo& record) : Velmo_AttachedWindow(record), parameters_(record.parameters)
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    // The constant is relative to the window: with a window at 7, 76 its corner goes from 30, 3 to
    // 37, 79.
    markRect_ = kMark;
    markRect_.offset(record.viewRect.left, record.viewRect.top);
    Velmo_MiniDial* frequencyDial = nullptr;
    Velmo_MiniDial* rootDial = nullptr;
    buildDials(&frequencyDial, &rootDial);
    listen();
    frequency_.setUp(parameters_.frequency, parameters_.linkAmount, frequencyDial, rootDial, kInitialFrequency);
}

CRingModWin::CRingModWin(const CRingModWin& other)
    : Velmo_AttachedWindow(other), parameters_(other.parameters_), markRect_(other.markRect_)
{
    listen();
    // The copy must pair its own dials, found by their position in the other window. The last fed
    // frequency comes along, so a linked copy does not fall back to kInitialFrequency.
    frequency_.setUp(parameters_.frequency, parameters_.linkAmount,
                     counterpartDial(other, *this, other.frequencyDial()),
                     counterpartDial(other, *this, other.rootDial()), other.lastFedFrequency());
}

CRingModWin::~CRingModWin() = default;

void CRingModWin::buildDials(Velmo_MiniDial** frequencyDial, Velmo_MiniDial** rootDial)
{
    Velmo_MiniDial::CInfo dial;
    dial.dialOffset = kDialOffset;
    for (int row = 0; row < static_cast<int>(std::size(kRows)); ++row) {
        Orvek::ParameterProperty* parameter = parameters_.*kRows[row].parameter;
        // A row without a parameter makes no dial and leaves its out pointer null; the other rows
        // keep their places because each top comes from the table.
        if (!parameter)
            continue;
        dial.viewRect = CRect(5, kRows[row].top, 5 + kDialWidth, kRows[row].top + kDialHeight);
        dial.parameter = parameter;
        dial.labelText = kRows[row].label;
        dial.snap = kRows[row].snap ? 1 : 0;
        Velmo_MiniDial* made = addDial(dial);
        if (row == kFrequencyRow)
            *frequencyDial = made;
        else if (row == kRootRow)
            *rootDial = made;
    }
}

void CRingModWin::listen()
{
    watched_ = subscribeEach(parameters_.bySlot(), this);
}

void CRingModWin::parameterChanged(Orvek::ParameterProperty* parameter)
{
    // The link amount ends here and is not passed on to the base class.
    if (frequency_.isLinkAmount(parameter)) {
        frequency_.follow();
        setDirty(true);
        return;
    }
    Velmo_AttachedWindow::parameterChanged(parameter);
}

void CRingModWin::setRootFrequency(float frequency) noexcept
{
    frequency_.store(frequency);
}

void CRingModWin::applyDisplayValues()
{
    // Following first lets apply work with the current link state; unlinked, it returns at once.
    if (frequency_.follow())
        setDirty(true);
    frequency_.apply();
}

void CRingModWin::drawContents(CDrawContext* context)
{
    // The mark is drawn after the dials and so lies over them.
    drawDials(context);
    if (isLinked())
        drawTab(context, markRect_, kColorPanel120);
}

bool CRingModWin::isKindOf(const char* name) const
{
    return classNameIs(name, "CRingModWin") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CRingModWin::clone() const
{
    return new CRingModWin(*this);
}

const char* CRingModWin::className() const
{
    return "CRingModWin";
}

} // namespace Velmo
