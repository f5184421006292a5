#pragma once

#include "velmo/views/BaseObject.h"

#include <string>
#include <vector>

namespace Velmo {

// What a drag onto the editor carries, handed item by item to the views under the pointer.
// It owns a copy of the dropped data; the buffer of the last item handed out stays valid
// until the next item or the container's end. Each frame makes its own for each drag.
class CDragContainer : public CBaseObject {
public:
    enum Type : long {
        kFile = 0,
        kText = 1,
        kUnknown = -1,
        kNoData = -2,
    };

    // A container without data: type kNoData, no items.
    CDragContainer() = default;
    static CDragContainer* withFiles(std::vector<std::string> paths);
    // The text is handed on with its terminator.
    static CDragContainer* withText(std::string text);
    // Data of a kind no view reads: type kUnknown, no items.
    static CDragContainer* withUnknownData();

    // Starts again at the first item.
    void* first(long& size, long& type);
    // The next item (a terminated path, or the text once) or null with size 0 and type
    // kUnknown when there is none; kNoData and null without data.
    void* next(long& size, long& type);
    // What the container offers (the same for every index).
    long getType(long index) const;
    long getCount() const;

private:
    Type kind_ = kNoData;
    std::vector<std::string> items_;
    std::size_t index_ = 0;
    std::vector<char> current_;
};

} // namespace Velmo
