/*
 * Holds private copies of a regular and a bold font face and answers name and data queries from
 * the one the current style selects. loadFaces fills both from a ResourceStore, and standardFont
 * keeps one shared description loaded that way.
 */
#include "velmo/drawing/FontDesc.h"

#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"

#include <cstring>

namespace Velmo {

namespace {

std::vector<uint8_t> copyEntry(ResourceStore& store, const char* name)
{
    std::vector<uint8_t> bytes;
    int size = 0;
    const void* entry = name && *name ? store.findResource(name, &size) : nullptr;
    if (entry && size > 0) {
        const auto* first = static_cast<const uint8_t*>(entry);
        bytes.assign(first, first + size);
    }
    // An entry that was found is released even when its size is 0; the returned bytes are a copy
    // and outlive it.
    if (entry)
        store.releaseResource(entry);
    return bytes;
}

} // namespace

CFontDesc::~CFontDesc() = default;

void CFontDesc::loadFaces(ResourceStore& store, const char* regularName, const char* boldName)
{
    setRegularFace(copyEntry(store, regularName), regularName);
    // Without a bold name of its own, bold keeps no bytes and selected() falls back to the regular
    // face, which saves a second copy.
    if (!boldName || !*boldName || (regularName && std::strcmp(boldName, regularName) == 0)) {
        bold_ = Face{};
        bold_.name = regular_.name;
        boldShared_ = true;
        return;
    }
    setBoldFace(copyEntry(store, boldName), boldName);
}

void CFontDesc::setRegularFace(std::vector<uint8_t> bytes, const char* name)
{
    regular_.bytes = std::move(bytes);
    regular_.name = name ? name : "";
}

void CFontDesc::setBoldFace(std::vector<uint8_t> bytes, const char* name)
{
    bold_.bytes = std::move(bytes);
    bold_.name = name ? name : "";
    boldShared_ = false;
}

const CFontDesc::Face& CFontDesc::selected() const noexcept
{
    // Compared for equality, so a style value other than exactly kBold gives the regular face.
    if (style_ != kBold)
        return regular_;
    return boldShared_ ? regular_ : bold_;
}

void CFontDesc::getFontData(const void*& bytes, size_t& length) const noexcept
{
    const Face& face = selected();
    // Null tells the caller there is nothing to load; otherwise the pointer lasts only until that
    // face is replaced.
    bytes = face.bytes.empty() ? nullptr : face.bytes.data();
    length = face.bytes.size();
}

const char* CFontDesc::getFontName() const noexcept
{
    return selected().name.c_str();
}

bool CFontDesc::hasFontData() const noexcept
{
    return !selected().bytes.empty();
}

CFontDesc* standardFont()
{
    // Built on first use rather than while the library loads, so that nothing runs
    // before the resource blobs are ready; destroyed when the library unloads.
    static CFontDesc font = [] {
        CFontDesc desc(12.0, 0, 2);
        ResourceStore store;
        const ResourceBlob blob = fontResourceBlob();
        store.openResources(blob.data, blob.size);
        desc.loadFaces(store, "arial.ttf", "arialbd.ttf");
        // Can close here because loadFaces copied the bytes.
        store.closeResources();
        return desc;
    }();
    // Callers share this object and must not delete it; a style set by one is seen by the others.
    return &font;
}

} // namespace Velmo
