#include "orvek/ResourceStore.h"

#include <algorithm>
#include <cstring>

bool ResourceStore::openResources(const void* blob, int size)
{
    const std::size_t length = size > 0 ? std::size_t(size) : 0;
    const bool current = blob && length >= ResourceBlobFormat::kTagSize
        && std::memcmp(blob, ResourceBlobFormat::kTag, ResourceBlobFormat::kTagSize) == 0;
    if (!current) {
        legacy_ = LegacyResourceArchive::open(blob, length);
        return legacy_.has_value();
    }
    current_ = ResourceDirectory::open(blob, length);
    currentOpen_ = true;
    return current_.has_value();
}

const void* ResourceStore::findResource(const char* name, int* size)
{
    int ignored = 0;
    int* answer = size ? size : &ignored;
    *answer = 0;
    const void* found = legacy_ ? legacy_->find(name, answer) : nullptr;
    if (!currentOpen_)
        return found;
    *answer = 0;
    const ResourceRecord* record = current_ ? current_->find(name) : nullptr;
    return record ? handOut(*record, answer) : nullptr;
}

const void* ResourceStore::handOut(const ResourceRecord& record, int* size)
{
    auto block = std::make_unique<std::vector<unsigned char>>();
    // Never empty, so a zero-size entry still answers a pointer of its own.
    block->reserve(std::max<std::size_t>(record.size, 1));
    if (!current_->read(record, *block))
        return nullptr;
    *size = static_cast<int>(block->size());
    handedOut_.push_back(std::move(block));
    return handedOut_.back()->data();
}

void ResourceStore::releaseResource(const void* data)
{
    if (!data)
        return;
    const auto found = std::find_if(handedOut_.begin(), handedOut_.end(),
                                    [data](const auto& block) { return block->data() == data; });
    if (found != handedOut_.end())
        handedOut_.erase(found);
}

int ResourceStore::resourceCount() const noexcept
{
    if (currentOpen_)
        return current_ ? static_cast<int>(current_->count()) : 0;
    if (legacy_)
        return static_cast<int>(legacy_->count());
    return -1;
}

const ResourceRecord* ResourceStore::resourceAt(int index) const noexcept
{
    if (index < 0)
        return nullptr;
    if (currentOpen_)
        return current_ ? current_->at(std::size_t(index)) : nullptr;
    return legacy_ ? legacy_->at(std::size_t(index)) : nullptr;
}

void ResourceStore::closeResources()
{
    handedOut_.clear();
    current_.reset();
    currentOpen_ = false;
    legacy_.reset();
}
