#pragma once

#include <memory>
#include <new>

namespace Core {

// A growable array of owned heap copies, growing by five slots at a time.
template <typename T>
class PointerArray {
public:
    static constexpr int kGrowth = 5;

    PointerArray() : items_(makeSlots(kGrowth)), capacity_(items_ ? kGrowth : 0) {}
    PointerArray(const PointerArray&) = delete;
    PointerArray& operator=(const PointerArray&) = delete;

    // Stores a copy of item; false (and nothing changed) when memory ran out.
    bool append(const T& item)
    {
        if (count_ == capacity_ && !grow())
            return false;
        std::unique_ptr<T> copy(new (std::nothrow) T(item));
        if (!copy)
            return false;
        items_[count_++] = std::move(copy);
        return true;
    }

    // Null for an index outside [0, count).
    T* get(int index) const noexcept { return index >= 0 && index < count_ ? items_[index].get() : nullptr; }

    // Replaces the contents with copies of other's items, in order.
    void assign(const PointerArray& other)
    {
        if (&other == this)
            return;
        clear();
        for (int i = 0; i < other.count_; ++i)
            append(*other.items_[i]);
    }

    void clear() noexcept
    {
        items_.reset();
        count_ = 0;
        capacity_ = 0;
    }

    int count() const noexcept { return count_; }
    int capacity() const noexcept { return capacity_; }

private:
    using Slots = std::unique_ptr<std::unique_ptr<T>[]>;

    static Slots makeSlots(int count) { return Slots(new (std::nothrow) std::unique_ptr<T>[count]); }

    bool grow()
    {
        Slots larger = makeSlots(capacity_ + kGrowth);
        if (!larger)
            return false;
        for (int i = 0; i < count_; ++i)
            larger[i] = std::move(items_[i]);
        items_ = std::move(larger);
        capacity_ += kGrowth;
        return true;
    }

    Slots items_;
    int count_ = 0;
    int capacity_ = 0;
};

} // namespace Core
