#pragma once

#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/views/Control.h"
#include "velmo/views/Frame.h"
#include "velmo/views/ViewContainer.h"

#include "orvek/ParameterProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmotest {

using namespace Velmo;

// Everything the views of a test did, in order.
using EventLog = std::vector<std::string>;

// A view that logs each event as "name:event" and answers what the test tells it.
class RecordingView : public CView {
public:
    RecordingView(const CRect& size, std::string name, EventLog& log) : CView(size), name_(std::move(name)), log_(log)
    {
    }

    int32_t mouseDown(const CPoint& where, int32_t buttons) override
    {
        lastPoint = where;
        lastButtons = buttons;
        note("down");
        return downAnswer;
    }
    int32_t mouseUp(const CPoint& where, int32_t) override
    {
        lastPoint = where;
        note("up");
        return 1;
    }
    int32_t mouseMoved(const CPoint& where, int32_t) override
    {
        lastPoint = where;
        note("moved");
        return moveAnswer;
    }
    int32_t mouseEntered(const CPoint&, int32_t) override
    {
        note("entered");
        return 1;
    }
    int32_t mouseExited(const CPoint&, int32_t) override
    {
        note("exited");
        return 1;
    }
    bool mouseWheel(const CPoint& where, float distance, int32_t) override
    {
        lastPoint = where;
        lastDistance = distance;
        note("wheel");
        return takesWheel;
    }
    int32_t keyDown(const KeyRecord&) override
    {
        note("key");
        return keyAnswer;
    }
    void focusLost() override { note("focusLost"); }

    int32_t downAnswer = 1;
    int32_t moveAnswer = 2;
    int32_t keyAnswer = -1;
    bool takesWheel = true;
    CPoint lastPoint;
    int32_t lastButtons = 0;
    float lastDistance = 0.0f;

private:
    void note(const char* event) { log_.push_back(name_ + ":" + event); }

    std::string name_;
    EventLog& log_;
};

// The smallest concrete control.
class PlainControl : public CControl {
public:
    using CControl::CControl;
    void draw(CDrawContext*) override { setDirty(false); }
    CView* clone() const override { return new PlainControl(*this); }
};

// A parameter 0..1 with the given default and value.
inline void setUpParameter(Orvek::ParameterProperty& parameter, const char* identifier, float defaultValue,
                           float value, int unitKind = 1)
{
    parameter.setup({identifier, identifier, identifier, 0.0f, 1.0f, value, defaultValue, true, 0.0f, unitKind, 0});
}

// A 534 × 488 frame without editor, on the headless window.
class FrameTest : public testing::Test {
protected:
    FrameTest() : frame(new CFrame(CRect(0, 0, 534, 488), nullptr, nullptr)) {}
    ~FrameTest() override
    {
        frame->removeAll();
        frame->release();
    }

    HeadlessFrame& window() { return *static_cast<HeadlessFrame*>(frame->getPlatformFrame()); }

    // Adds a recording view (the frame takes the reference).
    RecordingView* addRecorder(CViewContainer* to, const CRect& rect, const char* name)
    {
        auto* view = new RecordingView(rect, name, log);
        to->addView(view);
        return view;
    }
    CViewContainer* addContainer(CViewContainer* to, const CRect& rect)
    {
        auto* container = new CViewContainer(rect);
        to->addView(container);
        return container;
    }
    // Draws whatever is dirty now.
    void pass() { frame->drawNow(); }

    EventLog log;
    CFrame* frame;
};

} // namespace velmotest
