#pragma once

#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/views/ControlListener.h"

namespace Velmo {

// The record a context menu is built from; the rectangle is its owner's affair.
struct ContextMenuSetup {
    CRect rect;
    Orvek::ParameterProperty* reportParameter = nullptr;
};

// An option menu made to be a sub-menu: it is its own listener and reports the entry
// chosen in it by setting the report parameter's plain value to the entry's position,
// separators not counted. It draws nothing, opens nothing by itself and does not follow
// its parameters.
class Velmo_ContextMenu : public COptionMenu, public CControlListener {
public:
    explicit Velmo_ContextMenu(const ContextMenuSetup& setup);
    // The option-menu part and the report parameter; the copy listens to itself, not to
    // the original.
    Velmo_ContextMenu(const Velmo_ContextMenu& other);
    ~Velmo_ContextMenu() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    bool popup() override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // r moved by the parent's top-left corner when there is a parent, then setViewSize.
    virtual void placeInParent(CRect rect);

    // CControlListener
    void valueChanged(CControl* control) override;

    Orvek::ParameterProperty* getReportParameter() const noexcept { return reportParameter_; }

private:
    Orvek::ParameterProperty* reportParameter_;
};

} // namespace Velmo
