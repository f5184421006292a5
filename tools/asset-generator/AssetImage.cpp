/*
 * Owns a pixel buffer that the canvas draws into and turns it into a PNG. Drawing, text and paste
 * all work on premultiplied B, G, R, A bytes, and only writePng converts them, row by row through
 * straighten, so the buffer stays usable afterwards. The font bytes are held by reference, so the
 * AssetFonts object must outlive the images made with it.
 */
#include "tools/asset-generator/AssetImage.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Premultiplied B, G, R, A to straight R, G, B, A.
void straighten(const uint8_t* bgra, uint8_t* rgba, unsigned count)
{
    // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // Alpha 0 has no colour to recover and would divide by zero, and the clamp catches a channel
    // that exceeds its alpha.
    for (unsigned i = 0; i < count; ++i, bgra += 4, rgba += 4) {
        const unsigned a = bgra[3];
        auto channel = [a](unsigned c) {
            return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
        };
        rgba[0] = channel(bgra[2]);
        rgba[1] = channel(bgra[1]);
        rgba[2] = channel(bgra[0]);
        rgba[3] = static_cast<uint8_t>(a);
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

} // namespace

AssetFonts loadFonts(const std::filesystem::path& regular, const std::filesystem::path& bold)
{
    return {readFile(regular), readFile(bold)};
}

AssetImage::AssetImage(unsigned width, unsigned height, const AssetFonts& fonts)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4), fonts_(fonts)
{
    // The buffer is zero-filled, hence transparent, and is never resized, so the pointer given to
    // the canvas stays valid.
    canvas_.attach(pixels_.data(), width, height, static_cast<int>(width * 4));
    canvas_.noLine();
}

void AssetImage::selectFont(double height, bool bold)
{
    const std::vector<uint8_t>& face = bold ? fonts_.bold : fonts_.regular;
    canvas_.font(bold ? "arialbd.ttf" : "arial.ttf", face.data(), static_cast<int32_t>(face.size()), height, 1,
                 0.0);
}

void AssetImage::text(double x, double y, const char* text, double height, bool bold, int alignX)
{
    // Text takes the current fill colour, so callers set it first.
    selectFont(height, bold);
    canvas_.textAlignment(alignX, 2);
    canvas_.noLine();
    canvas_.text(x, y, text, true);
}

double AssetImage::textWidth(const char* text, double height, bool bold)
{
    selectFont(height, bold);
    return canvas_.textWidth(text);
}

void AssetImage::paste(AssetImage& source, int dx, int dy)
{
    for (unsigned y = 0; y < source.height(); ++y) {
        const int ty = dy + static_cast<int>(y);
        if (ty < 0 || ty >= static_cast<int>(height_)) {
            continue;
        }
        for (unsigned x = 0; x < source.width(); ++x) {
            const int tx = dx + static_cast<int>(x);
            if (tx < 0 || tx >= static_cast<int>(width_)) {
                continue;
            }
            const uint8_t* s = source.row(y) + x * 4;
            uint8_t* d = row(static_cast<unsigned>(ty)) + tx * 4;
            // Source over destination: colour 100 at alpha 128 over 200 gives 100 + (200 * 127 +
            // 127) / 255 = 200. No sum passes 255 as long as no source channel exceeds its alpha.
            const unsigned keep = 255 - s[3];
            for (int c = 0; c < 4; ++c) {
                d[c] = static_cast<uint8_t>(s[c] + (d[c] * keep + 127) / 255);
            }
        }
    }
}

bool AssetImage::writePng(const std::filesystem::path& file) const
{
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // The row buffer lives here, not in encode, because a libpng error leaves encode by longjmp,
    // which must not skip a destructor.
    std::vector<uint8_t> rowBytes(static_cast<size_t>(width_) * 4);
    const bool written = info != nullptr && encode(png, info, out.get(), rowBytes);
    png_destroy_write_struct(&png, &info);
    // The closer drops fclose's result, so flushing here is what reports a failed buffered write,
    // such as on a full disk.
    return written && std::fflush(out.get()) == 0;
}

bool AssetImage::encode(png_structp png, png_infop info, std::FILE* file, std::vector<uint8_t>& rowBytes) const
{
    // setjmp returns 0 on the first pass; a libpng error jumps back with a nonzero value and ends
    // in the false below.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (unsigned y = 0; y < height_; ++y) {
            straighten(pixels_.data() + static_cast<size_t>(y) * width_ * 4, rowBytes.data(), width_);
            png_write_row(png, rowBytes.data());
        }
        png_write_end(png, nullptr);
        return true;
    }
    return false;
}
