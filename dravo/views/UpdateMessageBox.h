#pragma once

#include "dravo/views/Velmo_Animation.h"

#include "velmo/drawing/Color.h"
#include "velmo/views/View.h"

namespace Dravo {

class CUpdateNotification;

// The box over the whole container that offers the download ("OK" / "Cancel") and later
// tells that it is done ("OK"). It fades in each time it is shown; a white veil covers
// everything else and flashes at a click outside the box. While shown it takes every click
// in the container, so the views under it get none until it is closed.
class CUpdateMessageBox : public Velmo::CView {
public:
    enum Mode : int32_t { kModeOffer = 0, kModeFinished = 1 };

    static constexpr int32_t kFadeInMs = 300;
    static constexpr int32_t kFlashMs = 100;
    static constexpr double kBoxWidth = 500.0;
    static constexpr double kBoxHeight = 200.0;

    // size is the whole container; the box and its buttons are laid out from it once.
    // Built hidden, in mode 0, with the fade-in started.
    CUpdateMessageBox(const Velmo::CRect& size, CUpdateNotification* notification);
    ~CUpdateMessageBox() override;

    void draw(Velmo::CDrawContext* context) override;
    // Restarts the fade-in, then shows or hides.
    void setVisible(bool visible) override;
    // Always 1: the box answers every click in the container.
    int32_t mouseDown(const Velmo::CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const Velmo::CPoint& where, int32_t buttons) override;

    // Modes other than 0 and 1 draw nothing and take no button.
    void setMode(int32_t mode) noexcept { mode_ = mode; }
    int32_t mode() const noexcept { return mode_; }

    const Velmo::CRect& boxRect() const noexcept { return box_; }
    const Velmo::CRect& downloadButton() const noexcept { return downloadButton_; }
    const Velmo::CRect& closeButton() const noexcept { return closeButton_; }
    const Velmo::CRect& cancelButton() const noexcept { return cancelButton_; }
    const Velmo::CPoint& mousePosition() const noexcept { return mousePosition_; }
    Velmo::Velmo_Animation& fadeIn() noexcept { return fadeIn_; }
    Velmo::Velmo_Animation& flash() noexcept { return flash_; }

private:
    void layOut();
    void drawBox(Velmo::CDrawContext* context, const char* title);
    void drawButton(Velmo::CDrawContext* context, const Velmo::CRect& button, const Velmo::CColor& color,
                    const char* label);
    Velmo::CRect textBox() const noexcept;

    Velmo::Velmo_Animation fadeIn_;
    Velmo::Velmo_Animation flash_;
    Velmo::CRect box_;
    CUpdateNotification* notification_;
    Velmo::CRect downloadButton_;
    Velmo::CRect closeButton_;
    Velmo::CRect cancelButton_;
    Velmo::CPoint mousePosition_;
    int32_t mode_ = kModeOffer;
};

} // namespace Dravo
