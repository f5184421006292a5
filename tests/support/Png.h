#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace zxtest {

// A 32-bit B, G, R, A image with tightly packed rows (stride = 4 * width).
struct PixelImage {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> pixels;

    int stride() const noexcept { return static_cast<int>(width * 4); }
    const uint8_t* at(unsigned x, unsigned y) const noexcept { return pixels.data() + (y * width + x) * 4; }
};

// Writes the bytes as they are (B, G, R, A rows, any stride) to an 8-bit RGBA PNG.
bool writePng(const std::filesystem::path& file, const uint8_t* bgra, unsigned width, unsigned height,
              int stride);
bool writePng(const std::filesystem::path& file, const PixelImage& image);

// Reads any PNG as 8-bit B, G, R, A; nothing when the file is missing or not a PNG.
std::optional<PixelImage> readPng(const std::filesystem::path& file);

} // namespace zxtest
