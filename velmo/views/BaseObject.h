#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace Velmo {

class CBaseObject;

// The root interface of every toolkit object: one message operation.
class IMessageResponder {
public:
    virtual ~IMessageResponder() = default;
    // Messages are compared by pointer; the base answers 0.
    virtual int handleMessage(CBaseObject* /*sender*/, const char* /*message*/) { return 0; }
};

// Reference count shared by views, bitmaps, fonts and draw contexts: 1 after construction,
// raised by retain, lowered by release, which deletes the object once it is not positive.
class CBaseObject : public IMessageResponder {
public:
    CBaseObject() noexcept = default;
    // A copy is a new object with a count of its own.
    CBaseObject(const CBaseObject&) noexcept {}
    CBaseObject& operator=(const CBaseObject&) noexcept { return *this; }
    ~CBaseObject() override = default;

    virtual void release() noexcept
    {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) - 1 <= 0)
            delete this;
    }
    virtual void retain() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }

    int32_t referenceCount() const noexcept { return count_.load(std::memory_order_relaxed); }

protected:
    // Lowers the count without deleting; answers the count after the change. For
    // objects that must be destroyed somewhere else than where their last reference goes.
    int32_t dropReference() noexcept { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<int32_t> count_{1};
};

// Holds one reference to a toolkit object and gives it back when it goes.
template <class T>
class Retained {
public:
    Retained() noexcept = default;
    // Takes over a reference the caller already owns (a new object's first one).
    static Retained adopt(T* object) noexcept
    {
        Retained r;
        r.object_ = object;
        return r;
    }
    // Adds a reference of its own.
    static Retained share(T* object) noexcept
    {
        if (object)
            object->retain();
        return adopt(object);
    }
    Retained(const Retained& other) noexcept : object_(other.object_)
    {
        if (object_)
            object_->retain();
    }
    Retained(Retained&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Retained& operator=(Retained other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Retained() { reset(); }

    void reset() noexcept
    {
        if (T* old = std::exchange(object_, nullptr))
            old->release();
    }
    // Hands the reference to the caller.
    T* detach() noexcept { return std::exchange(object_, nullptr); }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

template <class T, class... Args>
Retained<T> makeRetained(Args&&... args)
{
    return Retained<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace Velmo
