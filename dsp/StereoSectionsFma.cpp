// Compiled with AVX2 and FMA (see CMakeLists.txt); reached only through the run-time
// check in StereoSections.cpp.
#include "dsp/StereoSectionsKernel.h"

namespace DSP {
namespace {

inline __m256d pair(__m128d low, __m128d high) noexcept
{
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

inline __m256d toSingle(__m256d x) noexcept
{
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(x));
}

inline __m256d coefficients(double SectionCoefficients::*field, const SectionCoefficients& a,
                            const SectionCoefficients& b) noexcept
{
    return _mm256_setr_pd(a.*field, a.*field, b.*field, b.*field);
}

// K sections as a pipeline in K / 2 four-lane vectors (sections 0 and 1, 2 and 3, ...;
// left and right of each): at step t section k works on frame t - k, so the sections of
// a step are independent and one step costs one vector operation per two sections. The
// first and last K - 1 frames fill and drain the pipeline one section at a time. Beyond
// four sections the states no longer fit the registers, so groups of four are used.
template <int K, bool Single>
void pipelined(const SectionCoefficients* q, StereoSectionState* s, double* frames, int32_t n) noexcept
{
    constexpr int V = K / 2;
    constexpr int kFill = K - 1;

    // Fill: section k takes frames 0 .. kFill - 1 - k; last[k] is its last plain output.
    __m128d carry[kFill];
    for (int i = 0; i < kFill; ++i)
        carry[i] = _mm_loadu_pd(frames + 2 * i);
    __m128d last[K];
    for (int k = 0; k < kFill; ++k) {
        for (int i = 0; i < kFill - k; ++i)
            carry[i] = stepOne<FmaOps, Single>(q[k], s[k], carry[i]);
        last[k] = carry[kFill - 1 - k];
    }
    last[K - 1] = last[K - 2];

    __m256d b0[V], b1[V], b2[V], a1[V], a2[V], x1[V], x2[V], y1[V], y2[V], raw[V];
    for (int j = 0; j < V; ++j) {
        const SectionCoefficients& p = q[2 * j];
        const SectionCoefficients& r = q[2 * j + 1];
        b0[j] = coefficients(&SectionCoefficients::b0, p, r);
        b1[j] = coefficients(&SectionCoefficients::b1, p, r);
        b2[j] = coefficients(&SectionCoefficients::b2, p, r);
        a1[j] = coefficients(&SectionCoefficients::a1, p, r);
        a2[j] = coefficients(&SectionCoefficients::a2, p, r);
        x1[j] = pair(_mm_load_pd(s[2 * j].x1), _mm_load_pd(s[2 * j + 1].x1));
        x2[j] = pair(_mm_load_pd(s[2 * j].x2), _mm_load_pd(s[2 * j + 1].x2));
        y1[j] = pair(_mm_load_pd(s[2 * j].y1), _mm_load_pd(s[2 * j + 1].y1));
        y2[j] = pair(_mm_load_pd(s[2 * j].y2), _mm_load_pd(s[2 * j + 1].y2));
        raw[j] = pair(last[2 * j], last[2 * j + 1]);
    }
    for (int32_t t = kFill; t < n; ++t) {
        __m256d x[V];
        x[0] = pair(_mm_loadu_pd(frames + 2 * t), _mm256_castpd256_pd128(raw[0]));
        for (int j = 1; j < V; ++j)
            x[j] = _mm256_permute2f128_pd(raw[j - 1], raw[j], 0x21);
        for (int j = 0; j < V; ++j) {
            const __m256d past =
                _mm256_fnmadd_pd(a1[j], y1[j], _mm256_fnmadd_pd(a2[j], y2[j], _mm256_fmadd_pd(b1[j], x1[j], _mm256_mul_pd(b2[j], x2[j]))));
            raw[j] = _mm256_fmadd_pd(b0[j], x[j], past);
            x2[j] = x1[j];
            x1[j] = Single ? toSingle(x[j]) : x[j];
            y2[j] = y1[j];
            y1[j] = Single ? toSingle(raw[j]) : raw[j];
        }
        _mm_storeu_pd(frames + 2 * (t - kFill), _mm256_extractf128_pd(raw[V - 1], 1));
    }

    for (int j = 0; j < V; ++j) {
        _mm_store_pd(s[2 * j].x1, _mm256_castpd256_pd128(x1[j]));
        _mm_store_pd(s[2 * j + 1].x1, _mm256_extractf128_pd(x1[j], 1));
        _mm_store_pd(s[2 * j].x2, _mm256_castpd256_pd128(x2[j]));
        _mm_store_pd(s[2 * j + 1].x2, _mm256_extractf128_pd(x2[j], 1));
        _mm_store_pd(s[2 * j].y1, _mm256_castpd256_pd128(y1[j]));
        _mm_store_pd(s[2 * j + 1].y1, _mm256_extractf128_pd(y1[j], 1));
        _mm_store_pd(s[2 * j].y2, _mm256_castpd256_pd128(y2[j]));
        _mm_store_pd(s[2 * j + 1].y2, _mm256_extractf128_pd(y2[j], 1));
        last[2 * j] = _mm256_castpd256_pd128(raw[j]);
        last[2 * j + 1] = _mm256_extractf128_pd(raw[j], 1);
    }

    // Drain: section k still owes frames n - k .. n - 1; its inputs are the last steady
    // output of section k - 1 and then what section k - 1 gives while draining.
    __m128d owed[K];
    for (int k = 1; k < K; ++k) {
        __m128d next[K];
        for (int i = 0; i < k; ++i)
            next[i] = stepOne<FmaOps, Single>(q[k], s[k], i == 0 ? last[k - 1] : owed[i - 1]);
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

} // namespace

// The AVX2 pipeline of four sections, for the groups of four of the AVX-512 form.
void fusedGroupOfFour(const StereoChain& group, double* frames, int32_t n, bool single) noexcept
{
    if (single)
        GroupOfFour<FmaOps, true>::run(group, frames, n);
    else
        GroupOfFour<FmaOps, false>::run(group, frames, n);
}

SectionKernels fusedSectionKernelsUnchecked() noexcept
{
    return {&chainKernel<FmaOps>, &complementKernel<FmaOps>, &singlePairKernel<FmaOps>};
}

} // namespace DSP
