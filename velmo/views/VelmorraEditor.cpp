/*
 * Carries a plug-in editor from open to close. Opening builds the frame and its controls and joins
 * the process idle list, whose calls run a tick that delivers parameter changes, runs timers and
 * draws. Closing leaves the list and drops the frame, with lock_ keeping that apart from a tick
 * that is drawing. In between, keys and the wheel go to the frame, edit gestures go to the
 * plug-in, and construction records become controls.
 */
#include "velmo/views/VelmorraEditor.h"

#include "velmo/controls/TextDisplayInfo.h"
#include "velmo/controls/Velmo_ParamDisplay.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/views/Frame.h"
#include "velmo/views/ParameterSubscription.h"
#include "velmo/views/SharedTimer.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include "orvek/IdleList.h"
#include "orvek/OrvekOS.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Velmo {

namespace {

// The record kinds whose parameter display the editor base builds itself.
bool buildsParamDisplay(int32_t kind) noexcept
{
    // Lets 100, 101 and 103 to 107 through; 102 lies in neither test.
    return kind == kKindParamDisplay || kind == kKindParamDisplaySecond ||
           (kind >= kKindParamDisplayRangeFirst && kind <= kKindParamDisplayRangeLast);
}

} // namespace

CVelmorraEditor::CVelmorraEditor(Orvek::OrvekOS* plugin) : plugin_(plugin) {}

CVelmorraEditor::~CVelmorraEditor()
{
    leaveIdleList();
    dropFrame();
    CFrame::collectReleasedFrames();
}

void CVelmorraEditor::leaveIdleList() noexcept
{
    // The idle list must never call an editor that is closed or gone.
    Orvek::processIdleList().remove(this);
}

void CVelmorraEditor::editorSpare(int, int) {}

bool CVelmorraEditor::getRect(VelmoRect** out)
{
    // The base size is unzoomed: 400 by 300 at a zoom of 1.5 gives 600 by 450. The caller gets a
    // pointer to the member, which the next call overwrites.
    rect_ = VelmoRect(baseRect_.left * zoom_, baseRect_.top * zoom_, baseRect_.right * zoom_, baseRect_.bottom * zoom_);
    if (out)
        *out = &rect_;
    return true;
}

bool CVelmorraEditor::getEditorRect(Orvek::EditorRect& rect)
{
    VelmoRect* given = nullptr;
    if (!getRect(&given) || !given)
        return false;
    rect = Orvek::EditorRect{given->left, given->top, given->right, given->bottom};
    return true;
}

bool CVelmorraEditor::open(void* systemWindow)
{
    const bool wasOpen = open_;
    // Opening an open editor replaces its frame; it is still on the idle list, so the early return
    // below keeps it from being added twice.
    if (wasOpen)
        dropFrame();
    frame_ = Retained<CFrame>::adopt(createFrame(baseRect_, systemWindow));
    if (frame_)
        createGui(frame_.get());
    // On a first open, isOpen still answers false during createGui and this first tick.
    tick();
    systemWindow_ = systemWindow;
    open_ = true;
    if (wasOpen)
        return true;
    try {
        Orvek::processIdleList().add(this);
    } catch (...) {
        // A full idle list leaves the editor without its regular redraw; it still opens.
    }
    return true;
}

void CVelmorraEditor::close()
{
    // A drag cut short by closing would otherwise leave the plug-in with a beginEdit that has no
    // endEdit.
    endOpenGestures();
    {
        std::lock_guard guard(lock_);
        leaveIdleList();
        systemWindow_ = nullptr;
        open_ = false;
        // Takes lock_ a second time on this thread, so the lock has to be re-entrant.
        dropFrame();
    }
    CFrame::collectReleasedFrames();
}

void CVelmorraEditor::dropFrame()
{
    std::lock_guard guard(lock_);
    // The frame's views hold references on it: removing them breaks the cycle.
    if (const Retained<CFrame> frame = std::move(frame_)) {
        // No parameter reaches a view from here on: other threads only ever mark.
        endSubscriptionsOfFrame(frame.get());
        // The local reference keeps the frame alive until its views are gone.
        frame->removeAll();
    }
}

void CVelmorraEditor::idle()
{
    tick();
}

void CVelmorraEditor::tick()
{
    // Views take the changes first, then timed views mark themselves dirty, then the pass.
    applyParameterMarks();
    pumpSharedTimer();
    CFrame::collectReleasedFrames();
    // When another thread holds the lock, this tick gives up drawing and onIdle instead of
    // waiting; the changes are already delivered, and a later tick draws them.
    Core::CTryLock guard(lock_);
    if (!guard)
        return;
    if (frame_)
        frame_->drawNow();
    onIdle();
}

void CVelmorraEditor::redraw(const CRect* rect)
{
    if (!frame_)
        return;
    CRect r = rect ? *rect : frame_->viewSize();
    // A rectangle given with swapped edges is put in order, so that drawing and invalidation see
    // left <= right and top <= bottom.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    Retained<CDrawContext> context = Retained<CDrawContext>::adopt(frame_->createDrawContext());
    frame_->drawRect(context.get(), r);
    // The context draws into the back buffer; the window shows it from there.
    frame_->invalidRect(r);
}

bool CVelmorraEditor::onKeyDown(const KeyRecord& key)
{
    // Only a positive answer from the frame counts as handled; without a frame the key is refused.
    return frame_ && frame_->keyDown(key) > 0;
}

bool CVelmorraEditor::onKeyUp(const KeyRecord& key)
{
    return frame_ && frame_->keyUp(key) > 0;
}

bool CVelmorraEditor::onWheel(float distance)
{
    if (!frame_)
        return false;
    // The frame's last point came through pointFromWindow already: divided by the zoom once.
    CPoint where;
    frame_->getCurrentMousePosition(where);
    const int32_t buttons = frame_->getCurrentMouseButtons();
    return frame_->mouseWheel(where, distance, buttons);
}

void CVelmorraEditor::onIdle() {}

void CVelmorraEditor::editorSpare2(int, int) {}

void CVelmorraEditor::beginEdit(Orvek::ParameterProperty* parameter)
{
    // A parameter has one open gesture at most: a second beginEdit is dropped, and the first
    // endEdit closes it.
    if (!parameter || std::find(openGestures_.begin(), openGestures_.end(), parameter) != openGestures_.end())
        return;
    openGestures_.push_back(parameter);
    if (plugin_)
        plugin_->beginEdit(parameter);
}

void CVelmorraEditor::endEdit(Orvek::ParameterProperty* parameter)
{
    const auto open = std::find(openGestures_.begin(), openGestures_.end(), parameter);
    if (!parameter || open == openGestures_.end())
        return;
    // Erased before the plug-in is told, so a nested endEdit for the same parameter finds nothing
    // and returns.
    openGestures_.erase(open);
    if (plugin_)
        plugin_->endEdit(parameter);
}

void CVelmorraEditor::endOpenGestures()
{
    // Each round erases the entry it ends, newest first, which is what brings the loop to its end.
    while (!openGestures_.empty())
        endEdit(openGestures_.back());
}

void CVelmorraEditor::performEdit(Orvek::ParameterProperty* parameter)
{
    if (plugin_ && parameter)
        plugin_->automate(parameter);
}

void CVelmorraEditor::setBaseSize(int width, int height)
{
    baseRect_ = CRect(0.0, 0.0, width, height);
    if (frame_)
        frame_->setSize(width, height);
}

void CVelmorraEditor::createGui(CFrame* /*frame*/) {}

void CVelmorraEditor::setFrameBackground(CBitmap* bitmap)
{
    if (frame_)
        frame_->setBackground(bitmap);
}

CFrame* CVelmorraEditor::createFrame(const CRect& size, void* systemWindow)
{
    return new CFrame(size, systemWindow, this);
}

bool CVelmorraEditor::isOpen()
{
    return open_;
}

float CVelmorraEditor::getTempo()
{
    return plugin_ ? static_cast<float>(plugin_->getHostTempo()) : 0.0f;
}

void CVelmorraEditor::pointFromWindow(CPoint& out, CPoint& in)
{
    // Changes the input as well: at a zoom of 2, (100, 50) becomes (50, 25) in both points, and a
    // second call with the same input would divide again. zoomPoint leaves its input alone.
    in.x /= zoom_;
    in.y /= zoom_;
    out = in;
}

void CVelmorraEditor::zoomPoint(CPoint& out, CPoint& in)
{
    out = CPoint(in.x * zoom_, in.y * zoom_);
}

void CVelmorraEditor::zoomRect(CRect& out, CRect& in)
{
    out = CRect(in.left * zoom_, in.top * zoom_, in.right * zoom_, in.bottom * zoom_);
}

void CVelmorraEditor::createControl(Velmo_ObjectConstructorInfoBase* record, CViewContainer* container)
{
    if (!record)
        return;
    // A record that already names a frame keeps it.
    if (!record->frame)
        record->frame = frame_.get();
    CView* built = nullptr;
    if (buildsParamDisplay(record->kind)) {
        // A display kind whose record is not a CTextDisplayInfo builds nothing, and its control
        // becomes null below.
        if (auto* textRecord = dynamic_cast<CTextDisplayInfo*>(record))
            built = new Velmo_ParamDisplay(*textRecord);
    } else if (record->kind == kKindOwnCreate || record->kind == kKindTextRecord) {
        built = record->create();
    }
    record->control = built;
    if (!built)
        return;
    CViewContainer* target = container ? container : frame_.get();
    // Once added, the control's reference belongs to the container. With no target, or when
    // addView refuses, it is released here and the record's pointer cleared, so that the record
    // does not point at a destroyed control.
    if (!target || !target->addView(built)) {
        record->control = nullptr;
        built->release();
    }
}

} // namespace Velmo
