/*
 * Plays both sides of a window in memory: the frame's requests are recorded or answered from
 * stored values, and events go straight into the frame's handlers. The feeding methods store
 * pointer and button state before they call the frame, so a handler that asks for them gets the
 * values of the event in progress. Once forgetFrame has run they answer 0 or false, and keys still
 * land in the passed-on list.
 */
#include "velmo/platform/headless/HeadlessFrame.h"

#include "velmo/controls/menus/OptionMenuGeneric.h"
#include "velmo/controls/text/Velmo_TextEditGeneric.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/views/Frame.h"

namespace Velmo {

IFrame* createHeadlessFrame(CFrame* frame, const CRect& size, void* systemWindow)
{
    return new HeadlessFrame(frame, size, systemWindow);
}

HeadlessFrame::HeadlessFrame(CFrame* frame, const CRect& size, void* systemWindow)
    : frame_(frame), systemWindow_(systemWindow), size_(size)
{
}

HeadlessFrame::~HeadlessFrame() = default;

bool HeadlessFrame::getScreenPosition(CPoint& out)
{
    out = screenPosition_;
    return true;
}

bool HeadlessFrame::setSize(const CRect& rect)
{
    // The origin stays and only the extent changes: with size_ at 10, 10 to 110, 60, a rect of 0,
    // 0 to 200, 80 gives 10, 10 to 210, 90. The rectangle recorded as invalid is the one passed
    // in.
    size_.right = size_.left + rect.width();
    size_.bottom = size_.top + rect.height();
    invalidRect(rect);
    return true;
}

bool HeadlessFrame::getSize(CRect& out)
{
    out = CRect(0.0, 0.0, size_.width(), size_.height());
    return true;
}

bool HeadlessFrame::getCurrentMousePosition(CPoint& out)
{
    out = pointer_;
    return true;
}

bool HeadlessFrame::getCurrentMouseButtons(int32_t& buttons)
{
    buttons = buttons_;
    return true;
}

bool HeadlessFrame::setMouseCursor(int32_t type)
{
    cursors_.push_back(type);
    return true;
}

bool HeadlessFrame::invalidRect(const CRect& rect)
{
    invalidations_.push_back(rect);
    return true;
}

IOSTextEdit* HeadlessFrame::createTextEdit(ITextEditCallback* callback)
{
    // The edit gets a pointer to this frame's clipboard, so the frame has to outlive it; the same
    // goes for the presenter given to the option menu.
    return new Velmo_TextEditGeneric(callback, &clipboard_);
}

IOSOptionMenu* HeadlessFrame::createOptionMenu()
{
    return new COptionMenuGeneric(&presenter_);
}

void* HeadlessFrame::getPlatformWindow()
{
    return systemWindow_;
}

void HeadlessFrame::drawFrame()
{
    if (!frame_)
        return;
    Retained<CDrawContext> context = Retained<CDrawContext>::adopt(frame_->createDrawContext());
    frame_->draw(context.get());
}

void HeadlessFrame::captureMouse()
{
    captured_ = true;
}

void HeadlessFrame::releaseMouse()
{
    captured_ = false;
}

void HeadlessFrame::passKeyToHost(const KeyRecord& key, bool keyDown)
{
    passedKeys_.push_back(PassedKey{key, keyDown});
}

int32_t HeadlessFrame::pressButton(const CPoint& where, int32_t buttons)
{
    if (!frame_)
        return 0;
    pointer_ = where;
    buttons_ = buttons;
    const int32_t answer = frame_->mouseDown(where, buttons);
    // Other answers leave captured_ as it was, so a capture begun by an earlier press stays.
    if (answer == 1)
        captureMouse();
    return answer;
}

int32_t HeadlessFrame::releaseButton(const CPoint& where, int32_t buttons)
{
    if (!frame_)
        return 0;
    pointer_ = where;
    buttons_ = buttons;
    const int32_t answer = frame_->mouseUp(where, buttons);
    releaseMouse();
    return answer;
}

int32_t HeadlessFrame::movePointer(const CPoint& where, int32_t buttons)
{
    if (!frame_)
        return 0;
    pointer_ = where;
    buttons_ = buttons;
    return frame_->mouseMoved(where, buttons);
}

bool HeadlessFrame::turnWheel(const CPoint& where, float distance, int32_t modifiers)
{
    if (!frame_)
        return false;
    pointer_ = where;
    // A wheel turn moves the pointer but leaves buttons_ alone.
    return frame_->mouseWheel(where, distance, modifiers);
}

bool HeadlessFrame::pressKey(const KeyRecord& key)
{
    // Without a frame the key counts as not taken and is recorded too.
    if (frame_ && frame_->keyDown(key) > 0)
        return true;
    passKeyToHost(key, true);
    return false;
}

bool HeadlessFrame::releaseKey(const KeyRecord& key)
{
    if (frame_ && frame_->keyUp(key) > 0)
        return true;
    passKeyToHost(key, false);
    return false;
}

} // namespace Velmo
