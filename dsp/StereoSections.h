#pragma once

#include <cstdint>

// Second-order sections for a stereo signal: left and right run together in the two
// double lanes of one vector. Sections are in direct form I with the terms of past
// values summed first, so a section's output is b0 x plus a sum that is ready before x
// is: the path from a cascade's input to its output is one multiply-add per section, and
// the sections of a cascade overlap across samples. The states are past inputs and
// outputs, so a coefficient change between blocks behaves as in the plain form.
// The build's baseline is SSE2; where the processor has AVX2 and FMA the fused form runs
// instead (rounding differs in the last bits only), and with AVX-512F the same arithmetic
// in wider vectors.
namespace DSP {

// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (a0 = 1).
struct SectionCoefficients {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// Two past inputs and outputs; lane 0 left, lane 1 right. Within a chain a section's
// past inputs are the previous section's past outputs.
struct alignas(16) StereoSectionState {
    double x1[2] = {0.0, 0.0};
    double x2[2] = {0.0, 0.0};
    double y1[2] = {0.0, 0.0};
    double y2[2] = {0.0, 0.0};
};

// Sections run in order over one signal.
struct StereoChain {
    const SectionCoefficients* sections = nullptr;
    StereoSectionState* states = nullptr;
    int32_t count = 0;
};

// Frames are interleaved doubles (left, right); processed in place.
using ChainKernel = void (*)(const StereoChain& chain, double* frames, int32_t n) noexcept;
// frames = allPass(frames) - lowPass(frames), both chains run on the same input.
using ComplementKernel = void (*)(const StereoChain& lowPass, const StereoChain& allPass, double* frames,
                                  int32_t n) noexcept;
using PairKernel = void (*)(const StereoChain& first, const StereoChain& second, double* frames,
                            int32_t n) noexcept;

void processStereoChain(const StereoChain& chain, double* frames, int32_t n) noexcept;
// Two cascades in turn as single-precision processing runs them: each keeps its delays
// in single precision (double arithmetic inside) and hands on a single-precision signal.
// For the cascades whose response has always been the single-precision one.
void processStereoPairSingleStates(const StereoChain& first, const StereoChain& second, double* frames,
                                   int32_t n) noexcept;
void processStereoComplement(const StereoChain& lowPass, const StereoChain& allPass, double* frames,
                             int32_t n) noexcept;

// One sample of one lane (0 left, 1 right), for mono use of the same states.
double processChainLane(const StereoChain& chain, int32_t lane, double x) noexcept;

// The two instruction-set paths, for tests and benchmarks; the fused ones are null
// where the processor lacks AVX2 or FMA.
struct SectionKernels {
    ChainKernel chain;
    ComplementKernel complement;
    PairKernel singlePair;
};
SectionKernels sse2SectionKernels() noexcept;
SectionKernels fusedSectionKernels() noexcept;
// The same arithmetic as the fused form in eight-lane vectors; null without AVX-512F.
SectionKernels avx512SectionKernels() noexcept;
// Whether a fused form (AVX2 or AVX-512) runs.
bool fusedSectionKernelsActive() noexcept;

// Interleaving helpers for the block loops of the filters.
void interleave(const float* left, const float* right, double* frames, int32_t n) noexcept;
void deinterleave(const double* frames, float* left, float* right, int32_t n) noexcept;

// Frames a filter converts at a time (its scratch lives on the stack).
inline constexpr int32_t kSectionChunkFrames = 64;

} // namespace DSP
