/*
 * Builds a complete display area in a headless frame for the tests, with time and timer under
 * their control. Clicks enter through the platform frame in frame coordinates, parameters are
 * changed directly, and drawing happens when a test asks for it. The recording editor and the host
 * listener can write to one log, which then shows the order of begin, automate and end across
 * both. The parameters are fixture members that the views point to, so the views must be gone
 * before the members are.
 */
#pragma once

#include "editor/display/LineVUBar.h"
#include "editor/display/MultiDisplay.h"
#include "editor/display/PlotDisplay.h"
#include "editor/display/Velmo_AttachedWindow.h"

#include "effect/ParameterTable.h"
#include "orvek/ParameterProperty.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/platform/headless/ManualClock.h"
#include "velmo/platform/headless/SteppableTimerHost.h"
#include "velmo/views/Frame.h"
#include "velmo/views/SharedTimer.h"
#include "velmo/views/VelmorraEditor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace displaytest {

using namespace Velmo;
namespace P = ZentraParameter;

// The host's side of an editor: edits bracketed by begin and end.
class RecordingEditor : public CVelmorraEditor {
public:
    RecordingEditor() : CVelmorraEditor(nullptr) {}
    void beginEdit(Orvek::ParameterProperty* p) override { log.push_back(std::string("begin ") + p->identifier()); }
    void endEdit(Orvek::ParameterProperty* p) override { log.push_back(std::string("end ") + p->identifier()); }

    std::vector<std::string> log;
};

// Listens to a parameter as the host adapter does: every change is automation.
class HostListener : public Orvek::ParameterChangeListener {
public:
    // Given the editor's log, the listener adds its entries between the editor's begin and end. It
    // keeps references to both arguments, so it must be destroyed before the parameter and the
    // log; as a local of a test body it is.
    HostListener(Orvek::ParameterProperty& parameter, std::vector<std::string>& log) : parameter_(parameter), log_(log)
    {
        parameter_.addListener(this, false);
    }
    // Without this the parameter would go on calling a destroyed listener.
    ~HostListener() override { parameter_.removeListener(this); }
    void parameterChanged(Orvek::ParameterProperty* p) override
    {
        log_.push_back(std::string("automate ") + p->identifier());
        values.push_back(p->getNormalized());
    }

    std::vector<float> values;

private:
    Orvek::ParameterProperty& parameter_;
    std::vector<std::string>& log_;
};

// The display area as the editor builds it, at (19, 53) of a headless 534 × 488 frame, over
// the effect's parameter table, with a manual clock and a stepped shared timer.
class DisplayFixture : public testing::Test {
protected:
    static constexpr double kLeft = 19.0;
    static constexpr double kTop = 53.0;

    DisplayFixture()
    {
        // The parameters are set up before the display is made, because its record takes pointers
        // to them and its views read them.
        for (int i = 0; i < P::kParameterCount; ++i)
            params[static_cast<size_t>(i)].setup(kParameterTable[i]);
        infoPage.setup({"INFOPAGE", "", "", 0.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, 1, 0});
        frame = new CFrame(CRect(0, 0, 534, 488), nullptr, &editor);
        CMultiDisplay::CInfo record;
        record.viewRect = CRect(kLeft, kTop, kLeft + 496, kTop + 156);
        record.frame = frame;
        record.visibilityParameter = &infoPage;
        // The order is the contract here: position i in this list fills the plot's role i,
        // whatever the index in the effect's table. Swapping two entries would feed the plot the
        // wrong parameter without an error.
        const int plotRoles[] = {P::kLowPassFreq,   P::kHighPassFreq,   P::kLowPassSlope, P::kHighPassSlope,
                                 P::kLowPassQ,      P::kHighPassQ,      P::kLowPassQWidth, P::kHighPassQWidth,
                                 P::kFilterMode,    P::kLpStrength,     P::kHpStrength,   P::kLpStrengthLfo,
                                 P::kHpStrengthLfo};
        for (size_t i = 0; i < std::size(plotRoles); ++i)
            record.parameters[i] = &param(plotRoles[i]);
        display = new CMultiDisplay(record, nullptr);
        frame->addView(display);
    }
    ~DisplayFixture() override
    {
        // This runs before the members are destroyed, so views that unregister from parameters, or
        // still use the clock or the editor, find them alive.
        frame->removeAll();
        frame->release();
    }

    Orvek::ParameterProperty& param(int index) { return params[static_cast<size_t>(index)]; }
    HeadlessFrame& window() { return *static_cast<HeadlessFrame*>(frame->getPlatformFrame()); }
    // A display point in frame coordinates.
    static CPoint at(double x, double y) { return CPoint(kLeft + x, kTop + y); }
    // Returns the first page window with exactly this title, or null if there is none. The kind is
    // checked before the cast, since the display also holds views of other classes.
    Velmo_AttachedWindow* page(const char* title)
    {
        for (int i = 0; i < display->viewCount(); ++i) {
            CView* v = display->viewAt(i);
            if (v->isKindOf("Velmo_AttachedWindow") && std::string(static_cast<Velmo_AttachedWindow*>(v)->getTitle()) == title)
                return static_cast<Velmo_AttachedWindow*>(v);
        }
        return nullptr;
    }
    // The window must not be null. Its title rectangle counts from the display's corner, so the
    // point is moved into the frame before it is sent.
    void clickTitle(Velmo_AttachedWindow* w)
    {
        const CPoint c = w->getTitleRect().getCenter();
        window().pressButton(at(c.x, c.y), kLButton);
        window().releaseButton(at(c.x, c.y), 0);
    }
    // One redraw after `ms` milliseconds.
    void redrawAfter(uint32_t ms)
    {
        // Time moves before the drawing, so the redraw sees the new time; marking the whole frame
        // dirty makes sure there is something to draw.
        clock.advance(ms);
        frame->setDirty(true);
        frame->drawNow();
    }

    // The clock and the timer host exist before the constructor's body makes the display, so the
    // display's timer starts on the stepped host. Being declared first, they are also destroyed
    // last.
    ManualClock clock{5000};
    CSteppableTimerHost timerHost{sharedTimer()};
    std::array<Orvek::ParameterProperty, P::kParameterCount> params;
    Orvek::ParameterProperty infoPage;
    RecordingEditor editor;
    CFrame* frame = nullptr;
    CMultiDisplay* display = nullptr;
};

} // namespace displaytest
