// Compiled with AVX-512F, AVX2 and FMA (see CMakeLists.txt); reached only through the
// run-time check in StereoSections.cpp. The arithmetic is that of the AVX2 form, operation
// for operation, so both give the same samples; eight-lane vectors only let two groups
// of four sections overlap their recursions.
#include "dsp/StereoSectionsKernel.h"

namespace DSP {
namespace {

inline __m512d toSingle(__m512d x) noexcept
{
    return _mm512_cvtps_pd(_mm512_cvtpd_ps(x));
}

// Four sections' values of one coefficient, each for left and right.
inline __m512d coefficients(double SectionCoefficients::*field, const SectionCoefficients* q) noexcept
{
    return _mm512_setr_pd(q[0].*field, q[0].*field, q[1].*field, q[1].*field, q[2].*field, q[2].*field, q[3].*field,
                          q[3].*field);
}

// One delay of four sections' states, left and right of each.
inline __m512d gather(double (StereoSectionState::*field)[2], const StereoSectionState* s) noexcept
{
    return _mm512_setr_pd((s[0].*field)[0], (s[0].*field)[1], (s[1].*field)[0], (s[1].*field)[1],
                          (s[2].*field)[0], (s[2].*field)[1], (s[3].*field)[0], (s[3].*field)[1]);
}

inline void scatter(double (StereoSectionState::*field)[2], StereoSectionState* s, __m512d v) noexcept
{
    alignas(64) double lanes[8];
    _mm512_store_pd(lanes, v);
    for (int k = 0; k < 4; ++k) {
        (s[k].*field)[0] = lanes[2 * k];
        (s[k].*field)[1] = lanes[2 * k + 1];
    }
}

inline __m128d lane(__m512d v, int k) noexcept
{
    alignas(64) double lanes[8];
    _mm512_store_pd(lanes, v);
    return _mm_load_pd(lanes + 2 * k);
}

// K sections as a pipeline in K / 4 eight-lane vectors, as the AVX2 form does with K / 2
// four-lane ones: at step t section k works on frame t - k. The first and last K - 1
// frames fill and drain the pipeline one section at a time.
template <int K, bool Single>
void pipelined(const SectionCoefficients* q, StereoSectionState* s, double* frames, int32_t n) noexcept
{
    constexpr int V = K / 4;
    constexpr int kFill = K - 1;

    __m128d carry[kFill];
    for (int i = 0; i < kFill; ++i)
        carry[i] = _mm_loadu_pd(frames + 2 * i);
    alignas(64) double last[2 * K];
    for (int k = 0; k < kFill; ++k) {
        for (int i = 0; i < kFill - k; ++i)
            carry[i] = stepOne<FmaOps, Single>(q[k], s[k], carry[i]);
        _mm_store_pd(last + 2 * k, carry[kFill - 1 - k]);
    }
    last[2 * K - 2] = last[2 * K - 4];
    last[2 * K - 1] = last[2 * K - 3];

    __m512d b0[V], b1[V], b2[V], a1[V], a2[V], x1[V], x2[V], y1[V], y2[V], raw[V];
    for (int j = 0; j < V; ++j) {
        b0[j] = coefficients(&SectionCoefficients::b0, q + 4 * j);
        b1[j] = coefficients(&SectionCoefficients::b1, q + 4 * j);
        b2[j] = coefficients(&SectionCoefficients::b2, q + 4 * j);
        a1[j] = coefficients(&SectionCoefficients::a1, q + 4 * j);
        a2[j] = coefficients(&SectionCoefficients::a2, q + 4 * j);
        x1[j] = gather(&StereoSectionState::x1, s + 4 * j);
        x2[j] = gather(&StereoSectionState::x2, s + 4 * j);
        y1[j] = gather(&StereoSectionState::y1, s + 4 * j);
        y2[j] = gather(&StereoSectionState::y2, s + 4 * j);
        raw[j] = _mm512_load_pd(last + 8 * j);
    }
    // The new frame into lanes 0 and 1, the first vector's outputs one section on.
    const __m512i shiftIn = _mm512_setr_epi64(0, 1, 8, 9, 10, 11, 12, 13);
    for (int32_t t = kFill; t < n; ++t) {
        __m512d x[V];
        x[0] = _mm512_permutex2var_pd(_mm512_castpd128_pd512(_mm_loadu_pd(frames + 2 * t)), shiftIn, raw[0]);
        for (int j = 1; j < V; ++j)
            x[j] = _mm512_castsi512_pd(
                _mm512_alignr_epi64(_mm512_castpd_si512(raw[j]), _mm512_castpd_si512(raw[j - 1]), 6));
        for (int j = 0; j < V; ++j) {
            const __m512d past = _mm512_fnmadd_pd(
                a1[j], y1[j], _mm512_fnmadd_pd(a2[j], y2[j], _mm512_fmadd_pd(b1[j], x1[j], _mm512_mul_pd(b2[j], x2[j]))));
            raw[j] = _mm512_fmadd_pd(b0[j], x[j], past);
            x2[j] = x1[j];
            x1[j] = Single ? toSingle(x[j]) : x[j];
            y2[j] = y1[j];
            y1[j] = Single ? toSingle(raw[j]) : raw[j];
        }
        _mm_storeu_pd(frames + 2 * (t - kFill), _mm256_extractf128_pd(_mm512_extractf64x4_pd(raw[V - 1], 1), 1));
    }

    __m128d lastOut[K];
    for (int j = 0; j < V; ++j) {
        scatter(&StereoSectionState::x1, s + 4 * j, x1[j]);
        scatter(&StereoSectionState::x2, s + 4 * j, x2[j]);
        scatter(&StereoSectionState::y1, s + 4 * j, y1[j]);
        scatter(&StereoSectionState::y2, s + 4 * j, y2[j]);
        for (int k = 0; k < 4; ++k)
            lastOut[4 * j + k] = lane(raw[j], k);
    }

    // Drain: section k still owes frames n - k .. n - 1.
    __m128d owed[K];
    for (int k = 1; k < K; ++k) {
        __m128d next[K];
        for (int i = 0; i < k; ++i)
            next[i] = stepOne<FmaOps, Single>(q[k], s[k], i == 0 ? lastOut[k - 1] : owed[i - 1]);
        for (int i = 0; i < k; ++i)
            owed[i] = next[i];
    }
    for (int i = 0; i < kFill; ++i)
        _mm_storeu_pd(frames + 2 * (n - kFill + i), owed[i]);
}

template <bool Single>
struct GroupOfFour<FmaOps, Single> {
    static void run(const StereoChain& group, double* frames, int32_t n) noexcept
    {
        // Short blocks are mostly filling and draining: the plain loop serves them.
        if (n < 8)
            chainFixed<FmaOps, 4, Single>(group, frames, n);
        else
            pipelined<4, Single>(group.sections, group.states, frames, n);
    }
};

template <bool Single>
struct GroupOfEight<FmaOps, Single> {
    static constexpr bool kAvailable = true;
    static void run(const StereoChain& group, double* frames, int32_t n) noexcept
    {
        if (n < 16) {
            for (int first = 0; first < 8; first += 4)
                GroupOfFour<FmaOps, Single>::run({group.sections + first, group.states + first, 4}, frames, n);
        } else {
            pipelined<8, Single>(group.sections, group.states, frames, n);
        }
    }
};

} // namespace

SectionKernels avx512SectionKernelsUnchecked() noexcept
{
    return {&chainKernel<FmaOps>, &complementKernel<FmaOps>, &singlePairKernel<FmaOps>};
}

} // namespace DSP
