#pragma once

#include "velmo/views/BaseObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ResourceStore;

namespace Velmo {

// A font for the draw context: a size, a style (kBold, anything else regular) and the
// two font files held in memory. The canvas keys its glyph cache by the face's name.
class CFontDesc : public CBaseObject {
public:
    static constexpr int32_t kRegular = 0;
    static constexpr int32_t kBold = 1;

    CFontDesc(double size = 12.0, int32_t style = 0, int32_t renderingMode = 2) noexcept
        : size_(size), style_(style), renderingMode_(renderingMode)
    {
    }
    ~CFontDesc() override;

    // Reads both faces from the store's entries; a missing entry leaves that face empty.
    // An empty bold name, or the regular one, makes the bold face share the regular bytes.
    void loadFaces(ResourceStore& store, const char* regularName, const char* boldName);
    // Faces from bytes the caller hands over (tests, offscreen tools).
    void setRegularFace(std::vector<uint8_t> bytes, const char* name);
    void setBoldFace(std::vector<uint8_t> bytes, const char* name);

    void setStyle(int32_t style) noexcept { style_ = style; }
    int32_t getStyle() const noexcept { return style_; }
    void setSize(double size) noexcept { size_ = size; }
    double getSize() const noexcept { return size_; }
    int32_t getRenderingMode() const noexcept { return renderingMode_; }
    void setRenderingMode(int32_t mode) noexcept { renderingMode_ = mode; }

    // The bold face's bytes with style 1, the regular face's otherwise (null and 0 when
    // that face is empty).
    void getFontData(const void*& bytes, size_t& length) const noexcept;
    const char* getFontName() const noexcept;
    bool hasFontData() const noexcept;

private:
    struct Face {
        std::vector<uint8_t> bytes;
        std::string name;
    };
    const Face& selected() const noexcept;

    double size_;
    int32_t style_;
    Face regular_;
    Face bold_;
    bool boldShared_ = false;
    int32_t renderingMode_;
};

// The one description every text of the program uses: 12 px, regular style, "arial.ttf"
// and "arialbd.ttf" from the font resources, rendering mode 2. Built on first use (GUI
// thread), lives until the program ends.
CFontDesc* standardFont();

} // namespace Velmo
