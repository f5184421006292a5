/*
 * Runs a chain of low-pass sections over 4,096 interleaved stereo frames and compares a plain
 * per-sample loop with vector kernels. The arguments choose the number of sections and the code
 * path, and a path whose kernel is absent is skipped. Every iteration starts from the same input,
 * while the sections' filter state carries over.
 */
#include "dsp/StereoSections.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

// The section loops alone: nanoseconds per section per channel-sample for the plain
// one-lane loop, the SSE2 loops and the fused (AVX2 and FMA) loops.
namespace {

using namespace DSP;

constexpr int kFrames = 4096;

std::vector<SectionCoefficients> sections(int count)
{
    std::vector<SectionCoefficients> out;
    for (int k = 0; k < count; ++k) {
        // Spaces the cut-offs evenly in pitch from 40 to 40 * 300 = 12,000 Hz. Four sections get
        // about 40, 268, 1793 and 12,000 Hz. The max keeps the divisor at 1 for a single section,
        // which would otherwise compute 0 / 0.
        const double w = 2.0 * std::numbers::pi * 40.0 * std::pow(300.0, k / std::max(1.0, count - 1.0)) / 44100.0;
        const double alpha = std::sin(w) / 1.8;
        const double a0 = 1.0 + alpha;
        const double c = std::cos(w);
        out.push_back({(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0});
    }
    return out;
}

std::vector<double> frames()
{
    std::vector<double> v(2 * kFrames);
    unsigned state = 1;
    for (double& x : v) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits are scaled to the range from -1 up to but not including 1. The first
        // state, 1015568748, gives 3967065 / 8388608 - 1, about -0.527.
        x = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    return v;
}

enum Path { kPlain = 0, kSse2 = 1, kFused = 2, kAvx512 = 3 };

SectionKernels kernelsOf(Path path)
{
    if (path == kFused)
        return fusedSectionKernels();
    // kPlain also gets the SSE2 kernels, but its loop never calls them.
    return path == kAvx512 ? avx512SectionKernels() : sse2SectionKernels();
}

void BM_SectionLoops(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto path = static_cast<Path>(state.range(1));
    const SectionKernels kernels = kernelsOf(path);
    if (!kernels.chain) {
        state.SkipWithError("no such instruction set here");
        return;
    }
    const auto c = sections(count);
    std::vector<StereoSectionState> s(c.size());
    // The chain points into both vectors, so neither may be resized while it is in use.
    const StereoChain chain{c.data(), s.data(), count};
    const std::vector<double> input = frames();
    std::vector<double> work = input;
    for (auto _ : state) {
        // The sizes match, so this copies without allocating; the copy is timed on every path.
        work = input;
        if (path == kPlain) {
            // Samples alternate left and right, so i % 2 is the channel.
            for (int i = 0; i < 2 * kFrames; ++i)
                work[i] = processChainLane(chain, i % 2, work[i]);
        } else {
            // Each call takes a full chunk, so kFrames has to be a multiple of the chunk size or
            // the last call would run past the buffer.
            for (int at = 0; at < kFrames; at += kSectionChunkFrames)
                kernels.chain(chain, work.data() + 2 * at, kSectionChunkFrames);
        }
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["ns_per_section"] = benchmark::Counter(double(state.iterations()) * 2.0 * kFrames * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SectionLoops)
    ->ArgsProduct({{1, 4, 8, 12}, {kPlain, kSse2, kFused, kAvx512}})
    ->ArgNames({"sections", "path"});

} // namespace
