/*
 * Keeps a bounded set of open FreeType faces and describes the current face and its settings as a
 * signature string and a change stamp. loadFont finds or opens a face and makes it current; height
 * and width then size it, since loading alone does not. Setters store their value even without a
 * face, and the next successful load writes it into the signature. AGG's cache manager watches the
 * stamp and looks glyphs up by signature.
 */
#include "canvas/font/FontEngine.h"

#include "core/StringFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include FT_ERRORS_H

namespace {

// Sizes are kept in 1/64 pixel in a field that the signature prints signed.
uint32_t toFixed26_6(double pixels) noexcept
{
    constexpr double kLargest = 2147483647.0;
    const double scaled = pixels * 64.0;
    // Written as a negated test so that NaN gives 0 along with zero and negative sizes; 12.5
    // pixels gives 800.
    if (!(scaled > 0.0))
        return 0;
    return static_cast<uint32_t>(std::min(scaled, kLargest));
}

// Six decimals with a point whatever the process locale.
void appendFixed6(std::string& out, double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    out.append(text, result.ptr);
}

uint32_t fixed16_16(double value) noexcept
{
    // The step through int32_t keeps negatives defined, as a negative double may not be cast
    // straight to unsigned: -0.5 becomes -32768 and prints as FFFF8000.
    return static_cast<uint32_t>(static_cast<int32_t>(value * 65536.0));
}

} // namespace

FontEngine::FontEngine(uint32_t maxFaces) : maxFaces_(std::max<uint32_t>(maxFaces, 1))
{
    // openFace evicts before it adds, so the vector never outgrows this.
    faces_.reserve(maxFaces_);
    FT_Library library = nullptr;
    lastError_ = FT_Init_FreeType(&library);
    if (lastError_ == 0)
        library_.reset(library);
}

FontEngine::~FontEngine() = default;

const char* FontEngine::faceName(uint32_t index) const noexcept
{
    return index < faces_.size() ? faces_[index].name.c_str() : nullptr;
}

FT_Face FontEngine::currentFace() const noexcept
{
    return current_ < 0 ? nullptr : faces_[static_cast<std::size_t>(current_)].face.get();
}

int FontEngine::cachedFaceIndex(const char* name) const noexcept
{
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool FontEngine::loadFont(const char* name, uint32_t faceIndex, int32_t renderingMode,
                          const uint8_t* fontData, int32_t fontDataSize)
{
    // A failed FreeType start leaves its code in lastError_, so this exit comes before the reset
    // below.
    if (!library_)
        return false;
    lastError_ = 0;
    if (!name) {
        lastError_ = FT_Err_Invalid_Argument;
        forgetFace();
        return false;
    }
    const int cached = cachedFaceIndex(name);
    if (cached >= 0) {
        current_ = cached;
    } else if (!openFace(name, faceIndex, fontData, fontDataSize)) {
        forgetFace();
        return false;
    }
    renderingMode_ = renderingMode;
    rebuildSignature();
    return true;
}

bool FontEngine::openFace(const char* name, uint32_t faceIndex, const uint8_t* fontData,
                          int32_t fontDataSize)
{
    // The front is the face opened longest ago, as a cache hit does not reorder. Erasing shifts
    // the indices, so current_ is dropped until the new face is in.
    if (faces_.size() >= maxFaces_)
        faces_.erase(faces_.begin());
    current_ = -1;
    if (fontData && fontDataSize < 0) {
        lastError_ = FT_Err_Invalid_Argument;
        return false;
    }
    FT_Face face = nullptr;
    if (fontData && fontDataSize != 0)
        lastError_ = FT_New_Memory_Face(library_.get(), fontData, fontDataSize, faceIndex, &face);
    else
        lastError_ = FT_New_Face(library_.get(), name, faceIndex, &face);
    if (lastError_ != 0)
        return false;
    faces_.push_back({std::unique_ptr<FT_FaceRec_, FaceCloser>(face), name});
    current_ = static_cast<int>(faces_.size()) - 1;
    return true;
}

void FontEngine::forgetFace() noexcept
{
    current_ = -1;
    signature_.clear();
    // rebuildSignature does nothing without a face, so the stamp has to move here.
    ++changeStamp_;
}

bool FontEngine::height(double pixels)
{
    return setSize(height_, pixels);
}

bool FontEngine::width(double pixels)
{
    return setSize(width_, pixels);
}

bool FontEngine::setSize(uint32_t& field, double pixels)
{
    field = toFixed26_6(pixels);
    if (current_ < 0)
        return false;
    applyPixelSize();
    rebuildSignature();
    return true;
}

void FontEngine::applyPixelSize() noexcept
{
    if (resolution_ != 0) {
        FT_Set_Char_Size(currentFace(), width_, height_, resolution_, resolution_);
        return;
    }
    // Whole pixels only: 800 (12.5 pixels) sizes the face at 12. With a resolution set, the 26.6
    // values go to FreeType as points instead.
    FT_Set_Pixel_Sizes(currentFace(), width_ >> 6, height_ >> 6);
}

void FontEngine::hinting(int32_t mode)
{
    hinting_ = mode;
    rebuildSignature();
}

void FontEngine::flipY(bool flip)
{
    flipY_ = flip;
    rebuildSignature();
}

double FontEngine::ascender() const noexcept
{
    const FT_Face face = currentFace();
    if (!face || face->height == 0)
        return 0.0;
    // Both face values are in font units, so their ratio scales the size: 1600 over 2000 at 20
    // pixels gives 16.
    return face->ascender * (height_ / 64.0) / face->height;
}

void FontEngine::rebuildSignature()
{
    if (current_ < 0)
        return;
    const std::string& name = faces_[static_cast<std::size_t>(current_)].name;
    // For a face named "a" in rendering mode 2 at height 12.5, other settings at their defaults,
    // this gives a,0,0,2,0:800x0,2,0.
    Core::formatString(signature_, "%s,%u,%d,%d,%d:%dx%d,%d,%d", name.c_str(), charMap_,
                       static_cast<int>(faceIndex_), renderingMode_, resolution_,
                       static_cast<int>(height_), static_cast<int>(width_), hinting_,
                       flipY_ ? 1 : 0);
    std::string part;
    Core::formatString(part, ",%08X%08X%08X%08X%08X%08X", fixed16_16(transform_.sx),
                       fixed16_16(transform_.shy), fixed16_16(transform_.shx),
                       fixed16_16(transform_.sy), fixed16_16(transform_.tx),
                       fixed16_16(transform_.ty));
    signature_ += part;
    for (const double value : {weight_, extraAdvance_, widthDivisor_}) {
        signature_ += ',';
        appendFixed6(signature_, value);
    }
    ++changeStamp_;
}
