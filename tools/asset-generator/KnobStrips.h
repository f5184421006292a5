#pragma once

#include "tools/asset-generator/AssetImage.h"

#include <memory>

// Vertical strips of 128 square frames, frame k showing the value k / 127 over a
// 270-degree sweep.
constexpr int kKnobFrames = 128;

// The large ring knob: a value arc around a dark centre where the value text sits.
std::unique_ptr<AssetImage> makeLargeDial(const AssetFonts& fonts, unsigned side);
// The small ring knob that sits inside a large one.
std::unique_ptr<AssetImage> makeSmallDial(const AssetFonts& fonts, unsigned side);
// The compact dry/wet knob: a solid cap with a pointer and a thin value arc.
std::unique_ptr<AssetImage> makeMixDial(const AssetFonts& fonts, unsigned side);
