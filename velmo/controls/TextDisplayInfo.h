#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <cstdint>

namespace Velmo {

class CBitmap;
class CFontDesc;

// The fields text records add to the base record, in their order; shared by the value
// display and the text field records (kind 110).
class CTextDisplayInfo : public Velmo_ObjectConstructorInfoBase {
public:
    static constexpr int32_t kKind = kKindTextRecord;

    CTextDisplayInfo();
    explicit CTextDisplayInfo(const CRect& rect);

    CBitmap* bitmap = nullptr;
    CPoint offset;
    bool clickable = false;
    int32_t displayStyle = 0;
    CColor textColor{255, 255, 255, 255};
    CColor backgroundColor{0, 0, 0, 255};
    bool transparent = true;
    CFontDesc* font = nullptr;
    int32_t alignment = 1;
    int32_t fontSize = 9;
    bool unit = true;
    bool twoLines = false;
    bool formatOption = true;
};

} // namespace Velmo
