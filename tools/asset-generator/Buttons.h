#pragma once

#include "tools/asset-generator/AssetImage.h"

#include <memory>

// The slope selectors' lenses, unlit and lit.
std::unique_ptr<AssetImage> makeLed(const AssetFonts& fonts, bool lit);
// The filter-link button: off above on; the pill lies at (9, 16), 66 x 28, in each state.
std::unique_ptr<AssetImage> makeLinkButton(const AssetFonts& fonts);
// The filter-mode slide switch: lever left (off) above lever right (on).
std::unique_ptr<AssetImage> makeDipSwitch(const AssetFonts& fonts);
// The preset browser's arrows, normal above pressed; direction 0 left, 1 right, 2 down.
std::unique_ptr<AssetImage> makeArrow(const AssetFonts& fonts, int direction);
