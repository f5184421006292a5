#include "editor/display/MultiDisplay.h"

#include "editor/display/LineVUBar.h"
#include "editor/display/PlotDisplay.h"
#include "editor/display/Velmo_AttachedWindow.h"

#include "velmo/views/Frame.h"

#include "orvek/ParameterText.h"

#include <algorithm>

namespace Velmo {

namespace {

// Four characters read as a little-endian 32-bit number.
constexpr int32_t fourCharacters(const char (&code)[5]) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 |
                                static_cast<uint32_t>(code[2]) << 16 | static_cast<uint32_t>(code[3]) << 24);
}

const ParameterDescriptor kPageLeft{"PAGELEFT", "PAGELEFT", "PAGELEFT", 0.0f, 10.0f, 0.0f, 0.0f, false, 0.0f,
                                    Orvek::kUnitInteger, fourCharacters("LEGP")};
const ParameterDescriptor kPageRight{"PAGERIGHT", "PAGERIGHT", "PAGERIGHT", 0.0f, 10.0f, 0.0f, 0.0f, false, 0.0f,
                                     Orvek::kUnitInteger, fourCharacters("REGP")};

} // namespace

CMultiDisplay::CMultiDisplay(const CInfo& record, CZentra* effect)
    : CViewContainer(record.viewRect, record.frame, nullptr)
{
    setUpPageParameters();
    visibility_ = record.visibilityParameter;
    if (record.frame)
        setFrame(record.frame);
    setTransparent(true);
    visibilitySubscription_.bind(visibility_, this, true);

    const double w = size_.width();
    const double h = size_.height();
    leftBar_ = new CLineVUBar(CRect(5.0, 15.0, 25.0, h - 15.0), this);
    rightBar_ = new CLineVUBar(CRect(w - 25.0, 15.0, w - 5.0, h - 15.0), this);
    plot_ = new CPlotDisplay(CRect(27.0, 15.0, w - 27.0, h - 15.0), record.parameters, kParameterCount);
    plot_->setParentView(this);
    addView(leftBar_);
    addView(rightBar_);
    addView(plot_);
    buildPages(effect, record.frame);
    addTimer(this, kTimerMs);
}

CMultiDisplay::CMultiDisplay(const CMultiDisplay& other) : CViewContainer(other), visibility_(other.visibility_)
{
    setUpPageParameters();
    pageLeft_.setValue(const_cast<Orvek::ParameterProperty&>(other.pageLeft_).value());
    pageRight_.setValue(const_cast<Orvek::ParameterProperty&>(other.pageRight_).value());
    for (CView* child : children_) {
        if (!child->isKindOf("Velmo_AttachedWindow"))
            continue;
        auto* window = static_cast<Velmo_AttachedWindow*>(child);
        if (window->getPageParameter() == &other.pageLeft_)
            window->setPageParameter(&pageLeft_);
        else if (window->getPageParameter() == &other.pageRight_)
            window->setPageParameter(&pageRight_);
    }
    findChildren();
    visibilitySubscription_.bind(visibility_, this, true);
    addTimer(this, kTimerMs);
}

CMultiDisplay::~CMultiDisplay()
{
    setFeed(nullptr);
    visibilitySubscription_.reset();
    removeTimer(this);
    // The windows listen to the page parameters: they go first.
    removeAll(true);
}

void CMultiDisplay::setUpPageParameters()
{
    pageLeft_.setup(kPageLeft);
    pageRight_.setup(kPageRight);
}

void CMultiDisplay::findChildren()
{
    leftBar_ = rightBar_ = nullptr;
    plot_ = nullptr;
    for (CView* child : children_) {
        if (dynamic_cast<CLineVUBar*>(child))
            (leftBar_ ? rightBar_ : leftBar_) = static_cast<CLineVUBar*>(child);
        else if (auto* plot = dynamic_cast<CPlotDisplay*>(child))
            plot_ = plot;
    }
    findPageWindows();
}

void CMultiDisplay::addPage(Velmo_AttachedWindow* window)
{
    if (window)
        addView(window);
}

void CMultiDisplay::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (parameter && parameter == visibility_)
        setVisible(parameter->getNormalized() >= 0.5f);
}

void CMultiDisplay::onTimer(unsigned /*elapsedMs*/)
{
    // The marks of one turn are gathered and merged, so that nothing is drawn twice.
    gathering_ = true;
    pullFeed();
    for (CView* child : children_) {
        if (child->isKindOf("Velmo_AttachedWindow"))
            static_cast<Velmo_AttachedWindow*>(child)->applyDisplayValues();
    }
    // Only what moved is drawn again: the meters and the plot where no page covers it;
    // pages with something new to show marked themselves.
    if (getVisibleFlag()) {
        for (CView* view : liveViews()) {
            if (view)
                markUncovered(view->viewSize());
        }
    }
    gathering_ = false;
    flushGathered();
}

void CMultiDisplay::flushGathered()
{
    // Overlapping marks become one: the views under both are then drawn once.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < gathered_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < gathered_.size() && !merged; ++j) {
                if (!rectsOverlap(gathered_[i], gathered_[j]))
                    continue;
                gathered_[i].unite(gathered_[j]);
                gathered_.erase(gathered_.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    for (const CRect& rect : gathered_)
        addToFrame(rect);
    gathered_.clear();
}

void CMultiDisplay::markChildDirty(CView* child)
{
    auto* display = dynamic_cast<CMultiDisplay*>(child->getParentView());
    if (!display) {
        child->CView::setDirty(true);
        return;
    }
    // The timer's turn marks the meters and the plot once at its end: the marks of each
    // pass it hands them would only be merged away again.
    if (display->gathering_ && display->isLiveView(child))
        return;
    display->markUncovered(child->viewSize());
}

std::array<CView*, 3> CMultiDisplay::liveViews() const noexcept
{
    return {leftBar_, rightBar_, plot_};
}

bool CMultiDisplay::isLiveView(const CView* view) const noexcept
{
    const std::array<CView*, 3> live = liveViews();
    return view && std::find(live.begin(), live.end(), view) != live.end();
}

std::optional<CRect> CMultiDisplay::uncovered(const CRect& rect) const
{
    std::vector<CRect> parts{rect};
    for (CView* child : children_) {
        auto* page = dynamic_cast<Velmo_AttachedWindow*>(child);
        if (!page || !page->isOpen() || page->isAnimating())
            continue;
        std::vector<CRect> left;
        for (const CRect& part : parts)
            subtractRect(part, page->viewSize(), left);
        parts = std::move(left);
    }
    if (parts.empty())
        return std::nullopt;
    // One rectangle around what is left: a view drawn once per pass, however it is cut.
    CRect around = parts.front();
    for (const CRect& part : parts)
        around.unite(part);
    return around;
}

void CMultiDisplay::markUncovered(const CRect& rect)
{
    if (const std::optional<CRect> around = uncovered(rect))
        addToFrame(*around);
}

void CMultiDisplay::markPage(const CRect& area)
{
    // A page drawn again is drawn with the plot and the meters around it in one pass, so
    // that their marks that follow fall inside it and nothing is drawn twice.
    CRect around = area;
    for (CView* view : liveViews()) {
        if (!view)
            continue;
        if (const std::optional<CRect> live = uncovered(view->viewSize()); live && rectsOverlap(*live, area))
            around.unite(*live);
    }
    addToFrame(around);
}

void CMultiDisplay::addToFrame(CRect rect)
{
    if (gathering_) {
        gathered_.push_back(rect);
        return;
    }
    CFrame* frame = getFrame();
    if (!frame || !isVisible())
        return;
    // Display coordinates to the frame's.
    rect.offset(size_.left, size_.top);
    frame->localRectToFrame(this, rect);
    frame->addDirtyRect(rect);
}

bool CMultiDisplay::isKindOf(const char* name) const
{
    return classNameIs(name, "CMultiDisplay") || CViewContainer::isKindOf(name);
}

CView* CMultiDisplay::clone() const
{
    return new CMultiDisplay(*this);
}

const char* CMultiDisplay::className() const
{
    return "CMultiDisplay";
}

} // namespace Velmo
