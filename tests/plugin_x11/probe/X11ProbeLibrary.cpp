// The X11 probe build: the real effect with a small editor of the toolkit's views (a
// patterned panel and a control that drags the first parameter), so that the window layer
// can be tested in a host before the product editor exists.

#include "effect/CZentra.h"
#include "hosts/native/PluginLibrary.h"
#include "hosts/native/ZentraDescriptor.h"
#include "hosts/vst2/OrvekVST.h"
#include "orvek/ParameterProperty.h"
#include "tests/plugin_x11/probe/X11ProbeInterface.h"
#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"
#include "velmo/views/Control.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

using namespace Velmo;

// Stripes and blocks, so that a wrong row order or channel order shows.
class ProbePanel : public CView {
public:
    using CView::CView;
    // At the editor's height of 488 a band is 61 pixels high, so band 3 starts at 183. The colours
    // run from (0, 200, 40) to (210, 60, 215), within a byte, so the casts lose nothing.
    void draw(CDrawContext* context) override
    {
        const CRect size = viewSize();
        for (int band = 0; band < 8; ++band) {
            const double top = size.top + band * size.height() / 8.0;
            context->setFillColor(makeColor(static_cast<uint8_t>(band * 30), static_cast<uint8_t>(200 - band * 20),
                                            static_cast<uint8_t>(40 + band * 25)));
            context->drawRectangle(CRect(size.left, top, size.right, top + size.height() / 8.0), kDrawFilled);
        }
        // A red block near the top right corner, at x 484 to 524 and y 10 to 30 in the 534 wide
        // editor. It must follow the stripes, which would paint over it.
        context->setFillColor(makeColor(255, 0, 0));
        context->drawRectangle(CRect(size.right - 50, size.top + 10, size.right - 10, size.top + 30), kDrawFilled);
    }
    CView* clone() const override { return new ProbePanel(*this); }
};

// Dragging up raises the value: 200 pixels for the whole range, bracketed by begin and end.
class ProbeKnob : public CControl {
public:
    // Starts from the parameter's present value, so a reopened editor shows the current setting;
    // without a parameter it starts at 0.
    ProbeKnob(const CRect& size, Orvek::ParameterProperty* parameter) : CControl(size)
    {
        setParameter(parameter);
        value_ = parameter ? parameter->getNormalized() : 0.0;
    }
    void draw(CDrawContext* context) override
    {
        // The cast truncates: 0.5 gives 127, and only 1.0 gives 255, where the knob turns white.
        // The clamp keeps the product within a byte.
        const auto level = static_cast<uint8_t>(std::clamp(value_, 0.0, 1.0) * 255.0);
        context->setFillColor(makeColor(level, level, 255));
        context->drawRectangle(viewSize(), kDrawFilled);
        setDrawnValue(static_cast<float>(value_));
    }
    int32_t mouseDown(const CPoint& where, int32_t buttons) override
    {
        // Only a press with the left button starts a drag; other presses are reported as not
        // handled.
        if (!(buttons & kLButton))
            return kMouseNotHandled;
        startY_ = where.y;
        startValue_ = parameter_ ? parameter_->getNormalized() : value_;
        dragging_ = true;
        beginEdit();
        return kMouseHandled;
    }
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override
    {
        if (!dragging_ || !(buttons & kLButton))
            return CControl::mouseMoved(where, buttons);
        // Measured from the press, not from the last move, so clamping at an end loses no
        // distance. Window y grows downwards: a press at y 100 with value 0.25, moved to y 60,
        // gives 0.25 + 40 / 200 = 0.45.
        value_ = std::clamp(startValue_ + (startY_ - where.y) / 200.0, 0.0, 1.0);
        if (parameter_) {
            // The parameter takes the new value before the host is told of the edit.
            parameter_->setNormalizedFrom(this, static_cast<float>(value_));
            editToHost();
        }
        setDirty();
        return kMouseHandled;
    }
    // Ends the edit only if a drag was begun, so that beginEdit and endEdit stay paired. The
    // button is not looked at: the first release ends the drag, whichever button it was.
    int32_t mouseUp(const CPoint& /*where*/, int32_t /*buttons*/) override
    {
        if (dragging_) {
            dragging_ = false;
            endEdit();
        }
        return kMouseHandled;
    }
    CView* clone() const override { return nullptr; }

private:
    double startY_ = 0.0;
    double startValue_ = 0.0;
    bool dragging_ = false;
};

class ProbeEditor : public CVelmorraEditor {
public:
    explicit ProbeEditor(CZentra* effect) : CVelmorraEditor(effect), effect_(effect)
    {
        setBaseSize(x11probe::kEditorWidth, x11probe::kEditorHeight);
    }
    // The panel goes in first because it fills the whole editor and the controls must show on top
    // of it. The positions come from the shared header, where the tests find the same numbers to
    // aim at.
    void createGui(CFrame* frame) override
    {
        frame->addView(new ProbePanel(CRect(0, 0, x11probe::kEditorWidth, x11probe::kEditorHeight)));
        const CRect knob(x11probe::kKnobLeft, x11probe::kKnobTop, x11probe::kKnobLeft + x11probe::kKnobSize,
                         x11probe::kKnobTop + x11probe::kKnobSize);
        frame->addView(new ProbeKnob(knob, effect_->getParameter(x11probe::kKnobParameter)));

        Velmo_TextEdit::CInfo field(CRect(x11probe::kFieldLeft, x11probe::kFieldTop,
                                          x11probe::kFieldLeft + x11probe::kFieldWidth,
                                          x11probe::kFieldTop + x11probe::kFieldHeight));
        field.parameter = effect_->getParameter(x11probe::kFieldParameter);
        field.frame = frame;
        field.clickable = true;
        field.transparent = false;
        // create may return null; the editor then opens without the value field.
        if (CView* view = field.create())
            frame->addView(view);

        menu = new COptionMenu(CRect(x11probe::kMenuLeft, x11probe::kMenuTop, x11probe::kMenuLeft + x11probe::kMenuWidth,
                                     x11probe::kMenuTop + x11probe::kMenuHeight));
        for (const char* title : {"One", "Two", "Three"})
            menu->addEntry(title);
        // Makes "One" the current entry, so zxX11ProbeMenuIndex answers 0 after opening until
        // another entry is chosen.
        menu->setCurrentIndex(0);
        frame->addView(menu);
    }
    void close() override
    {
        // Dropped before the base class closes, so that the menu query answers -1 from then on and
        // does not follow a pointer to a view that is gone.
        menu = nullptr;
        CVelmorraEditor::close();
    }

    // Points at the view handed to the frame and is not deleted here. It is null before createGui
    // and after close.
    COptionMenu* menu = nullptr;

private:
    CZentra* effect_;
};

class ProbeZentra : public CZentra {
public:
    // The CZentra base is complete when this body runs, so the editor may be given the effect's
    // address. The editor keeps it as a plain pointer and does not own the effect.
    explicit ProbeZentra(Orvek::OrvekCallback* host) : CZentra(host) { setEditor(std::make_unique<ProbeEditor>(this)); }
};

bool buildProbeDescriptors(Orvek::PluginDescriptorList& list)
{
    // The description comes from the same function as the real effect's; the probe differs in what
    // createProbe builds.
    return Orvek::appendZentraDescriptor(list);
}

// Failure comes back as null in two ways: nothrow new covers the memory of the effect itself, and
// the catch covers what its constructor throws, such as a failed allocation of the editor. No
// exception leaves this function.
Orvek::OrvekOS* createProbe(Orvek::OrvekCallback* host, int32_t /*uniqueId*/)
{
    try {
        return new (std::nothrow) ProbeZentra(host);
    } catch (...) {
        return nullptr;
    }
}

ISamplerEffect* probeSamplerInterface(Orvek::OrvekOS* instance)
{
    return getSamplerInterface(instance);
}

// Goes from the C struct to the editor: the object pointer, the adapter, its effect instance, and
// that instance's editor. The untyped pointer has to be cast to AudioEffect first, as dynamic_cast
// needs a class type to start from. A null or another type on the way gives null.
ProbeEditor* editorOf(AEffect* effect)
{
    auto* adapter = effect ? dynamic_cast<Orvek::OrvekVST*>(static_cast<AudioEffect*>(effect->object)) : nullptr;
    Orvek::IPluginEditor* editor = adapter && adapter->instance() ? adapter->instance()->editor() : nullptr;
    return dynamic_cast<ProbeEditor*>(editor);
}

CFrame* frameOf(AEffect* effect)
{
    ProbeEditor* editor = editorOf(effect);
    return editor ? editor->getFrame() : nullptr;
}

} // namespace

const Orvek::PluginLibrary& Orvek::thisPluginLibrary() noexcept
{
    // Built on the first call and kept for the life of the library, so the returned reference
    // stays valid.
    static const PluginLibrary library{buildProbeDescriptors, createProbe, probeSamplerInterface};
    return library;
}

// Answers 0 when the editor is of another type, has no frame, or the frame has no platform frame.
// The test host finds this by its unmangled name, hence the C linkage and default visibility.
extern "C" __attribute__((visibility("default"))) unsigned long zxX11ProbeFrameWindow(AEffect* effect)
{
    CFrame* frame = frameOf(effect);
    IFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    return platform ? reinterpret_cast<unsigned long>(platform->getPlatformWindow()) : 0;
}

// Without a frame it returns null and leaves the three outputs unwritten, so a caller must test
// the result before reading them.
extern "C" __attribute__((visibility("default"))) const uint8_t* zxX11ProbeBackBuffer(AEffect* effect, int32_t* width,
                                                                                     int32_t* height, int32_t* stride)
{
    CFrame* frame = frameOf(effect);
    if (!frame)
        return nullptr;
    CMemoryBitmap* buffer = frame->getBackBuffer();
    *width = buffer->width();
    *height = buffer->height();
    *stride = buffer->stride();
    return buffer->bytes();
}

extern "C" __attribute__((visibility("default"))) int zxX11ProbeMenuIndex(AEffect* effect)
{
    ProbeEditor* editor = editorOf(effect);
    return editor && editor->menu ? editor->menu->getCurrentIndex() : -1;
}

// Takes no effect, because the count covers the whole library and can still be asked when no
// editor is open.
extern "C" __attribute__((visibility("default"))) int zxX11ProbeLiveFrames()
{
    return IFrame::liveCount();
}
