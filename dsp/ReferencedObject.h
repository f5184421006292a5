#pragma once

#include <atomic>
#include <cstdint>

namespace DSP {

// Reference-counted base: the count starts at 1; the last release deletes the object.
class CReferencedObject {
public:
    CReferencedObject() noexcept = default;
    CReferencedObject(const CReferencedObject&) = delete;
    CReferencedObject& operator=(const CReferencedObject&) = delete;
    virtual ~CReferencedObject() = default;

    virtual void addRef() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }

    // Answers 1 when this call deleted the object, else 0.
    virtual int release() noexcept
    {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
            return 1;
        }
        return 0;
    }

    int32_t referenceCount() const noexcept { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> count_{1};
};

} // namespace DSP
