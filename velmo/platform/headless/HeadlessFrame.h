#pragma once

#include "velmo/input/MemoryClipboard.h"
#include "velmo/platform/headless/ScriptedMenuPresenter.h"
#include "velmo/platform/IFrame.h"

#include <vector>

namespace Velmo {

class CFrame;

// The frame window of tests: the back buffer stays in memory (the frame's own), and what
// a window would do is recorded: invalidated rectangles, cursors, passed-on keys, mouse
// capture. The test plays the window system: it sets the pointer and buttons and feeds
// events through the same paths a window procedure uses.
class HeadlessFrame : public IFrame {
public:
    struct PassedKey {
        KeyRecord key;
        bool keyDown;
    };

    HeadlessFrame(CFrame* frame, const CRect& size, void* systemWindow);
    ~HeadlessFrame() override;

    bool getScreenPosition(CPoint& out) override;
    bool setSize(const CRect& rect) override;
    bool getSize(CRect& out) override;
    bool getCurrentMousePosition(CPoint& out) override;
    bool getCurrentMouseButtons(int32_t& buttons) override;
    bool setMouseCursor(int32_t type) override;
    bool invalidRect(const CRect& rect) override;
    IOSTextEdit* createTextEdit(ITextEditCallback* callback) override;
    IOSOptionMenu* createOptionMenu() override;
    void* getPlatformWindow() override;
    void drawFrame() override;
    void captureMouse() override;
    void releaseMouse() override;
    void passKeyToHost(const KeyRecord& key, bool keyDown) override;

    // The window procedure's paths: the frame's handlers, capture on a mouse-down
    // answered 1, release on every button release, keys not taken passed to the host.
    int32_t pressButton(const CPoint& where, int32_t buttons);
    int32_t releaseButton(const CPoint& where, int32_t buttons);
    int32_t movePointer(const CPoint& where, int32_t buttons);
    bool turnWheel(const CPoint& where, float distance, int32_t modifiers);
    bool pressKey(const KeyRecord& key);
    bool releaseKey(const KeyRecord& key);

    // The state the test controls.
    void setPointer(const CPoint& where) noexcept { pointer_ = where; }
    void setButtons(int32_t buttons) noexcept { buttons_ = buttons; }
    void setScreenPosition(const CPoint& where) noexcept { screenPosition_ = where; }

    // What was recorded.
    const std::vector<CRect>& invalidations() const noexcept { return invalidations_; }
    void clearInvalidations() noexcept { invalidations_.clear(); }
    const std::vector<int32_t>& cursors() const noexcept { return cursors_; }
    const std::vector<PassedKey>& passedKeys() const noexcept { return passedKeys_; }
    bool isCaptured() const noexcept { return captured_; }
    // The drawn text field and pop-up menu of the toolkit, as the X11 window gives them:
    // the field copies to an in-process clipboard, the menus answer from a script.
    CMemoryClipboard& clipboard() noexcept { return clipboard_; }
    CScriptedMenuPresenter& menuPresenter() noexcept { return presenter_; }
    CFrame* frame() const noexcept { return frame_; }
    void forgetFrame() noexcept { frame_ = nullptr; }

private:
    CFrame* frame_;
    void* systemWindow_;
    CRect size_;
    CPoint pointer_;
    CPoint screenPosition_;
    int32_t buttons_ = 0;
    bool captured_ = false;
    std::vector<CRect> invalidations_;
    std::vector<int32_t> cursors_;
    std::vector<PassedKey> passedKeys_;
    CMemoryClipboard clipboard_;
    CScriptedMenuPresenter presenter_;
};

// The default platform-frame factory.
IFrame* createHeadlessFrame(CFrame* frame, const CRect& size, void* systemWindow);

} // namespace Velmo
