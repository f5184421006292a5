#pragma once

#include "velmo/drawing/Geometry.h"

#include <cstdint>

namespace Orvek {
class ParameterProperty;
}

namespace Velmo {

class CFrame;
class CView;

// The kinds a construction record carries, with the numbers the editor base reads: the
// parameter displays the base builds itself (100, 101, 103 to 107), the records that build
// their own control (109) and the text display and text field records (110).
enum RecordKind : int32_t {
    kKindParamDisplay = 100,
    kKindParamDisplaySecond = 101,
    kKindParamDisplayRangeFirst = 103,
    kKindParamDisplayRangeLast = 107,
    kKindOwnCreate = 109,
    kKindTextRecord = 110,
};

// The base of every construction record from which the editor builds a control. Each
// record class adds its own fields and overrides create, which builds the control and
// stores it in `control`. The record does not own the control: whoever adds it to a
// container hands the reference over there.
class Velmo_ObjectConstructorInfoBase {
public:
    Velmo_ObjectConstructorInfoBase() = default;
    Velmo_ObjectConstructorInfoBase(int32_t recordKind, const CRect& rect) : kind(recordKind), viewRect(rect) {}
    Velmo_ObjectConstructorInfoBase(const Velmo_ObjectConstructorInfoBase&) = default;
    Velmo_ObjectConstructorInfoBase& operator=(const Velmo_ObjectConstructorInfoBase&) = default;
    virtual ~Velmo_ObjectConstructorInfoBase() = default;

    // Builds the control and stores it in `control`; the base builds nothing.
    virtual CView* create() { return nullptr; }

    int32_t kind = 0;
    CRect viewRect;
    int32_t tag = 0;
    CView* control = nullptr;
    Orvek::ParameterProperty* parameter = nullptr;
    Orvek::ParameterProperty* extraParameter = nullptr;
    Orvek::ParameterProperty* visibilityParameter = nullptr;
    Orvek::ParameterProperty* enableParameter = nullptr;
    CFrame* frame = nullptr;
};

} // namespace Velmo
