// Compiled with AVX-512F, AVX2 and FMA (see CMakeLists.txt); reached only through the
// run-time check in StereoSections.cpp. The arithmetic is that of the AVX2 form, operation
// for operation, so both give the same samples; eight-lane vectors only let two groups
// of four sections overlap their recursions.
#include "dsp/StereoSectionsKernel.h"

namespace DSP {

void fusedGroupOfFour(const StereoChain& group, double* frames, int32_t n, bool single) noexcept;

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

// Lanes of the sections 4 j .. 4 j + 3 that have a frame at step t of a block of n frames.
inline __mmask8 activeLanes(int j, int32_t t, int32_t n) noexcept
{
    unsigned mask = 0;
    for (int p = 0; p < 4; ++p) {
        const int32_t frame = t - (4 * j + p);
        if (frame >= 0 && frame < n)
            mask |= 3u << (2 * p);
    }
    return static_cast<__mmask8>(mask);
}

// K sections as a pipeline in K / 4 eight-lane vectors, as the AVX2 form does with K / 2
// four-lane ones: at step t section k works on frame t - k, so the sections of a step are
// independent. The first and last K - 1 steps fill and drain the pipeline: there the
// sections without a frame keep their lanes (masked), so no step runs one section alone.
// With RoundAtFour the chain is two single-precision cascades of four: section 4 takes
// the first cascade's output rounded to single precision, as a cascade hands it on.
template <int K, bool Single, bool RoundAtFour = false>
struct Pipeline {
    static constexpr int V = K / 4;
    static constexpr int kFill = K - 1;

    __m512d b0[V], b1[V], b2[V], a1[V], a2[V], x1[V], x2[V], y1[V], y2[V], raw[V];

    Pipeline(const SectionCoefficients* q, const StereoSectionState* s) noexcept
    {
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
            raw[j] = _mm512_setzero_pd();
        }
    }

    void store(StereoSectionState* s) const noexcept
    {
        for (int j = 0; j < V; ++j) {
            scatter(&StereoSectionState::x1, s + 4 * j, x1[j]);
            scatter(&StereoSectionState::x2, s + 4 * j, x2[j]);
            scatter(&StereoSectionState::y1, s + 4 * j, y1[j]);
            scatter(&StereoSectionState::y2, s + 4 * j, y2[j]);
        }
    }

    // One step with `input` as section 0's frame; answers section K - 1's output.
    template <bool Masked>
    __m128d step(__m128d input, int32_t t, int32_t n) noexcept
    {
        // The new frame into lanes 0 and 1, each vector's outputs one section on.
        const __m512i shiftIn = _mm512_setr_epi64(0, 1, 8, 9, 10, 11, 12, 13);
        __m512d x[V];
        x[0] = _mm512_permutex2var_pd(_mm512_zextpd128_pd512(input), shiftIn, raw[0]);
        for (int j = 1; j < V; ++j)
            x[j] = _mm512_castsi512_pd(
                _mm512_alignr_epi64(_mm512_castpd_si512(raw[j]), _mm512_castpd_si512(raw[j - 1]), 6));
        if constexpr (RoundAtFour)
            x[1] = _mm512_mask_mov_pd(x[1], 0x03, toSingle(x[1]));
        for (int j = 0; j < V; ++j) {
            const __m512d past = _mm512_fnmadd_pd(
                a1[j], y1[j], _mm512_fnmadd_pd(a2[j], y2[j], _mm512_fmadd_pd(b1[j], x1[j], _mm512_mul_pd(b2[j], x2[j]))));
            const __m512d y = _mm512_fmadd_pd(b0[j], x[j], past);
            const __m512d xs = Single ? toSingle(x[j]) : x[j];
            const __m512d ys = Single ? toSingle(y) : y;
            if constexpr (Masked) {
                const __mmask8 m = activeLanes(j, t, n);
                raw[j] = _mm512_mask_mov_pd(raw[j], m, y);
                x2[j] = _mm512_mask_mov_pd(x2[j], m, x1[j]);
                x1[j] = _mm512_mask_mov_pd(x1[j], m, xs);
                y2[j] = _mm512_mask_mov_pd(y2[j], m, y1[j]);
                y1[j] = _mm512_mask_mov_pd(y1[j], m, ys);
            } else {
                raw[j] = y;
                x2[j] = x1[j];
                x1[j] = xs;
                y2[j] = y1[j];
                y1[j] = ys;
            }
        }
        return _mm256_extractf128_pd(_mm512_extractf64x4_pd(raw[V - 1], 1), 1);
    }
};

template <int K, bool Single, bool RoundAtFour = false>
void pipelined(const SectionCoefficients* q, StereoSectionState* s, double* frames, int32_t n) noexcept
{
    using P = Pipeline<K, Single, RoundAtFour>;
    P pipe(q, s);
    const auto input = [frames, n](int32_t t) noexcept { return t < n ? _mm_loadu_pd(frames + 2 * t) : _mm_setzero_pd(); };
    const int32_t steady = n < P::kFill ? P::kFill : n;
    int32_t t = 0;
    for (; t < P::kFill; ++t)
        pipe.template step<true>(input(t), t, n);
    for (; t < n; ++t)
        _mm_storeu_pd(frames + 2 * (t - P::kFill), pipe.template step<false>(_mm_loadu_pd(frames + 2 * t), t, n));
    for (t = steady; t < n + P::kFill; ++t) {
        const __m128d y = pipe.template step<true>(input(t), t, n);
        if (t >= P::kFill)
            _mm_storeu_pd(frames + 2 * (t - P::kFill), y);
    }
    pipe.store(s);
}

// One eight-lane vector per step would wait on its own recursion: a group of four runs
// as the AVX2 form's two four-lane vectors.
template <bool Single>
struct GroupOfFour<FmaOps, Single> {
    static void run(const StereoChain& group, double* frames, int32_t n) noexcept
    {
        fusedGroupOfFour(group, frames, n, Single);
    }
};

template <bool Single>
struct GroupOfEight<FmaOps, Single> {
    static constexpr bool kAvailable = true;
    static void run(const StereoChain& group, double* frames, int32_t n) noexcept
    {
        pipelined<8, Single>(group.sections, group.states, frames, n);
    }
};

// Two single-precision cascades of four (the dry path's all-pass copies at the steepest
// slopes) run as one pipeline of eight.
void singlePairWide(const StereoChain& first, const StereoChain& second, double* frames, int32_t n) noexcept
{
    if (first.count != 4 || second.count != 4) {
        singlePairKernel<FmaOps>(first, second, frames, n);
        return;
    }
    SectionCoefficients q[8];
    StereoSectionState s[8];
    for (int k = 0; k < 4; ++k) {
        q[k] = first.sections[k];
        q[4 + k] = second.sections[k];
        s[k] = first.states[k];
        s[4 + k] = second.states[k];
    }
    pipelined<8, true, true>(q, s, frames, n);
    roundToSingle(frames, n);
    for (int k = 0; k < 4; ++k) {
        first.states[k] = s[k];
        second.states[k] = s[4 + k];
    }
}

} // namespace

SectionKernels avx512SectionKernelsUnchecked() noexcept
{
    return {&chainKernel<FmaOps>, &complementKernel<FmaOps>, &singlePairWide};
}

} // namespace DSP
