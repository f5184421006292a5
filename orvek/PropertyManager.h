#pragma once

#include "orvek/ParameterChunk.h"
#include "orvek/ParameterDescriptor.h"
#include "orvek/ParameterProperty.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Orvek {

// Maps a chunk entry's identifier to the identifier to look for; answers false to skip
// the entry.
class ParameterNameMapper {
public:
    virtual bool mapName(const char* identifier, char* out, std::size_t capacity) = 0;

protected:
    ~ParameterNameMapper() = default;
};

// An instance's parameters: creates and owns them, finds them, switches their
// notifications off and on as a batch, and turns all their values into one parameter
// chunk and back. A parameter's hostIndex is its position, so the host sees every
// parameter by its row; only the automatable ones may be automated.
class CPropertyManager {
public:
    static constexpr std::size_t kNameCapacity = ParameterChunk::kNameBytes;

    CPropertyManager();
    virtual ~CPropertyManager();
    CPropertyManager(const CPropertyManager&) = delete;
    CPropertyManager& operator=(const CPropertyManager&) = delete;

    // At most 19 characters, so the name stays terminated inside its 20-byte field.
    void setName(const char* name);
    const char* name() const noexcept { return name_; }
    void setCompress(bool compress) noexcept { compress_ = compress; }
    void setMinVersion(int32_t version) noexcept { limits_.minVersion = version; }

    // Answers the existing parameter when the identifier is taken.
    ParameterProperty* addParameter(const ParameterDescriptor& descriptor);

    ParameterProperty* parameter(int position) const noexcept;
    int parameterCount() const noexcept { return static_cast<int>(parameters_.size()); }
    ParameterProperty* automatableParameter(int position) const noexcept;
    int automatableCount() const noexcept { return static_cast<int>(automatable_.size()); }
    ParameterProperty* findByIndex(int index) const noexcept;
    ParameterProperty* findByIdentifier(const char* identifier) const noexcept;

    void suspendNotifications();
    // Every parameter then tells its listeners once, changed or not.
    void resumeNotifications();

    // Answers the length (0 when compression failed, `out` untouched); the buffer stays
    // ours until the next build.
    int buildChunk(void** out);

    // Refused chunks change nothing. With instanceNumber >= 0 the first number in each
    // entry's identifier is replaced by it before the lookup.
    ChunkReadResult readChunk(const void* data, int size, int instanceNumber);
    ChunkReadResult readChunk(const void* data, int size, int instanceNumber, std::span<const int32_t> exclusions,
                              ParameterNameMapper* mapper);

private:
    ParameterProperty* findTarget(const ParameterChunkEntry& entry, int instanceNumber,
                                  ParameterNameMapper* mapper) const;

    char name_[kNameCapacity] = {};
    std::vector<ParameterProperty*> parameters_;
    std::vector<ParameterProperty*> automatable_;
    std::vector<std::unique_ptr<ParameterProperty>> owned_;
    std::vector<uint8_t> chunkBuffer_;
    bool compress_ = true;
    ParameterChunkLimits limits_;
};

} // namespace Orvek
