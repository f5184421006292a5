#pragma once

#include "core/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ResourceStore;

namespace Velmo {

// A source of PNG bytes for CBitmap::loadPNG.
class IVelmoPNGStream {
public:
    virtual ~IVelmoPNGStream() = default;
    // Fills all `count` bytes and answers true, or copies nothing and answers false.
    virtual bool read(void* destination, size_t count) = 0;
};

// Bytes in memory, read front to back; a read past the end copies nothing.
class PNGMemoryStream : public IVelmoPNGStream {
public:
    PNGMemoryStream() noexcept = default;
    PNGMemoryStream(const void* data, size_t size) noexcept { setData(data, size); }
    bool read(void* destination, size_t count) override;

    size_t position() const noexcept { return position_; }
    size_t size() const noexcept { return size_; }

protected:
    void setData(const void* data, size_t size) noexcept
    {
        data_ = static_cast<const uint8_t*>(data);
        size_ = data ? size : 0;
        position_ = 0;
    }

private:
    const uint8_t* data_ = nullptr;
    size_t position_ = 0;
    size_t size_ = 0;
};

// An entry of the program's resource store (the fonts' or the images' blob); the entry
// goes back to the store when the stream is destroyed. Without a store given, the main
// blob is opened.
class PNGNewResourceStream : public PNGMemoryStream {
public:
    PNGNewResourceStream();
    explicit PNGNewResourceStream(ResourceStore& store) noexcept;
    ~PNGNewResourceStream() override;
    PNGNewResourceStream(const PNGNewResourceStream&) = delete;
    PNGNewResourceStream& operator=(const PNGNewResourceStream&) = delete;

    // True when the entry exists and is not empty.
    bool open(const char* name);

private:
    void giveBack() noexcept;

    ResourceStore* store_ = nullptr;
    struct OwnStore;
    std::unique_ptr<OwnStore> ownStore_;
    const void* entry_ = nullptr;
};

// Identifies a platform resource: flag 0 means the low 16 bits of `value` are a number,
// otherwise `name` is used.
struct ResourceDescription {
    int32_t flag = 0;
    uintptr_t value = 0;
    const char* name = nullptr;
};

// Platform resources of type "PNG". This platform has none (images come from the
// resource store), so every description answers "not found".
class PNGResourceStream : public PNGMemoryStream {
public:
    bool open(const ResourceDescription& description) noexcept;
};

// A file, read as it is.
class PNGFileStream : public IVelmoPNGStream {
public:
    bool open(const char* path);
    bool read(void* destination, size_t count) override;

private:
    Core::FileHandle file_;
};

} // namespace Velmo
