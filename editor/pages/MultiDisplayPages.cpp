/*
 * Builds the page windows of the display area from one table of rectangles, titles and page
 * numbers. For each row a record is filled with the table's data and the parameters to show,
 * creates its window, and the window goes to addPage. The closing cross is made after them because
 * it collects the windows already among the children. The typed window pointers are looked up
 * last, by class.
 */
#include "editor/display/MultiDisplay.h"

#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/display/XButton.h"
#include "editor/pages/PageParameters.h"

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "velmo/views/Frame.h"

#include <iterator>

namespace Velmo {

namespace {

namespace P = ZentraParameter;

// The values index kPages, so both must keep the same order; the assertion below compares only the
// number of rows.
enum Page : int { kEnvelope, kLfo, kRingMod, kFreqMod, kDistortion, kLimiter, kSystem };

// The page area whose page parameter a window follows.
enum class PageArea { kLeft, kRight, kNone };

struct PageRow {
    const char* title;
    CRect window;
    CRect titleBar;
    TitleKind titleKind;
    PageArea area;
    // Windows may share a number within an area: Ring Mod. and Freq Mod. both have 2 on the left,
    // where Envelope has 1.
    int32_t number;
};

using enum TitleKind;
using enum PageArea;

// Windows whose bottom edge lay on y 157, one pixel below the 156-pixel area, are moved
// up by one pixel (the system window, which starts at the top, ends one pixel higher).
constexpr PageRow kPages[] = {
    {"Envelope", {45, 0, 247, 137}, {95, 0, 247, 15}, kTopRight, kLeft, 1},
    {"LFO", {249, 0, 461, 93}, {249, 0, 401, 15}, kTopLeft, kRight, 1},
    {"Ring Mod.", {7, 76, 126, 156}, {27, 142, 126, 156}, kBottomRight, kLeft, 2},
    {"Freq Mod.", {128, 48, 247, 156}, {128, 142, 247, 156}, kBottomRight, kLeft, 2},
    {"Distortion", {250, 48, 369, 156}, {250, 142, 369, 156}, kBottomLeft, kRight, 2},
    {"Limiter", {372, 57, 494, 156}, {372, 142, 494, 156}, kBottomRight, kRight, 2},
    {"System", {27, 0, 494, 156}, {403, 0, 471, 15}, kTopRight, kNone, 2},
};
static_assert(std::size(kPages) == CMultiDisplay::kPageCount);

} // namespace

CMultiDisplay::PageRects CMultiDisplay::pageRects(int page) noexcept
{
    // A page outside the table gets default rectangles instead of a read past the array.
    if (page < 0 || page >= kPageCount)
        return {};
    return {kPages[page].window, kPages[page].titleBar};
}

void CMultiDisplay::buildPages(CZentra* effect, CFrame* frame)
{
    auto base = [&](Velmo_AttachedWindow::CInfo& record, int page) {
        const PageRow& row = kPages[page];
        record.viewRect = row.window;
        record.frame = frame;
        record.titleText = row.title;
        record.titleRect = row.titleBar;
        record.titleKind = row.titleKind;
        // Only System belongs to neither area, so it alone gets a null page parameter.
        record.pageParameter = row.area == kLeft ? &pageLeft_ : row.area == kRight ? &pageRight_ : nullptr;
        record.pageNumber = row.number;
    };
    // Without an effect each lookup gives null, and the windows are still built, with empty slots.
    const ParameterLookup parameter = [effect](P::Index index) {
        return effect ? effect->getParameter(index) : nullptr;
    };
    // One page window from its table row and the parameters it shows.
    auto add = [&](auto record, int page, const auto& parameters) {
        base(record, page);
        record.parameters = parameters;
        addPage(static_cast<Velmo_AttachedWindow*>(record.create()));
    };

    add(CEnvelopeWindow::CInfo(), kEnvelope, envelopePageParameters(parameter));
    add(CLFOWindow::CInfo(), kLfo, lfoPageParameters(parameter));
    add(CRingModWin::CInfo(), kRingMod, ringModPageParameters(parameter));
    add(CFreqModWindow::CInfo(), kFreqMod, freqModPageParameters(parameter));
    add(CDistWindow::CInfo(), kDistortion, distortionPageParameters(parameter));
    add(CLimiterWindow::CInfo(), kLimiter,
        limiterPageParameters(parameter, effect ? &effect->globalLimiterProperty() : nullptr));

    // Written out instead of going through add because this record also takes the effect, and the
    // finished window is given the frame directly.
    CSyspageWindow::CInfo system;
    base(system, kSystem);
    system.effect = effect;
    system.parameters = systemPageParameters(parameter);
    if (auto* window = static_cast<Velmo_AttachedWindow*>(system.create())) {
        window->setFrame(frame);
        addPage(window);
    }
    // The cross closes every page window.
    CXButton::CInfo cross;
    cross.viewRect = CRect(480, 1, 492, 13);
    cross.frame = frame;
    // A page window added after this loop would be absent from the cross's list.
    for (CView* child : children_) {
        if (auto* window = dynamic_cast<Velmo_AttachedWindow*>(child))
            cross.windows.push_back(window);
    }
    if (CView* button = cross.create())
        addView(button);

    findPageWindows();
}

void CMultiDisplay::findPageWindows()
{
    // Cleared first, so a window that is not among the children leaves null and not an old
    // pointer.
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
