#pragma once

#include "velmo/drawing/Color.h"

namespace Dravo {

// The notifier's accent: titles and the title bar of its message box.
inline constexpr Velmo::CColor kColorUpdate{250, 200, 60, 225};

} // namespace Dravo
