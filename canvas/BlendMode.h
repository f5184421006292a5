#pragma once

#include <cstdint>

// The canvas's compositing modes. 0 .. 27 are compositing operations combining the
// (premultiplied) source with the stored pixel; 28 is plain alpha blending without one.
// The numbers are the canvas's own and stay fixed whatever the rasteriser library counts.
namespace BlendMode {

constexpr int32_t kClear = 0;
constexpr int32_t kSrc = 1;
constexpr int32_t kDst = 2;
constexpr int32_t kSrcOver = 3;
constexpr int32_t kDstOver = 4;
constexpr int32_t kSrcIn = 5;
constexpr int32_t kDstIn = 6;
constexpr int32_t kSrcOut = 7;
constexpr int32_t kDstOut = 8;
constexpr int32_t kSrcAtop = 9;
constexpr int32_t kDstAtop = 10;
constexpr int32_t kXor = 11;
constexpr int32_t kPlus = 12;
constexpr int32_t kMinus = 13;
constexpr int32_t kMultiply = 14;
constexpr int32_t kScreen = 15;
constexpr int32_t kOverlay = 16;
constexpr int32_t kDarken = 17;
constexpr int32_t kLighten = 18;
constexpr int32_t kColorDodge = 19;
constexpr int32_t kColorBurn = 20;
constexpr int32_t kHardLight = 21;
constexpr int32_t kSoftLight = 22;
constexpr int32_t kDifference = 23;
constexpr int32_t kExclusion = 24;
constexpr int32_t kContrast = 25;
constexpr int32_t kInvert = 26;
constexpr int32_t kInvertRgb = 27;
constexpr int32_t kPlainAlpha = 28;

// Number of compositing operations (0 .. kCompOpCount - 1).
constexpr int32_t kCompOpCount = 28;

constexpr bool isCompOp(int32_t mode) noexcept { return mode >= 0 && mode < kCompOpCount; }
constexpr bool isValid(int32_t mode) noexcept { return mode >= 0 && mode <= kPlainAlpha; }

} // namespace BlendMode
