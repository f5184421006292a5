#pragma once

#include "velmo/controls/menus/OptionMenuGeneric.h"
#include "velmo/controls/text/Velmo_TextEditGeneric.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/input/ITextClipboard.h"
#include "velmo/input/KeyRecord.h"
#include "velmo/platform/headless/HeadlessFrame.h"
#include "velmo/platform/IMenuPresenter.h"
#include "velmo/views/Control.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"

#include "canvas/VelmoCanvas.h"
#include "orvek/ParameterProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlstest {

using namespace Velmo;

// A key by its toolkit code, and a typed character.
inline KeyRecord key(uint8_t code, uint8_t modifier = 0)
{
    KeyRecord k;
    k.virtualKey = code;
    k.modifier = modifier;
    return k;
}

inline KeyRecord typed(char c)
{
    KeyRecord k;
    k.character = c;
    return k;
}

// What a control told its listener, in order.
class RecordingListener : public CControlListener {
public:
    void valueChanged(CControl* control) override
    {
        events.push_back("changed");
        lastChanged = control;
    }
    void controlBeginEdit(CControl*) override { events.push_back("begin"); }
    void controlEndEdit(CControl*) override { events.push_back("end"); }

    std::vector<std::string> events;
    CControl* lastChanged = nullptr;
};

inline void setUpParameter(Orvek::ParameterProperty& parameter, const char* identifier, float minimum,
                           float maximum, float defaultValue, float value, int unitKind = 1, int index = 7)
{
    parameter.setup({identifier, identifier, identifier, minimum, maximum, value, defaultValue, true, 0.0f, unitKind,
                     index});
}

// A strip of `frames` frames of w × h, frame k filled with grey level `level(k)`, opaque.
template <class Level>
CBitmap* makeStrip(int w, int h, int frames, Level level)
{
    auto* strip = new CBitmap();
    strip->createOffscreen(w, h * frames);
    const agg::rendering_buffer& rows = strip->rows();
    for (int y = 0; y < h * frames; ++y) {
        uint8_t* row = const_cast<uint8_t*>(rows.row_ptr(y));
        const auto v = static_cast<uint8_t>(level(y / h));
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = v;
            row[x * 4 + 3] = 255;
        }
    }
    return strip;
}

// What the host would hear of parameter edits.
class RecordingEditor : public CVelmorraEditor {
public:
    RecordingEditor() : CVelmorraEditor(nullptr) {}
    void beginEdit(Orvek::ParameterProperty*) override { events.push_back("host begin"); }
    void endEdit(Orvek::ParameterProperty*) override { events.push_back("host end"); }
    void performEdit(Orvek::ParameterProperty* parameter) override
    {
        events.push_back("host edit " + std::to_string(parameter->value()));
    }

    std::vector<std::string> events;
};

// A 534 × 488 headless frame of the editor.
inline CFrame* makeHeadlessFrame(CVelmorraEditor* editor)
{
    CFrame* made = new CFrame(CRect(0, 0, 534, 488), nullptr, editor);
    setPlatformFrameFactory(nullptr);
    return made;
}

// A 534 × 488 frame on that window, with an editor that records host edits.
class FrameFixture : public testing::Test {
protected:
    FrameFixture() : frame(makeFrame(&editor)) {}
    ~FrameFixture() override
    {
        frame->removeAll();
        frame->release();
    }

    static CFrame* makeFrame(CVelmorraEditor* editor) { return makeHeadlessFrame(editor); }

    HeadlessFrame& window() { return *static_cast<HeadlessFrame*>(frame->getPlatformFrame()); }
    void pass() { frame->drawNow(); }
    // B, G, R, A of the back buffer at a frame point.
    const uint8_t* pixel(int x, int y) const { return frame->getCanvas()->attachedBuffer().row_ptr(y) + x * 4; }

    RecordingEditor editor;
    CFrame* frame;
};

} // namespace controlstest
