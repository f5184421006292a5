/*
 * Supplies bytes from memory, from a resource store entry or from a file. The memory sources share
 * one read that advances a position. Opening an entry points that read at the store's own bytes
 * without copying them, so the entry is held until the next open or the destructor gives it back.
 */
#include "velmo/drawing/PNGStream.h"

#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"

#include <cstring>

namespace Velmo {

bool PNGMemoryStream::read(void* destination, size_t count)
{
    // position_ never passes size_, so the subtraction cannot wrap, whereas position_ + count
    // could.
    if (!data_ || count > size_ - position_)
        return false;
    std::memcpy(destination, data_ + position_, count);
    position_ += count;
    return true;
}

struct PNGNewResourceStream::OwnStore {
    ResourceStore store;
};

PNGNewResourceStream::PNGNewResourceStream() : ownStore_(std::make_unique<OwnStore>())
{
    const ResourceBlob blob = mainResourceBlob();
    ownStore_->store.openResources(blob.data, blob.size);
    store_ = &ownStore_->store;
}

PNGNewResourceStream::PNGNewResourceStream(ResourceStore& store) noexcept : store_(&store) {}

PNGNewResourceStream::~PNGNewResourceStream()
{
    // The entry goes back while the store is still open; a store owned by the stream is closed
    // only afterwards.
    giveBack();
    if (ownStore_)
        ownStore_->store.closeResources();
}

void PNGNewResourceStream::giveBack() noexcept
{
    if (entry_ && store_)
        store_->releaseResource(entry_);
    entry_ = nullptr;
    setData(nullptr, 0);
}

bool PNGNewResourceStream::open(const char* name)
{
    giveBack();
    if (!name || !store_)
        return false;
    int size = 0;
    entry_ = store_->findResource(name, &size);
    if (!entry_ || size <= 0) {
        // An entry found with size 0 is already held here and has to be returned as well.
        giveBack();
        return false;
    }
    setData(entry_, static_cast<size_t>(size));
    return true;
}

bool PNGResourceStream::open(const ResourceDescription&) noexcept
{
    setData(nullptr, 0);
    return false;
}

bool PNGFileStream::open(const char* path)
{
    file_.reset(path ? std::fopen(path, "rb") : nullptr);
    return file_ != nullptr;
}

bool PNGFileStream::read(void* destination, size_t count)
{
    return file_ && std::fread(destination, 1, count, file_.get()) == count;
}

} // namespace Velmo
