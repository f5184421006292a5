#pragma once

#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define ZX_HAS_SSE_CONTROL 1
#endif

// Sets the SSE control register for the effect's processing and restores the caller's
// setting on exit: every exception masked, rounding to nearest, denormal results flushed
// to zero and denormal inputs read as zero, so a decaying filter tail never falls onto
// the slow denormal path and results do not depend on the host's settings. The x87 unit
// is left alone: nothing here computes with it.
class FloatingPointGuard {
public:
    static constexpr uint32_t kMaskAllExceptions = 0x1F80;
    static constexpr uint32_t kFlushToZero = 0x8000;
    static constexpr uint32_t kDenormalsAreZero = 0x0040;
    static constexpr uint32_t kProcessingControl = kMaskAllExceptions | kFlushToZero | kDenormalsAreZero;

    FloatingPointGuard() noexcept
    {
#ifdef ZX_HAS_SSE_CONTROL
        saved_ = _mm_getcsr();
        // The status flags (low six bits) are the caller's; keep them out of the new word.
        _mm_setcsr(kProcessingControl);
#endif
    }

    ~FloatingPointGuard()
    {
#ifdef ZX_HAS_SSE_CONTROL
        _mm_setcsr(saved_);
#endif
    }

    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

    // The control word set inside a guard (0 without an SSE unit).
    static uint32_t current() noexcept
    {
#ifdef ZX_HAS_SSE_CONTROL
        return _mm_getcsr();
#else
        return 0;
#endif
    }

private:
    uint32_t saved_ = 0;
};
