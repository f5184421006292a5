/*
 * Runs cascades of second-order sections over interleaved stereo frames with the widest vector
 * loops the processor supports. The first block call tests the processor and keeps a table of
 * three loops, through which the block functions then go. The single-lane function does the same
 * recursion in plain code on the same states.
 */
#include "dsp/StereoSections.h"

#include "dsp/StereoSectionsKernel.h"

namespace DSP {

// These do not test the processor: without the matching instructions, running a loop from their
// tables ends in an illegal-instruction fault, so callers check first.
SectionKernels fusedSectionKernelsUnchecked() noexcept;
SectionKernels avx512SectionKernelsUnchecked() noexcept;

namespace {

bool processorHasFma() noexcept
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

bool processorHasAvx512() noexcept
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // The AVX-512 loops hand groups of four sections to the AVX2 form, so both tests must pass.
    return processorHasFma() && __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

SectionKernels widestKernels() noexcept
{
    if (processorHasAvx512())
        return avx512SectionKernelsUnchecked();
    return processorHasFma() ? fusedSectionKernelsUnchecked() : sse2SectionKernels();
}

// Chosen once; every later call goes straight to the chosen loops.
const SectionKernels& activeKernels() noexcept
{
    // Initialising a local static is thread-safe, so several threads may make the first call
    // together.
    static const SectionKernels kernels = widestKernels();
    return kernels;
}

} // namespace

SectionKernels sse2SectionKernels() noexcept
{
    return {&chainKernel<Sse2Ops>, &complementKernel<Sse2Ops>, &singlePairKernel<Sse2Ops>};
}

SectionKernels fusedSectionKernels() noexcept
{
    return processorHasFma() ? fusedSectionKernelsUnchecked() : SectionKernels{nullptr, nullptr, nullptr};
}

SectionKernels avx512SectionKernels() noexcept
{
    return processorHasAvx512() ? avx512SectionKernelsUnchecked() : SectionKernels{nullptr, nullptr, nullptr};
}

bool fusedSectionKernelsActive() noexcept
{
    // Each instruction set instantiates its own chain loop, so an address other than the SSE2 one
    // means a fused table.
    return activeKernels().chain != sse2SectionKernels().chain;
}

void processStereoChain(const StereoChain& chain, double* frames, int32_t n) noexcept
{
    activeKernels().chain(chain, frames, n);
}

void processStereoPairSingleStates(const StereoChain& first, const StereoChain& second, double* frames,
                                   int32_t n) noexcept
{
    activeKernels().singlePair(first, second, frames, n);
}

void processStereoComplement(const StereoChain& lowPass, const StereoChain& allPass, double* frames,
                             int32_t n) noexcept
{
    activeKernels().complement(lowPass, allPass, frames, n);
}

double processChainLane(const StereoChain& chain, int32_t lane, double x) noexcept
{
    // Every lane number but 0 means right.
    const int32_t l = lane == 0 ? 0 : 1;
    for (int32_t k = 0; k < chain.count; ++k) {
        const SectionCoefficients& c = chain.sections[k];
        StereoSectionState& s = chain.states[k];
        // With b0 = b1 = 0.5 and the rest 0, inputs 1, 1 from silence give 0.5, then 1.
        const double past = ((c.b1 * s.x1[l] + c.b2 * s.x2[l]) - c.a2 * s.y2[l]) - c.a1 * s.y1[l];
        const double y = c.b0 * x + past;
        // The older value must move before the newer one is overwritten, or both delays would hold
        // the same sample.
        s.x2[l] = s.x1[l];
        s.x1[l] = x;
        s.y2[l] = s.y1[l];
        s.y1[l] = y;
        // The output feeds the next section; an empty chain returns x unchanged.
        x = y;
    }
    return x;
}

void interleave(const float* left, const float* right, double* frames, int32_t n) noexcept
{
    // frames must hold 2 n doubles, ordered L0 R0 L1 R1.
    for (int32_t i = 0; i < n; ++i) {
        frames[2 * i] = left[i];
        frames[2 * i + 1] = right[i];
    }
}

void deinterleave(const double* frames, float* left, float* right, int32_t n) noexcept
{
    for (int32_t i = 0; i < n; ++i) {
        left[i] = static_cast<float>(frames[2 * i]);
        right[i] = static_cast<float>(frames[2 * i + 1]);
    }
}

} // namespace DSP
