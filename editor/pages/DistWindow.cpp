/*
 * Lays out one column of dials for the parameters that are present and locks the rate's dial while
 * the link parameter is on. The constructor builds the dials and then calls listen, which
 * subscribes to the parameters and reads the link state. That state is kept in dialLocked_:
 * parameterChanged sets it, mouseDown uses it to keep clicks from the rate's dial, and
 * drawContents uses it to show the mark.
 */
#include "editor/pages/DistWindow.h"

#include "editor/pages/PageWindowHelpers.h"

#include "velmo/drawing/DrawContext.h"

#include "orvek/ParameterProperty.h"

namespace Velmo {

namespace {

constexpr double kTitleFontSize = 10.0;
constexpr CRect kFirstDial{5, 4, 115, 16};
constexpr CPoint kDialOffset{45, 0};
constexpr double kRowStep = 14.0;
constexpr double kGroupGap = 5.0;
constexpr CRect kMark{30, 36, 40, 48};

} // namespace

CView* CDistWindow::CInfo::create()
{
    control = new CDistWindow(*this);
    return control;
}

CDistWindow::CDistWindow(const CInfo& record) : Velmo_AttachedWindow(record), parameters_(record.parameters)
{
    setWindowColor(kWindowColor);
    setTitleFontSize(kTitleFontSize);
    markRect_ = kMark;
    // kMark is relative to the window; the offset moves it to the coordinates the window draws in.
    // The copy constructor takes over the moved rectangle and must not offset it again.
    markRect_.offset(record.viewRect.left, record.viewRect.top);
    buildDials();
    listen();
}

CDistWindow::CDistWindow(const CDistWindow& other)
    : Velmo_AttachedWindow(other), parameters_(other.parameters_), markRect_(other.markRect_)
{
    // The slots must point at this window's own dials, so each of the other window's dials is
    // looked up as its counterpart here; dialLocked_ is not copied but set again by listen.
    for (int slot = 0; slot < kParameterSlots; ++slot)
        dials_[static_cast<size_t>(slot)] = counterpartDial(other, *this, other.slotDial(slot));
    listen();
}

CDistWindow::~CDistWindow() = default;

void CDistWindow::buildDials()
{
    Velmo_MiniDial::CInfo dial;
    dial.viewRect = kFirstDial;
    dial.dialOffset = kDialOffset;
    int count = 0;
    const auto bySlot = parameters_.bySlot();
    for (int slot = 0; slot < kParameterSlots; ++slot) {
        if (!bySlot[static_cast<size_t>(slot)])
            continue;
        dial.parameter = bySlot[static_cast<size_t>(slot)];
        // The link amount snaps to its centre.
        dial.snap = slot == kRateLinkAmount ? 1 : 0;
        dials_[static_cast<size_t>(slot)] = addDial(dial);
        // Only a built dial advances the row, and the gap follows the second one built. With all
        // six present the tops are 4, 18, 37, 51, 65 and 79.
        dial.viewRect.offset(0, kRowStep);
        if (++count == 2)
            dial.viewRect.offset(0, kGroupGap);
    }
}

void CDistWindow::listen()
{
    watched_ = subscribeEach(parameters_.bySlot(), this);
    // Reads the present link state; without this call the lock would appear only after the
    // parameter's next change.
    if (Orvek::ParameterProperty* locking = parameters_.rateLowPassLink)
        parameterChanged(locking);
}

Velmo_MiniDial* CDistWindow::slotDial(int slot) const noexcept
{
    if (slot < 0 || slot >= kParameterSlots)
        return nullptr;
    return dials_[static_cast<size_t>(slot)];
}

void CDistWindow::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (parameter && parameter == parameters_.rateLowPassLink) {
        dialLocked_ = isOn(parameter);
        setDirty(true);
        return;
    }
    Velmo_AttachedWindow::parameterChanged(parameter);
}

int32_t CDistWindow::mouseDown(const CPoint& where, int32_t buttons)
{
    // Dials do not overlap: a click on the locked dial reaches no other dial.
    Velmo_MiniDial* locked = dials_[kRate];
    // A click on the locked dial is treated as a click on the title, so the dial never opens an
    // edit.
    if (isOpen() && buttons != 0 && locked && isDialLocked() && locked->hitTest(where, buttons))
        return titleMouseDown(where, buttons);
    return Velmo_AttachedWindow::mouseDown(where, buttons);
}

void CDistWindow::drawContents(CDrawContext* context)
{
    drawDials(context);
    if (isDialLocked())
        drawTab(context, markRect_, kColorPanel120);
}

bool CDistWindow::isKindOf(const char* name) const
{
    return classNameIs(name, "CDistWindow") || Velmo_AttachedWindow::isKindOf(name);
}

CView* CDistWindow::clone() const
{
    return new CDistWindow(*this);
}

const char* CDistWindow::className() const
{
    return "CDistWindow";
}

} // namespace Velmo
