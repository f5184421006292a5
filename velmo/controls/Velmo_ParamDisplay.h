#pragma once

#include "velmo/controls/ParamDisplay.h"
#include "velmo/views/ParameterSubscription.h"

namespace Velmo {

class CTextDisplayInfo;

// The value display of a bound parameter: its formatted value (or the text of a
// text-valued parameter) on a flat background, optionally in two lines with the unit
// label below. It shows the parameter's value as soon as it is bound.
class Velmo_ParamDisplay : public CParamDisplay {
public:
    explicit Velmo_ParamDisplay(const CTextDisplayInfo& record);
    Velmo_ParamDisplay(const Velmo_ParamDisplay& other);
    ~Velmo_ParamDisplay() override;

    void draw(CDrawContext* context) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    // Stops listening to the old parameter and listens to the new one with immediate
    // notification.
    void setParameter(Orvek::ParameterProperty* parameter) override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    virtual void setTwoLines(bool twoLines) { twoLines_ = twoLines; }
    virtual void setShowUnit(bool showUnit) { showUnit_ = showUnit; }

    const char* getDisplayedText() const noexcept { return valueText_; }

private:
    void refresh();

    char valueText_[kTextCapacity] = {};
    bool formatOption_ = true;
    bool twoLines_ = false;
    bool showUnit_ = true;
    ParameterSubscription valueSubscription_;
};

} // namespace Velmo
