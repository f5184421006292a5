#pragma once

#include <cstdint>

namespace Velmo {

// Red, green, blue, alpha, one byte each.
struct CColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    constexpr bool operator==(const CColor&) const noexcept = default;
};

constexpr CColor makeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) noexcept
{
    return CColor{r, g, b, a};
}

// The toolkit's ten constants. The grey is 127; the transparent colour is white with
// alpha 0. Black is every container's default background.
inline constexpr CColor kColorTransparent{255, 255, 255, 0};
inline constexpr CColor kColorBlack{0, 0, 0, 255};
inline constexpr CColor kColorWhite{255, 255, 255, 255};
inline constexpr CColor kColorGrey{127, 127, 127, 255};
inline constexpr CColor kColorRed{255, 0, 0, 255};
inline constexpr CColor kColorGreen{0, 255, 0, 255};
inline constexpr CColor kColorBlue{0, 0, 255, 255};
inline constexpr CColor kColorYellow{255, 255, 0, 255};
inline constexpr CColor kColorMagenta{255, 0, 255, 255};
inline constexpr CColor kColorCyan{0, 255, 255, 255};

// The panel colour (161, 163, 193) at the alphas the views use: 200 normal text and
// frames, 120 dimmed, 60 unlit; amber value texts and the filter curve.
inline constexpr CColor kColorPanel20{161, 163, 193, 20};
inline constexpr CColor kColorPanel60{161, 163, 193, 60};
inline constexpr CColor kColorPanel120{161, 163, 193, 120};
inline constexpr CColor kColorPanel130{161, 163, 193, 130};
inline constexpr CColor kColorPanel200{161, 163, 193, 200};
inline constexpr CColor kColorAmber{250, 200, 60, 225};
inline constexpr CColor kColorCurve{162, 152, 43, 225};

} // namespace Velmo
