#pragma once

#include "hosts/vst2/EditorWindow.h"

namespace Vst2Host {

// An editor window without a window system: it remembers what was asked of it, and a test
// can make creation fail.
class HeadlessEditorWindow : public EditorWindow {
public:
    bool create(NativeWindowId parent, int width, int height) override;
    void setSize(int width, int height) override;
    void destroy() noexcept override;
    void pump() override { ++pumpCount_; }
    NativeWindowId handle() const noexcept override { return handle_; }

    void failNextCreate() noexcept { failNextCreate_ = true; }
    NativeWindowId parent() const noexcept { return parent_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int createCount() const noexcept { return createCount_; }
    int pumpCount() const noexcept { return pumpCount_; }

private:
    NativeWindowId handle_ = 0;
    NativeWindowId parent_ = 0;
    int width_ = 0;
    int height_ = 0;
    int createCount_ = 0;
    int pumpCount_ = 0;
    bool failNextCreate_ = false;
};

} // namespace Vst2Host
