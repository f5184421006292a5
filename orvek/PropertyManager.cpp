#include "orvek/PropertyManager.h"

#include "core/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Orvek {
namespace {

constexpr std::size_t kMappedNameCapacity = 256;

// The identifier with its first non-zero number replaced by the instance number
// ("LFO1 Rate" for instance 2 reads "LFO2 Rate"); without one it is kept as it is.
std::string withInstanceNumber(const char* identifier, int instanceNumber)
{
    const std::string text(identifier);
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (std::isspace(static_cast<unsigned char>(text[pos])))
            continue; // the blank in front of a number stays
        char* end = nullptr;
        const long number = std::strtol(text.c_str() + pos, &end, 10);
        if (number != 0) {
            const std::size_t numberEnd = static_cast<std::size_t>(end - text.c_str());
            return text.substr(0, pos) + std::to_string(instanceNumber) + text.substr(numberEnd);
        }
    }
    return text;
}

} // namespace

CPropertyManager::CPropertyManager()
{
    setName("ppCh");
}

CPropertyManager::~CPropertyManager() = default;

void CPropertyManager::setName(const char* name)
{
    std::memset(name_, 0, sizeof name_);
    Core::copyBounded(name_, sizeof name_, name);
}

ParameterProperty* CPropertyManager::addParameter(const ParameterDescriptor& descriptor)
{
    if (ParameterProperty* existing = findByIdentifier(descriptor.identifier))
        return existing;
    auto created = std::make_unique<ParameterProperty>();
    created->setup(descriptor);
    ParameterProperty* parameter = created.get();
    owned_.push_back(std::move(created));
    parameter->setHostIndex(static_cast<int32_t>(parameters_.size()));
    parameters_.push_back(parameter);
    if (parameter->isAutomatable())
        automatable_.push_back(parameter);
    return parameter;
}

ParameterProperty* CPropertyManager::parameter(int position) const noexcept
{
    if (position < 0 || position >= parameterCount())
        return nullptr;
    return parameters_[static_cast<std::size_t>(position)];
}

ParameterProperty* CPropertyManager::automatableParameter(int position) const noexcept
{
    if (position < 0 || position >= automatableCount())
        return nullptr;
    return automatable_[static_cast<std::size_t>(position)];
}

ParameterProperty* CPropertyManager::findByIndex(int index) const noexcept
{
    for (ParameterProperty* p : parameters_) {
        if (p->index() == index)
            return p;
    }
    return nullptr;
}

ParameterProperty* CPropertyManager::findByIdentifier(const char* identifier) const noexcept
{
    if (!identifier)
        return nullptr;
    for (ParameterProperty* p : parameters_) {
        if (std::strcmp(p->identifier(), identifier) == 0)
            return p;
    }
    return nullptr;
}

void CPropertyManager::suspendNotifications()
{
    for (ParameterProperty* p : parameters_)
        p->setNotify(false);
}

void CPropertyManager::resumeNotifications()
{
    for (ParameterProperty* p : parameters_) {
        p->setNotify(true);
        p->notifyListeners();
    }
}

int CPropertyManager::buildChunk(void** out)
{
    std::vector<ParameterChunkEntry> entries(parameters_.size());
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        ParameterProperty* p = parameters_[i];
        Core::copyBounded(entries[i].identifier, sizeof entries[i].identifier, p->identifier());
        entries[i].value = p->value();
        entries[i].minimum = p->minimum();
        entries[i].maximum = p->maximum();
    }
    std::vector<uint8_t> chunk;
    if (!encodeParameterChunk(name_, entries, compress_, chunk))
        return 0;
    chunkBuffer_ = std::move(chunk);
    if (out)
        *out = chunkBuffer_.data();
    return static_cast<int>(chunkBuffer_.size());
}

ChunkReadResult CPropertyManager::readChunk(const void* data, int size, int instanceNumber)
{
    return readChunk(data, size, instanceNumber, {}, nullptr);
}

ChunkReadResult CPropertyManager::readChunk(const void* data, int size, int instanceNumber,
                                            std::span<const int32_t> exclusions, ParameterNameMapper* mapper)
{
    if (!data || size <= 0)
        return ChunkReadResult::kEmpty;
    std::vector<ParameterChunkEntry> entries;
    const std::span<const uint8_t> input(static_cast<const uint8_t*>(data), static_cast<std::size_t>(size));
    const ChunkReadResult result = decodeParameterChunk(input, name_, limits_, entries);
    if (result != ChunkReadResult::kOk)
        return result;
    for (const ParameterChunkEntry& entry : entries) {
        ParameterProperty* target = findTarget(entry, instanceNumber, mapper);
        if (!target || std::find(exclusions.begin(), exclusions.end(), target->index()) != exclusions.end())
            continue;
        target->setValue(entry.value);
    }
    return ChunkReadResult::kOk;
}

ParameterProperty* CPropertyManager::findTarget(const ParameterChunkEntry& entry, int instanceNumber,
                                                ParameterNameMapper* mapper) const
{
    if (mapper) {
        char mapped[kMappedNameCapacity] = {};
        if (!mapper->mapName(entry.identifier, mapped, sizeof mapped))
            return nullptr;
        mapped[sizeof mapped - 1] = '\0';
        return findByIdentifier(mapped);
    }
    if (instanceNumber < 0)
        return findByIdentifier(entry.identifier);
    return findByIdentifier(withInstanceNumber(entry.identifier, instanceNumber).c_str());
}

} // namespace Orvek
