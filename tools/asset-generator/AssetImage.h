#pragma once

#include "canvas/VelmoCanvas.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The two faces every image uses, read once from the font files.
struct png_struct_def;
struct png_info_def;

struct AssetFonts {
    std::vector<uint8_t> regular;
    std::vector<uint8_t> bold;
};

// A transparent image with a canvas on it. The canvas blends straight colours into the
// buffer, which therefore holds premultiplied pixels; they are straightened when written.
class AssetImage {
public:
    AssetImage(unsigned width, unsigned height, const AssetFonts& fonts);
    AssetImage(const AssetImage&) = delete;
    AssetImage& operator=(const AssetImage&) = delete;

    VelmoCanvas& canvas() noexcept { return canvas_; }
    unsigned width() const noexcept { return width_; }
    unsigned height() const noexcept { return height_; }
    uint8_t* row(unsigned y) noexcept { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

    // Text with the regular or bold face at a pixel height; alignX 0 left, 1 right, 2 centre.
    void text(double x, double y, const char* text, double height, bool bold, int alignX = 2);
    double textWidth(const char* text, double height, bool bold);

    // Pastes another image's pixels, premultiplied over these, at an integer offset.
    void paste(AssetImage& source, int dx, int dy);

    bool writePng(const std::filesystem::path& file) const;

private:
    void selectFont(double height, bool bold);
    bool encode(png_struct_def* png, png_info_def* info, std::FILE* file, std::vector<uint8_t>& rowBytes) const;

    unsigned width_;
    unsigned height_;
    std::vector<uint8_t> pixels_;
    const AssetFonts& fonts_;
    VelmoCanvas canvas_;
};

AssetFonts loadFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);
