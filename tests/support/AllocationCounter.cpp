// Compiled into the shared test library without ZX_ALLOCATION_HOOKS, this file is empty:
// only binaries that ask for the hooks get them (see AllocationCounter.h).
#if defined(ZX_ALLOCATION_HOOKS)

#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made before static constructors run are safe.
std::atomic<long long> gAllocations{0};

void noteAllocation() noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

namespace zxtest {

long long allocationCount() noexcept
{
    return gAllocations.load(std::memory_order_relaxed);
}

} // namespace zxtest

#if defined(ZX_SANITIZE)

// The sanitizer owns malloc and operator new (and checks that they are paired with the
// right release); replacing them would defeat those checks, so count through its hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

void onMalloc(const volatile void*, std::size_t) noexcept
{
    noteAllocation();
}

void onFree(const volatile void*) noexcept {}

[[maybe_unused]] const int gHooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

} // namespace

#else

// The replacements must be visible to the shared libraries too (the build hides symbols by
// default), or allocations made inside libstdc++ would not be counted.
#define ZX_EXPORT __attribute__((visibility("default")))

// glibc's own entry points, behind the replaced C allocator below.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

bool isPowerOfTwo(std::size_t value) noexcept
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Uncounted: operator new counts once itself.
void* rawAllocate(std::size_t size, std::size_t alignment) noexcept
{
    if (alignment <= alignof(std::max_align_t))
        return __libc_malloc(size ? size : 1);
    return __libc_memalign(alignment, size ? size : 1);
}

// The standard loop: retry through the new-handler until it gives up.
void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    noteAllocation();
    for (;;) {
        if (void* p = rawAllocate(size, alignment))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return allocateOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

ZX_EXPORT void* operator new(std::size_t size) { return allocateOrThrow(size, 0); }
ZX_EXPORT void* operator new[](std::size_t size) { return allocateOrThrow(size, 0); }
ZX_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size, 0); }
ZX_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size, 0); }
ZX_EXPORT void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
ZX_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
ZX_EXPORT void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<std::size_t>(alignment));
}
ZX_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<std::size_t>(alignment));
}

ZX_EXPORT void operator delete(void* p) noexcept { std::free(p); }
ZX_EXPORT void operator delete[](void* p) noexcept { std::free(p); }
ZX_EXPORT void operator delete(void* p, std::size_t) noexcept { std::free(p); }
ZX_EXPORT void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
ZX_EXPORT void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
ZX_EXPORT void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
ZX_EXPORT void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
ZX_EXPORT void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
ZX_EXPORT void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
ZX_EXPORT void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
ZX_EXPORT void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
ZX_EXPORT void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

// The C allocator is replaced as well, so that buffers taken with malloc are counted; free
// stays glibc's, which releases what these hand out.
extern "C" {

ZX_EXPORT void* malloc(std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc(size);
}

ZX_EXPORT void* calloc(std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc(count, size);
}

ZX_EXPORT void* realloc(void* p, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_realloc(p, size);
}

ZX_EXPORT void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    if (!isPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    noteAllocation();
    return __libc_memalign(alignment, size);
}

ZX_EXPORT void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

ZX_EXPORT int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment < sizeof(void*) || !isPowerOfTwo(alignment))
        return EINVAL;
    noteAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"

#endif // ZX_SANITIZE
#endif // ZX_ALLOCATION_HOOKS
