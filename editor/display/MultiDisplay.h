#pragma once

#include <array>
#include <optional>
#include <vector>

#include "velmo/views/ParameterSubscription.h"
#include "velmo/views/SharedTimer.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"
#include "velmo/views/ViewContainer.h"

#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterProperty.h"

#include <cstdint>

class CZentra;
class DisplayFeed;

namespace Velmo {

class CEnvelopeWindow;
class CFreqModWindow;
class CLimiterWindow;
class CLineVUBar;
class CPlotDisplay;
class CRingModWin;
class Velmo_AttachedWindow;

// The display area of the editor: a transparent container with a level bar at each side,
// the filter response plot between them and the seven page windows on top, in two page
// areas driven by the page parameters it owns ("PAGELEFT", "PAGERIGHT"). It shows while
// its visibility parameter (the editor's "INFOPAGE") is on and redraws itself every
// 15 ms from the shared timer. Each timer call first hands what the effect's display feed
// gathered since the last one to the children below (each may be null), pass by pass as
// the audio thread made them, then lets the page windows apply it (applyDisplayValues).
// GUI thread only; the audio thread never reaches a view.
class CMultiDisplay : public CViewContainer, public Orvek::ParameterChangeListener, public CTimerObject {
public:
    static constexpr int kParameterCount = 14;
    static constexpr int32_t kTimerMs = 15;

    class CInfo : public Velmo_ObjectConstructorInfoBase {
    public:
        // The plot's parameters, in its roles' order (CPlotDisplay::Role).
        Orvek::ParameterProperty* parameters[kParameterCount] = {};
    };

    CMultiDisplay(const CInfo& record, CZentra* effect);
    // The same settings with copies of the children and page parameters of its own.
    CMultiDisplay(const CMultiDisplay& other);
    ~CMultiDisplay() override;

    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    void parameterChanged(Orvek::ParameterProperty* parameter) override;
    void onTimer(unsigned elapsedMs) override;

    // The feed the area reads from (attached here; null detaches). A copy reads none.
    void setFeed(DisplayFeed* feed) noexcept;
    // Hands what the feed gathered to the children (the timer's first step).
    void pullFeed() noexcept;
    // Marks what of the rectangle (display coordinates) no settled open page covers, as
    // one rectangle around it: what a settled page hides needs no redraw under it.
    void markUncovered(const CRect& rect);
    // A child of a display marks the part of it that shows; elsewhere all of it.
    static void markChildDirty(CView* child);
    // A page's area (display coordinates), with the live views it overlaps.
    void markPage(const CRect& area);

    CLineVUBar* leftBar() const noexcept { return leftBar_; }
    CLineVUBar* rightBar() const noexcept { return rightBar_; }
    CPlotDisplay* plot() const noexcept { return plot_; }
    CEnvelopeWindow* envelopeWindow() const noexcept { return envelope_; }
    CLimiterWindow* limiterWindow() const noexcept { return limiter_; }
    CRingModWin* ringModWindow() const noexcept { return ringMod_; }
    CFreqModWindow* freqModWindow() const noexcept { return freqMod_; }
    Orvek::ParameterProperty& pageLeft() noexcept { return pageLeft_; }
    Orvek::ParameterProperty& pageRight() noexcept { return pageRight_; }

    // The page windows and the close button at the positions the page table gives, in
    // display coordinates; public for the editor's tests and tools.
    struct PageRects {
        CRect window;
        CRect title;
    };
    static PageRects pageRects(int page) noexcept;
    static constexpr int kPageCount = 7;

private:
    void setUpPageParameters();
    void buildPages(CZentra* effect, CFrame* frame);
    void addPage(Velmo_AttachedWindow* window);
    void findChildren();
    // The feed's page windows among the children.
    void findPageWindows();
    void resetFedViews() noexcept;
    // The meters and the plot, which the timer redraws every turn (each may be null).
    std::array<CView*, 3> liveViews() const noexcept;
    bool isLiveView(const CView* view) const noexcept;
    // What of the rectangle no settled open page covers, as one rectangle around it.
    std::optional<CRect> uncovered(const CRect& rect) const;
    void addToFrame(CRect rect);
    void flushGathered();

    Orvek::ParameterProperty pageLeft_;
    Orvek::ParameterProperty pageRight_;
    Orvek::ParameterProperty* visibility_ = nullptr;
    ParameterSubscription visibilitySubscription_;
    CLineVUBar* leftBar_ = nullptr;
    CLineVUBar* rightBar_ = nullptr;
    CPlotDisplay* plot_ = nullptr;
    CEnvelopeWindow* envelope_ = nullptr;
    CLimiterWindow* limiter_ = nullptr;
    CRingModWin* ringMod_ = nullptr;
    CFreqModWindow* freqMod_ = nullptr;
    DisplayFeed* feed_ = nullptr;
    // Marks made during the timer's turn, added to the frame at its end.
    bool gathering_ = false;
    std::vector<CRect> gathered_;
};

} // namespace Velmo
