/*
 * Builds a small headless editor for the page tests: a frame, a screen container with the
 * background, the effect's parameters and a recording editor. A page helper fills a record with
 * parameters, and addPage() adds the shared layout data, creates the window and puts it in the
 * screen. Tests then call open(), which draws until the animation is over, and send mouse events
 * with drag(). Edits come back through the editor's log.
 */
#pragma once

#include "editor/display/MultiDisplay.h"
#include "editor/EditorImages.h"
#include "editor/pages/PageParameters.h"

#include "effect/HostParameters.h"
#include "effect/ParameterTable.h"
#include "orvek/PropertyManager.h"
#include "tests/support/Golden.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/platform/headless/ManualClock.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pagestest {

using namespace Velmo;
namespace P = ZentraParameter;

// Logs the edits the frame passes on ("begin LFO Rate", "end LFO Rate").
class RecordingEditor : public CVelmorraEditor {
public:
    RecordingEditor() : CVelmorraEditor(nullptr) {}
    void beginEdit(Orvek::ParameterProperty* parameter) override
    {
        log.push_back(std::string("begin ") + parameter->identifier());
    }
    void endEdit(Orvek::ParameterProperty* parameter) override
    {
        log.push_back(std::string("end ") + parameter->identifier());
    }
    std::vector<std::string> log;
};

// The display area (496 × 156) on its own: a headless frame whose screen shows the
// editor background's display part, the effect's parameters and the two page
// parameters. Page windows are built as the display area builds them.
// The pages in the display area's table order.
enum Page : int { kEnvelope, kLfo, kRingMod, kFreqMod, kDistortion, kLimiter };

class PageTest : public ::testing::Test {
protected:
    PageTest() : parameters_(createHostParameters(nullptr))
    {
        // Must come before the get() below. The destructor gives the images back with release().
        EditorImages::acquire();
        global.setup({"GLOBAL.LIMITER", "Global", "Global", 0.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, 8, -1});
        for (Orvek::ParameterProperty* page : {&pageLeft, &pageRight})
            page->setup({"PAGE", "Page", "Page", 0.0f, 10.0f, 0.0f, 0.0f, false, 0.0f, 13, -1});
        // The frame keeps the editor's address. The editor is a member, so it exists before this
        // body runs and outlives the frame.
        frame = new CFrame(CRect(0, 0, 496, 156), nullptr, &editor);
        screen = new CViewContainer(CRect(0, 0, 496, 156), frame, EditorImages::get(EditorImages::kBackground));
        screen->setBackgroundOffset(CPoint(19, 53));
        frame->addView(screen);
    }
    ~PageTest() override
    {
        // Views go first, then the frame, then the images they draw with. Members are destroyed
        // after this body, so the parameters and the editor are still alive while the windows are
        // torn down.
        frame->removeAll();
        frame->release();
        EditorImages::release();
    }

    Orvek::ParameterProperty* parameter(P::Index index) const { return parameters_->parameter(index); }
    ParameterLookup lookup() const
    {
        // Captures the fixture, so the lookup must not be used after the test ends.
        return [this](P::Index index) { return parameter(index); };
    }

    // The caller sets record.parameters and this fills in the rest, so the record is changed.
    // Window must be the type that its CInfo creates.
    template <class Window>
    Window* addPage(Page page, typename Window::CInfo& record)
    {
        // Both tables are indexed by Page and must keep the order of that enum.
        static constexpr const char* kTitles[] = {"Envelope", "LFO", "Ring Mod.", "Freq Mod.", "Distortion", "Limiter"};
        using enum TitleKind;
        static constexpr TitleKind kTitleKinds[] = {kTopRight,    kTopLeft,    kBottomRight,
                                                    kBottomRight, kBottomLeft, kBottomRight};
        const CMultiDisplay::PageRects rects = CMultiDisplay::pageRects(page);
        record.viewRect = rects.window;
        record.titleRect = rects.title;
        record.titleText = kTitles[page];
        record.titleKind = kTitleKinds[page];
        // Envelope, ring and frequency modulation belong to the left page parameter, the others to
        // the right.
        record.pageParameter = page == kEnvelope || page == kRingMod || page == kFreqMod ? &pageLeft : &pageRight;
        // Together with the side this places a window: the limiter is right, page 2, which it
        // shares with the distortion.
        record.pageNumber = page == kEnvelope || page == kLfo ? 1 : 2;
        record.frame = frame;
        auto* window = static_cast<Window*>(record.create());
        // The screen holds the window from here on, and callers use the returned pointer without
        // releasing it.
        screen->addView(window);
        return window;
    }

    CEnvelopeWindow* envelope()
    {
        CEnvelopeWindow::CInfo record;
        record.parameters = envelopePageParameters(lookup());
        return addPage<CEnvelopeWindow>(kEnvelope, record);
    }
    CLFOWindow* lfo()
    {
        CLFOWindow::CInfo record;
        record.parameters = lfoPageParameters(lookup());
        return addPage<CLFOWindow>(kLfo, record);
    }
    CRingModWin* ringMod()
    {
        CRingModWin::CInfo record;
        record.parameters = ringModPageParameters(lookup());
        return addPage<CRingModWin>(kRingMod, record);
    }
    CFreqModWindow* freqMod()
    {
        CFreqModWindow::CInfo record;
        record.parameters = freqModPageParameters(lookup());
        return addPage<CFreqModWindow>(kFreqMod, record);
    }
    CDistWindow* distortion()
    {
        CDistWindow::CInfo record;
        record.parameters = distortionPageParameters(lookup());
        return addPage<CDistWindow>(kDistortion, record);
    }
    CLimiterWindow* limiter()
    {
        CLimiterWindow::CInfo record;
        // The limiter also needs the global parameter, which is not in the effect's table and so
        // is passed separately.
        record.parameters = limiterPageParameters(lookup(), &global);
        return addPage<CLimiterWindow>(kLimiter, record);
    }

    // Opens the window and lets its animation finish.
    void open(Velmo_AttachedWindow* window)
    {
        window->setOpen(true);
        draw();
    }
    void draw()
    {
        // Three passes move the clock by 600 in total, giving the animation several steps. Marking
        // the screen dirty makes each pass draw even if nothing changed.
        for (int i = 0; i < 3; ++i) {
            clock.advance(200);
            screen->setDirty(true);
            frame->drawNow();
        }
    }
    HeadlessFrame& platform() const { return *static_cast<HeadlessFrame*>(frame->getPlatformFrame()); }
    // A left-button drag of `dy` pixels (negative: up) from `from`.
    void drag(const CPoint& from, double dy, int32_t buttons = kLButton)
    {
        // The whole distance arrives in a single move, so a test sees one step of `dy` between
        // press and release.
        platform().pressButton(from, buttons);
        platform().movePointer(CPoint(from.x, from.y + dy), buttons);
        platform().releaseButton(CPoint(from.x, from.y + dy), 0);
    }
    static CPoint centreOf(Velmo_MiniDial* dial) { return dial->viewSize().getCenter(); }
    // The window's dial bound to the parameter, none when no dial is.
    static Velmo_MiniDial* dialFor(const Velmo_AttachedWindow* window, Orvek::ParameterProperty* parameter)
    {
        // The first match wins. An unlinked ring modulator has two dials on the frequency, and the
        // one with the lower index is returned. Passing null would match a dial without a
        // parameter.
        for (int i = 0; i < window->dialCount(); ++i) {
            if (window->dialAt(i)->getParameter() == parameter)
                return window->dialAt(i);
        }
        return nullptr;
    }

    ::testing::AssertionResult matchesGolden(const std::string& name)
    {
        draw();
        CMemoryBitmap* back = frame->getBackBuffer();
        // The back buffer is stored bottom row first.
        const uint8_t* top = back->bytes() + static_cast<size_t>(back->height() - 1) * back->stride();
        return zxtest::matchesGolden("editor/" + name, top, static_cast<unsigned>(back->width()),
                                     static_cast<unsigned>(back->height()), -back->stride());
    }

    ManualClock clock{100000};
    RecordingEditor editor;
    Orvek::ParameterProperty global;
    Orvek::ParameterProperty pageLeft;
    Orvek::ParameterProperty pageRight;
    // Released in the destructor. The screen gets no release of its own there, as it is removed
    // together with the frame's other views.
    CFrame* frame = nullptr;
    CViewContainer* screen = nullptr;

private:
    std::unique_ptr<Orvek::CPropertyManager> parameters_;
};

} // namespace pagestest
