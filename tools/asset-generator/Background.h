#pragma once

#include "tools/asset-generator/AssetImage.h"

#include <memory>

// The 534 x 488 panel behind every control, carrying the captions, section titles and
// scales; the controls' places are the editor's own layout.
std::unique_ptr<AssetImage> makeBackground(const AssetFonts& fonts);
