#pragma once

#include "velmo/views/Control.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <array>
#include <vector>

namespace Velmo {

class Velmo_AttachedWindow;

// The small cross that closes page windows: pressed with the left button, it closes every
// window of its list when the button is released, wherever the pointer is then.
class CXButton : public CControl {
public:
    class CInfo : public Velmo_ObjectConstructorInfoBase {
    public:
        CView* create() override;

        // The windows the cross closes (nulls are skipped).
        std::vector<Velmo_AttachedWindow*> windows;
    };

    explicit CXButton(const CInfo& record);
    CXButton(const CXButton& other);
    ~CXButton() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    void addWindow(Velmo_AttachedWindow* window);
    const std::vector<Velmo_AttachedWindow*>& windows() const noexcept { return windows_; }
    bool isPressed() const noexcept { return pressed_; }

private:
    void placeCorners() noexcept;

    std::vector<Velmo_AttachedWindow*> windows_;
    bool pressed_ = false;
    // Top-left, bottom-right, top-right, bottom-left.
    std::array<CPoint, 4> corners_{};
};

} // namespace Velmo
