#pragma once

#include "core/CString.h"

#include <cstdint>

namespace Orvek {

// The face of a parameter that host-facing code sees. Values cross it as doubles; all
// computation behind it is single precision. Declared in the maker's slot order (no
// binary-compatibility promise); it has no virtual destructor, owners delete the
// concrete class.
class IPluginParameter {
public:
    virtual Core::IString* identifierString() = 0;
    virtual Core::IString* shortNameString() = 0;
    virtual Core::IString* unitString() = 0;
    virtual float getNormalized() = 0;
    virtual void setNormalized(double normalized) = 0;
    virtual void getText(double value, Core::IString* out) = 0;
    virtual void reservedSlot6(int32_t) {}
    virtual float toNormalized(double plain) = 0;
    virtual float toPlain(double normalized) = 0;
    virtual int32_t reservedSlot9() { return 0; }
    virtual float getDefaultNormalized() = 0;

protected:
    IPluginParameter() = default;
    IPluginParameter(const IPluginParameter&) = default;
    IPluginParameter& operator=(const IPluginParameter&) = default;
    ~IPluginParameter() = default;
};

} // namespace Orvek
