/*
 * Fills the display area with its seven page windows and the cross that closes them. For each page
 * buildPages() combines a row of kPages with the effect's parameters in a creation record, creates
 * the window from it and adds it as a child. The cross is built after the windows because it
 * collects them from the children, and findPageWindows() runs last to store typed pointers to four
 * of them. Without an effect the windows are still built, with null parameters.
 */
#include "editor/MultiDisplay.h"

#include "editor/AttachedWindow.h"
#include "editor/DistWindow.h"
#include "editor/EnvelopeWindow.h"
#include "editor/FreqModWindow.h"
#include "editor/LFOWindow.h"
#include "editor/LimiterWindow.h"
#include "editor/RingModWindow.h"
#include "editor/SyspageWindow.h"
#include "editor/XButton.h"

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "velmo/Frame.h"

#include <iterator>

namespace Velmo {

namespace {

namespace P = ZentraParameter;

// The values index kPages, so both must keep the same order.
enum Page : int { kEnvelope, kLfo, kRingMod, kFreqMod, kDistortion, kLimiter, kSystem };

// Rectangles are left, top, right, bottom. The side picks the page parameter a window is tied to,
// and the number goes with it: Ring Mod. and Freq Mod. are both side 0, number 2, so they share
// parameter and number.
struct PageRow {
    const char* title;
    CRect window;
    CRect titleBar;
    int32_t titleKind;
    int side; // 0 left page area, 1 right, -1 none
    int32_t number;
};

// Windows whose bottom edge lay on y 157, one pixel below the 156-pixel area, are moved
// up by one pixel (the system window, which starts at the top, ends one pixel higher).
constexpr PageRow kPages[] = {
    {"Envelope", {45, 0, 247, 137}, {95, 0, 247, 15}, 0, 0, 1},
    {"LFO", {249, 0, 461, 93}, {249, 0, 401, 15}, 1, 1, 1},
    {"Ring Mod.", {7, 76, 126, 156}, {27, 142, 126, 156}, 2, 0, 2},
    {"Freq Mod.", {128, 48, 247, 156}, {128, 142, 247, 156}, 2, 0, 2},
    {"Distortion", {250, 48, 369, 156}, {250, 142, 369, 156}, 3, 1, 2},
    {"Limiter", {372, 57, 494, 156}, {372, 142, 494, 156}, 2, 1, 2},
    {"System", {27, 0, 494, 156}, {403, 0, 471, 15}, 0, -1, 2},
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kPages) == CMultiDisplay::kPageCount);

} // namespace

// A page outside 0 to kPageCount - 1 gets default rectangles instead of a read past the table.
CMultiDisplay::PageRects CMultiDisplay::pageRects(int page) noexcept
{
    if (page < 0 || page >= kPageCount)
        return {};
    return {kPages[page].window, kPages[page].titleBar};
}

void CMultiDisplay::buildPages(CZentra* effect, CFrame* frame)
{
    // Copies the part every page record has in common. Side -1, used by the system page, leaves
    // the page parameter null. The title is a string literal, so the pointer stays good after the
    // record is gone.
    auto base = [&](Velmo_AttachedWindow::CInfo& record, int page) {
        const PageRow& row = kPages[page];
        record.viewRect = row.window;
        record.frame = frame;
        record.titleText = row.title;
        record.titleRect = row.titleBar;
        record.titleKind = row.titleKind;
        record.pageParameter = row.side == 0 ? &pageLeft_ : row.side == 1 ? &pageRight_ : nullptr;
        record.pageNumber = row.number;
    };
    // Answers null without an effect, which lets the lists below be written without checks.
    auto parameter = [effect](int index) { return effect ? effect->getParameter(index) : nullptr; };
    // The cast relies on the record being one of a page window, so the cross's record must not be
    // passed here.
    auto add = [this](Velmo_ObjectConstructorInfoBase& record) {
        addPage(static_cast<Velmo_AttachedWindow*>(record.create()));
    };

    CEnvelopeWindow::CInfo envelope;
    base(envelope, kEnvelope);
    envelope.parameters = {parameter(P::kLpAttack), parameter(P::kLpRelease), parameter(P::kLpStrength),
                           parameter(P::kHpAttack), parameter(P::kHpRelease), parameter(P::kHpStrength),
                           parameter(P::kMeasurePoint), parameter(P::kEnvBoost)};
    add(envelope);

    CLFOWindow::CInfo lfo;
    base(lfo, kLfo);
    lfo.parameters = {parameter(P::kLfoRate),       parameter(P::kLfoShape),       parameter(P::kLfoSync),
                      parameter(P::kLpStrengthLfo), parameter(P::kHpStrengthLfo), parameter(P::kLfoShift),
                      parameter(P::kLfoBpm)};
    add(lfo);

    CRingModWin::CInfo ring;
    base(ring, kRingMod);
    ring.parameters = {parameter(P::kRingModFreq), parameter(P::kRingModStrength),
                       parameter(P::kRingModLinkFreqPercent), nullptr};
    add(ring);

    CFreqModWindow::CInfo freq;
    base(freq, kFreqMod);
    freq.parameters = {parameter(P::kFreqModFreq), parameter(P::kFreqModStrength),
                       parameter(P::kFreqModLinkFreqPercent), parameter(P::kFreqModLinkMixPercent), nullptr, nullptr};
    add(freq);

    CDistWindow::CInfo distortion;
    base(distortion, kDistortion);
    // The position in the list matters: CDistWindow locks slot 2, here kRateReduceLevel, while
    // slot 4, here kRateLpLink, is on. Moving either entry means changing kLockedSlot or
    // kLockingSlot too.
    distortion.parameters = {parameter(P::kDistLevel), parameter(P::kDistPrePost), parameter(P::kRateReduceLevel),
                             parameter(P::kRatePrePost), parameter(P::kRateLpLink), parameter(P::kRateLinkAmount)};
    add(distortion);

    CLimiterWindow::CInfo limiter;
    base(limiter, kLimiter);
    // The fourth entry is a property of the effect itself and not a table parameter, hence its own
    // null check.
    limiter.parameters = {parameter(P::kLimitRelease), parameter(P::kLimiterBypass), parameter(P::kLimiterOutGain),
                          effect ? &effect->globalLimiterProperty() : nullptr};
    add(limiter);

    CSyspageWindow::CInfo system;
    base(system, kSystem);
    system.effect = effect;
    system.parameters = {parameter(P::kFilterInertia)};
    // Does not go through add() because this window is given its frame before it becomes a child.
    if (auto* window = static_cast<Velmo_AttachedWindow*>(system.create())) {
        window->setFrame(frame);
        addPage(window);
    }
    // The cross closes every page window.
    CXButton::CInfo cross;
    // Twelve pixels square, starting at x 480 and so clear of the System title bar, which ends at
    // 471.
    cross.viewRect = CRect(480, 1, 492, 13);
    cross.frame = frame;
    // Takes whatever page windows are children at this point; one added later would not be closed
    // by the cross.
    for (CView* child : children_) {
        if (auto* window = dynamic_cast<Velmo_AttachedWindow*>(child))
            cross.windows.push_back(window);
    }
    if (CView* button = cross.create())
        addView(button);

    findPageWindows();
}

// Clears the four pointers first, so a window that is no longer a child leaves null and not a
// stale pointer. If a type occurred twice, the later child would win. Call it again whenever the
// page windows change.
void CMultiDisplay::findPageWindows()
{
    envelope_ = nullptr;
    limiter_ = nullptr;
    ringMod_ = nullptr;
    freqMod_ = nullptr;
    for (CView* child : children_) {
        if (auto* e = dynamic_cast<CEnvelopeWindow*>(child))
            envelope_ = e;
        else if (auto* l = dynamic_cast<CLimiterWindow*>(child))
            limiter_ = l;
        else if (auto* r = dynamic_cast<CRingModWin*>(child))
            ringMod_ = r;
        else if (auto* f = dynamic_cast<CFreqModWindow*>(child))
            freqMod_ = f;
    }
}

} // namespace Velmo
