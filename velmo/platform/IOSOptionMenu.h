#pragma once

#include "velmo/views/BaseObject.h"

#include <cstdint>
#include <functional>

namespace Velmo {

class COptionMenu;

// The (sub-)menu that holds the chosen entry and the entry's position in it, separators
// counted; {none, 0} when nothing was chosen.
struct OptionMenuChoice {
    COptionMenu* menu = nullptr;
    int32_t index = 0;
};

using OptionMenuAnswer = std::function<void(const OptionMenuChoice& choice)>;

// The platform pop-up of an option menu: the frame's window makes one per pop-up (count
// 1) and the menu releases it once answered. popup returns at once; `done` is called
// exactly once when the pop-up has closed (before popup returns when the answer is
// scripted). The menu must stay alive until then.
class IOSOptionMenu : public CBaseObject {
public:
    virtual void popup(COptionMenu* menu, OptionMenuAnswer done) = 0;
    // Closes an open pop-up; its answer (no choice) comes before this returns.
    virtual void dismiss() {}
};

} // namespace Velmo
