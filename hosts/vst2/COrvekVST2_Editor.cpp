/*
 * Links a VST 2.4 host to the toolkit editor through a child window. The window's existence is the
 * only record of being open: open() creates it before the toolkit editor enters it, and close()
 * undoes this in reverse order. idle() pumps the window, closes it if it broke, then gives the
 * toolkit editor and the shared idle list their turns.
 */
#include "hosts/vst2/COrvekVST2_Editor.h"

#include "orvek/IdleList.h"

#include <cstdint>

namespace Orvek {

namespace {

constexpr double kFallbackSize = 100.0;

int16_t toRectValue(double value) noexcept
{
    // The fraction is cut off, so 640.9 gives 640. Going through int32_t keeps values just past
    // the 16-bit range from being an undefined conversion.
    return static_cast<int16_t>(static_cast<int32_t>(value));
}

} // namespace

COrvekVST2_Editor::COrvekVST2_Editor(AudioEffect* effect, IPluginEditor* toolkitEditor)
    : COrvekVST2_Editor(effect, toolkitEditor, Vst2Host::createEditorWindow())
{
}

COrvekVST2_Editor::COrvekVST2_Editor(AudioEffect* effect, IPluginEditor* toolkitEditor,
                                     std::unique_ptr<Vst2Host::EditorWindow> window)
    : AEffEditor(effect), toolkitEditor_(toolkitEditor), window_(std::move(window))
{
}

COrvekVST2_Editor::~COrvekVST2_Editor()
{
    // The toolkit editor is called here if the window is still open, so it must outlive this
    // object.
    close();
}

void COrvekVST2_Editor::readToolkitRect(double& left, double& top, double& right, double& bottom) const
{
    // The fallback is written first and stays unless the toolkit editor supplies a rectangle.
    left = top = 0.0;
    right = bottom = kFallbackSize;
    EditorRect given;
    if (toolkitEditor_ && toolkitEditor_->getEditorRect(given)) {
        left = given.left;
        top = given.top;
        right = given.right;
        bottom = given.bottom;
    }
}

bool COrvekVST2_Editor::getRect(ERect** rect)
{
    EditorRect given;
    // ERect wants top before left. Without a new answer rect_ keeps its last values, and the host
    // gets a pointer to this member, so it holds only as long as the object does.
    if (toolkitEditor_ && toolkitEditor_->getEditorRect(given))
        rect_ = {toRectValue(given.top), toRectValue(given.left), toRectValue(given.bottom), toRectValue(given.right)};
    *rect = &rect_;
    return true;
}

bool COrvekVST2_Editor::open(void* parent)
{
    if (!parent || !window_ || !toolkitEditor_)
        return false;
    // Reopening closes first, so the toolkit editor gets a close() before its next open().
    if (isOpen())
        close();
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    readToolkitRect(left, top, right, bottom);
    // Only the size is used: a left of 10 and a right of 650 make a window 640 wide.
    const auto width = static_cast<int>(right - left);
    const auto height = static_cast<int>(bottom - top);
    const auto parentId = reinterpret_cast<Vst2Host::NativeWindowId>(parent);
    if (!window_->create(parentId, width, height))
        return false;
    parentWindow_ = parentId;
    toolkitEditor_->open(window_->systemWindow());
    return true;
}

void COrvekVST2_Editor::close()
{
    // This makes a second call harmless: the toolkit editor is closed once for each window.
    if (!window_ || !window_->exists())
        return;
    // The toolkit editor must leave while its window still exists.
    if (toolkitEditor_)
        toolkitEditor_->close();
    window_->destroy();
    parentWindow_ = 0;
}

bool COrvekVST2_Editor::isOpen() const
{
    return window_ && window_->exists();
}

void COrvekVST2_Editor::idle()
{
    if (isOpen())
        window_->pump();
    // Asked again because pumping events may have ended the window. The toolkit editor's idle
    // below runs even when no window is open.
    if (isOpen() && window_->isBroken())
        close();
    // The editor's idle is its whole turn: parameter marks, the shared timer, drawing. The
    // idle list then serves the other instances' editors; this one has had its turn.
    if (toolkitEditor_)
        toolkitEditor_->idle();
    processIdleList().tick(toolkitEditor_);
}

bool COrvekVST2_Editor::onKeyDown(VstKeyCode& keyCode)
{
    const EditorKey key{keyCode.character, keyCode.virt, keyCode.modifier};
    // Without a toolkit editor the key is reported as not handled.
    return toolkitEditor_ && toolkitEditor_->onKeyDown(key);
}

bool COrvekVST2_Editor::onKeyUp(VstKeyCode& keyCode)
{
    const EditorKey key{keyCode.character, keyCode.virt, keyCode.modifier};
    return toolkitEditor_ && toolkitEditor_->onKeyUp(key);
}

bool COrvekVST2_Editor::onWheel(float distance)
{
    return toolkitEditor_ && toolkitEditor_->onWheel(distance);
}

bool COrvekVST2_Editor::setKnobMode(int32_t /*mode*/)
{
    return false;
}

} // namespace Orvek
