/*
 * Builds containers for files, text or unreadable data and hands their items out one at a time.
 * first rewinds and then goes through next, which copies an item into the one shared buffer and
 * advances the index. A call to either therefore replaces what the previous call returned.
 */
#include "velmo/input/DragContainer.h"

namespace Velmo {

CDragContainer* CDragContainer::withFiles(std::vector<std::string> paths)
{
    auto* container = new CDragContainer;
    container->kind_ = kFile;
    container->items_ = std::move(paths);
    return container;
}

CDragContainer* CDragContainer::withText(std::string text)
{
    auto* container = new CDragContainer;
    container->kind_ = kText;
    container->items_.push_back(std::move(text));
    return container;
}

CDragContainer* CDragContainer::withUnknownData()
{
    auto* container = new CDragContainer;
    container->kind_ = kUnknown;
    return container;
}

void* CDragContainer::first(long& size, long& type)
{
    index_ = 0;
    return next(size, type);
}

void* CDragContainer::next(long& size, long& type)
{
    current_.clear();
    size = 0;
    // The answer when there is no item, set before the test: kNoData for a container without data,
    // kUnknown once the items run out.
    type = kind_ == kNoData ? kNoData : kUnknown;
    if (kind_ == kNoData || index_ >= items_.size() || (kind_ == kText && index_ > 0))
        return nullptr;
    const std::string& item = items_[index_++];
    if (kind_ == kFile) {
        current_.assign(item.begin(), item.end());
        current_.push_back('\0');
        // The terminator is not counted: "/a" gives 2, with 3 bytes in the buffer.
        size = static_cast<long>(item.size());
    } else {
        // The text's block holds its terminator; the buffer is one byte longer still.
        current_.assign(item.begin(), item.end());
        // "abc" takes 5 bytes here and is reported as 4.
        current_.resize(item.size() + 2, '\0');
        size = static_cast<long>(item.size() + 1);
    }
    type = kind_;
    return current_.data();
}

long CDragContainer::getType(long /*index*/) const
{
    return kind_;
}

long CDragContainer::getCount() const
{
    return static_cast<long>(items_.size());
}

} // namespace Velmo
