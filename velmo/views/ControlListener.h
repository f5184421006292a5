#pragma once

#include <cstdint>

namespace Velmo {

class CControl;

// How a control reports to its owner: value changes, the begin and end of an edit
// gesture, and modifier clicks, which the owner may take before the control sees them
// (a non-zero answer).
class CControlListener {
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual int32_t controlModifierClicked(CControl* /*control*/, int32_t /*buttons*/) { return 0; }
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
};

} // namespace Velmo
