/*
 * Writes and reads 8-bit PNG files through libpng, with pixels held in memory as B, G, R, A. The
 * two classes own the libpng structs for one file each, and the free functions open the file, set
 * up the row pointers and run them. libpng's error jumps end inside write and read, so callers see
 * only false or nullopt.
 */
#include "tests/support/Png.h"

#include "core/FileHandle.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace zxtest {
namespace {

// libpng reports errors by longjmp; every object below is trivially destructible or owned
// outside the setjmp scope.
class PngWriter {
public:
    PngWriter() : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr))
    {
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    // libpng accepts null structs here, so this also holds after a failed constructor.
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool write(std::FILE* file, const std::vector<png_bytep>& rows, unsigned width, unsigned height)
    {
        if (png_ == nullptr || info_ == nullptr) {
            return false;
        }
        // A libpng error in the calls below jumps back here with a nonzero value.
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_init_io(png_, file);
        png_set_IHDR(png_, info_, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_bgr(png_);
        png_write_info(png_, info_);
        png_write_image(png_, const_cast<png_bytepp>(rows.data()));
        png_write_end(png_, nullptr);
        return true;
    }

private:
    png_structp png_;
    png_infop info_ = nullptr;
};

class PngReader {
public:
    PngReader() : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr))
    {
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool read(std::FILE* file, PixelImage& image)
    {
        if (png_ == nullptr || info_ == nullptr) {
            return false;
        }
        std::vector<png_bytep> rows;
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_init_io(png_, file);
        png_read_info(png_, info_);
        // These steps bring palette, grey, 16-bit and alpha-less files to one layout of four 8-bit
        // channels; an 8-bit grey pixel of 90 becomes 90, 90, 90, 255.
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png_);
        // Makes libpng apply the steps above to its row size, which the check below relies on.
        png_read_update_info(png_, info_);
        image.width = png_get_image_width(png_, info_);
        image.height = png_get_image_height(png_, info_);
        // The row pointers are spaced width * 4 bytes apart, so longer rows would run over the
        // next one.
        if (png_get_rowbytes(png_, info_) != image.width * 4u) {
            return false;
        }
        image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4u, 0);
        rows.resize(image.height);
        for (unsigned y = 0; y < image.height; ++y) {
            rows[y] = image.pixels.data() + static_cast<size_t>(y) * image.width * 4u;
        }
        png_read_image(png_, rows.data());
        png_read_end(png_, nullptr);
        return true;
    }

private:
    png_structp png_;
    png_infop info_ = nullptr;
};

} // namespace

bool writePng(const std::filesystem::path& file, const uint8_t* bgra, unsigned width, unsigned height,
              int stride)
{
    if (bgra == nullptr || width == 0 || height == 0) {
        return false;
    }
    // A failure here is not reported itself: fopen then fails and the function returns false.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    Core::FileHandle out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return false;
    }
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y) {
        // The signed offset allows a negative stride. libpng's row type is not const, hence the
        // cast.
        rows[y] = const_cast<png_bytep>(bgra + static_cast<std::ptrdiff_t>(y) * stride);
    }
    PngWriter writer;
    return writer.write(out.get(), rows, width, height);
}

bool writePng(const std::filesystem::path& file, const PixelImage& image)
{
    return writePng(file, image.pixels.data(), image.width, image.height, image.stride());
}

std::optional<PixelImage> readPng(const std::filesystem::path& file)
{
    Core::FileHandle in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return std::nullopt;
    }
    PixelImage image;
    PngReader reader;
    // A failed read may have filled part of the image, which is dropped here.
    if (!reader.read(in.get(), image)) {
        return std::nullopt;
    }
    return image;
}

} // namespace zxtest
