#pragma once

namespace zxtest {

// Heap allocations made so far by any thread of the test binary. Counting needs hooks on
// the allocator, which would change every binary that links them, so they are not part of
// the shared test library: a test binary that counts compiles AllocationCounter.cpp into
// itself with ZX_ALLOCATION_HOOKS defined, e.g.
//     target_sources(foo_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
//     target_compile_definitions(foo_tests PRIVATE ZX_ALLOCATION_HOOKS=1)
// A binary that calls this without doing so fails to link, rather than counting nothing.
// Plain builds count every operator new and every malloc, calloc, realloc and aligned
// allocation; sanitizer builds count every allocation of the sanitizer's allocator.
long long allocationCount() noexcept;

// Counts the allocations made during its lifetime.
class AllocationCounter {
public:
    AllocationCounter() noexcept : start_(allocationCount()) {}

    long long count() const noexcept { return allocationCount() - start_; }

private:
    long long start_;
};

} // namespace zxtest
