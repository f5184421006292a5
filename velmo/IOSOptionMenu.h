#pragma once

#include "velmo/BaseObject.h"

#include <cstdint>

namespace Velmo {

class COptionMenu;

// The (sub-)menu that holds the chosen entry and the entry's position in it, separators
// counted; {none, 0} when nothing was chosen.
struct OptionMenuChoice {
    COptionMenu* menu = nullptr;
    int32_t index = 0;
};

// The platform pop-up of an option menu: the frame's window makes one per pop-up (count
// 1) and the menu releases it afterwards. popup does not return before the menu closed.
class IOSOptionMenu : public CBaseObject {
public:
    virtual OptionMenuChoice popup(COptionMenu* menu) = 0;
};

} // namespace Velmo
