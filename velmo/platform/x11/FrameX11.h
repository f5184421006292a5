#pragma once

#include "velmo/input/Buttons.h"
#include "velmo/input/KeyTranslation.h"
#include "velmo/platform/IFrame.h"
#include "velmo/platform/x11/X11Connection.h"
#include "velmo/platform/x11/X11ParentWindow.h"

#include <X11/Xlib.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Velmo {

class CFrame;
class X11Clipboard;
class X11TextEdit;
class X11ImagePresenter;
class X11MenuPresenter;
class XdndReceiver;

// The frame's window on X11: a child window of the system window it is given, with no
// background of its own (the back buffer is all it shows). Events come through its
// connection's pump (the editor's idle); mouse, wheel and keys go to the frame as the
// toolkit's points, button words and key records; Expose and invalidations are put on
// the screen from the frame's back buffer, only where they fall, after each batch of
// events and each drawing pass. Keys the frame does not take go once to the host's
// top-level window. Files and text dropped with XDND reach the views. GUI thread only.
class CFrameX11 : public IFrame, private IX11EventHandler {
public:
    CFrameX11(CFrame* frame, const CRect& size, const X11ParentWindow& parent);
    ~CFrameX11() override;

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
    void captureMouse() override { captured_ = true; }
    void releaseMouse() override { captured_ = false; }
    void passKeyToHost(const KeyRecord& key, bool keyDown) override;

    Window window() const noexcept { return window_; }
    X11Connection& connection() const noexcept { return connection_; }
    bool usesSharedMemory() const noexcept;
    // The CLIPBOARD selection of this window's text fields (null without a window).
    X11Clipboard* clipboard() const noexcept { return clipboard_.get(); }
    // Shows this window's pop-up menus (null without a window).
    X11MenuPresenter* menuPresenter() const noexcept { return menus_.get(); }
    // Puts every invalidated part on the screen.
    void flushPaint();
    // The frame no longer exists (it is being destroyed): events are dropped.
    void forgetFrame() noexcept { frame_ = nullptr; }

private:
    void handleEvent(XEvent& event) override;
    void afterEvents() override { flushPaint(); }

    bool takesNoInput() const noexcept;
    static bool isInputEvent(int type) noexcept;
    void createWindow(const CRect& size);
    CPoint framePoint(int x, int y) const;
    // The pointer in window pixels and the button state; false without a window.
    bool queryPointer(int& x, int& y, unsigned& mask);
    void onButtonPress(const XButtonEvent& event);
    void onButtonRelease(const XButtonEvent& event);
    void onMotion(XMotionEvent event);
    void onLeave(const XCrossingEvent& event);
    void onKey(XKeyEvent& event);
    void onFocusOut(const XFocusChangeEvent& event);
    void openInputContext();
    // The UTF-8 text a key press types (empty for releases and without input context).
    std::string lookUpText(XKeyEvent& event);
    void addPaint(int x, int y, int width, int height);
    void sendToTopLevel(const XKeyEvent& event);
    Window topLevelWindow() const;

    CFrame* frame_;
    X11Connection& connection_;
    Window parent_;
    Window window_ = None;
    int width_ = 0;
    int height_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    std::unique_ptr<X11ImagePresenter> presenter_;
    std::unique_ptr<XdndReceiver> dnd_;
    std::unique_ptr<X11Clipboard> clipboard_;
    std::unique_ptr<X11MenuPresenter> menus_;
    std::vector<XRectangle> paint_;
    std::array<Cursor, kCursorTypeCount> cursors_{};
    DoubleClickDetector clicks_;
    bool captured_ = false;
    bool focused_ = false;
    const XKeyEvent* currentKey_ = nullptr;
    X11TextEdit* openEdit_ = nullptr;
    XIM inputMethod_ = nullptr;
    XIC inputContext_ = nullptr;
};

} // namespace Velmo
