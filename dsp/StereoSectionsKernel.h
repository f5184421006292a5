#pragma once

// The section loops, written once over an instruction policy and compiled in two
// translation units (SSE2, and AVX2 with FMA). Everything here has internal linkage so
// that no function compiled for the wider set can be picked for the baseline path.

#include "dsp/StereoSections.h"

#include <immintrin.h>

namespace DSP {
namespace {

// Past-value sum of one section: ((b1 x1 + b2 x2) - a2 y2) - a1 y1, the newest term last.
struct Sse2Ops {
    static __m128d past(const __m128d* c, __m128d x1, __m128d x2, __m128d y1, __m128d y2) noexcept
    {
        const __m128d t = _mm_add_pd(_mm_mul_pd(c[1], x1), _mm_mul_pd(c[2], x2));
        return _mm_sub_pd(_mm_sub_pd(t, _mm_mul_pd(c[4], y2)), _mm_mul_pd(c[3], y1));
    }
    static __m128d output(__m128d b0, __m128d x, __m128d past) noexcept
    {
        return _mm_add_pd(_mm_mul_pd(b0, x), past);
    }
};

#ifdef __FMA__
struct FmaOps {
    static __m128d past(const __m128d* c, __m128d x1, __m128d x2, __m128d y1, __m128d y2) noexcept
    {
        const __m128d t = _mm_fmadd_pd(c[1], x1, _mm_mul_pd(c[2], x2));
        return _mm_fnmadd_pd(c[3], y1, _mm_fnmadd_pd(c[4], y2, t));
    }
    static __m128d output(__m128d b0, __m128d x, __m128d past) noexcept { return _mm_fmadd_pd(b0, x, past); }
};
#endif

inline __m128d toSingle(__m128d x) noexcept
{
    return _mm_cvtps_pd(_mm_cvtpd_ps(x));
}

// One section on its own states, for filling and draining a pipeline of sections.
template <class Ops, bool Single>
__m128d stepOne(const SectionCoefficients& q, StereoSectionState& s, __m128d x) noexcept
{
    const __m128d c[5] = {_mm_set1_pd(q.b0), _mm_set1_pd(q.b1), _mm_set1_pd(q.b2), _mm_set1_pd(q.a1),
                          _mm_set1_pd(q.a2)};
    const __m128d x1 = _mm_load_pd(s.x1);
    const __m128d y1 = _mm_load_pd(s.y1);
    const __m128d y = Ops::output(c[0], x, Ops::past(c, x1, _mm_load_pd(s.x2), y1, _mm_load_pd(s.y2)));
    _mm_store_pd(s.x2, x1);
    _mm_store_pd(s.x1, Single ? toSingle(x) : x);
    _mm_store_pd(s.y2, y1);
    _mm_store_pd(s.y1, Single ? toSingle(y) : y);
    return y;
}

// Coefficients and delays of K chained sections held in registers for one block: the
// chain's two past inputs and each section's two past outputs.
template <int K>
struct Registers {
    __m128d c[K][5];
    __m128d in1, in2;
    __m128d out1[K], out2[K];

    void load(const StereoChain& chain) noexcept
    {
        for (int k = 0; k < K; ++k) {
            const SectionCoefficients& q = chain.sections[k];
            c[k][0] = _mm_set1_pd(q.b0);
            c[k][1] = _mm_set1_pd(q.b1);
            c[k][2] = _mm_set1_pd(q.b2);
            c[k][3] = _mm_set1_pd(q.a1);
            c[k][4] = _mm_set1_pd(q.a2);
            out1[k] = _mm_load_pd(chain.states[k].y1);
            out2[k] = _mm_load_pd(chain.states[k].y2);
        }
        in1 = _mm_load_pd(chain.states[0].x1);
        in2 = _mm_load_pd(chain.states[0].x2);
    }

    void store(const StereoChain& chain) const noexcept
    {
        for (int k = 0; k < K; ++k) {
            StereoSectionState& s = chain.states[k];
            _mm_store_pd(s.x1, k == 0 ? in1 : out1[k - 1]);
            _mm_store_pd(s.x2, k == 0 ? in2 : out2[k - 1]);
            _mm_store_pd(s.y1, out1[k]);
            _mm_store_pd(s.y2, out2[k]);
        }
    }

    // With Single, the delays keep what a single-precision state would hold.
    template <class Ops, bool Single = false>
    __m128d run(__m128d x) noexcept
    {
        __m128d past[K];
        past[0] = Ops::past(c[0], in1, in2, out1[0], out2[0]);
        for (int k = 1; k < K; ++k)
            past[k] = Ops::past(c[k], out1[k - 1], out2[k - 1], out1[k], out2[k]);
        in2 = in1;
        in1 = Single ? toSingle(x) : x;
        for (int k = 0; k < K; ++k) {
            x = Ops::output(c[k][0], x, past[k]);
            out2[k] = out1[k];
            out1[k] = Single ? toSingle(x) : x;
        }
        return x;
    }
};

template <class Ops, int K, bool Single = false>
void chainFixed(const StereoChain& chain, double* frames, int32_t n) noexcept
{
    Registers<K> r;
    r.load(chain);
    for (int32_t i = 0; i < n; ++i)
        _mm_storeu_pd(frames + 2 * i, r.template run<Ops, Single>(_mm_loadu_pd(frames + 2 * i)));
    r.store(chain);
}

// Up to four sections keep all their delays in registers; longer chains run in groups of
// four, one group over the whole block after the other.
inline constexpr int kSectionsPerPass = 4;

// A full group of four; an instruction set with wider vectors may run it otherwise.
template <class Ops, bool Single>
struct GroupOfFour {
    static void run(const StereoChain& group, double* frames, int32_t n) noexcept
    {
        chainFixed<Ops, 4, Single>(group, frames, n);
    }
};

// Eight sections at once, where the vectors are wide enough to gain by it.
template <class Ops, bool Single>
struct GroupOfEight {
    static constexpr bool kAvailable = false;
    static void run(const StereoChain&, double*, int32_t) noexcept {}
};

template <class Ops, bool Single = false>
void chainKernel(const StereoChain& chain, double* frames, int32_t n) noexcept
{
    int32_t first = 0;
    if constexpr (GroupOfEight<Ops, Single>::kAvailable) {
        for (; chain.count - first >= 2 * kSectionsPerPass; first += 2 * kSectionsPerPass)
            GroupOfEight<Ops, Single>::run({chain.sections + first, chain.states + first, 2 * kSectionsPerPass},
                                           frames, n);
    }
    for (; first < chain.count; first += kSectionsPerPass) {
        const int32_t left = chain.count - first;
        const StereoChain group{chain.sections + first, chain.states + first,
                                left < kSectionsPerPass ? left : kSectionsPerPass};
        switch (group.count) {
        case 1: chainFixed<Ops, 1, Single>(group, frames, n); break;
        case 2: chainFixed<Ops, 2, Single>(group, frames, n); break;
        case 3: chainFixed<Ops, 3, Single>(group, frames, n); break;
        default: GroupOfFour<Ops, Single>::run(group, frames, n); break;
        }
    }
}

// Both chains in one loop: they are independent, so their recursions overlap.
template <class Ops, int L, int A>
void complementFixed(const StereoChain& lowPass, const StereoChain& allPass, double* frames, int32_t n) noexcept
{
    Registers<L> low;
    Registers<A> all;
    low.load(lowPass);
    all.load(allPass);
    for (int32_t i = 0; i < n; ++i) {
        const __m128d x = _mm_loadu_pd(frames + 2 * i);
        const __m128d l = low.template run<Ops>(x);
        const __m128d a = all.template run<Ops>(x);
        _mm_storeu_pd(frames + 2 * i, _mm_sub_pd(a, l));
    }
    low.store(lowPass);
    all.store(allPass);
}

template <class Ops>
void complementKernel(const StereoChain& lowPass, const StereoChain& allPass, double* frames, int32_t n) noexcept
{
    // The smallest Linkwitz-Riley pair fits the registers in one loop.
    if (lowPass.count == 2 && allPass.count == 1) {
        complementFixed<Ops, 2, 1>(lowPass, allPass, frames, n);
        return;
    }
    alignas(16) double copy[2 * kSectionChunkFrames];
    for (int32_t done = 0; done < n; done += kSectionChunkFrames) {
        const int32_t m = n - done < kSectionChunkFrames ? n - done : kSectionChunkFrames;
        double* block = frames + 2 * done;
        for (int32_t i = 0; i < 2 * m; ++i)
            copy[i] = block[i];
        chainKernel<Ops>(lowPass, block, m);
        chainKernel<Ops>(allPass, copy, m);
        for (int32_t i = 0; i < 2 * m; ++i)
            block[i] = copy[i] - block[i];
    }
}

inline void roundToSingle(double* frames, int32_t n) noexcept
{
    for (int32_t i = 0; i < 2 * n; ++i)
        frames[i] = static_cast<float>(frames[i]);
}

// Two single-precision cascades in one loop, the signal rounded to single precision
// after each, as two cascades of single-precision processing give it.
template <class Ops, int F, int S>
void singlePairFixed(const StereoChain& first, const StereoChain& second, double* frames, int32_t n) noexcept
{
    Registers<F> a;
    Registers<S> b;
    a.load(first);
    b.load(second);
    for (int32_t i = 0; i < n; ++i) {
        const __m128d x = toSingle(a.template run<Ops, true>(_mm_loadu_pd(frames + 2 * i)));
        _mm_storeu_pd(frames + 2 * i, toSingle(b.template run<Ops, true>(x)));
    }
    a.store(first);
    b.store(second);
}

template <class Ops>
void singlePairKernel(const StereoChain& first, const StereoChain& second, double* frames, int32_t n) noexcept
{
    // Pairs that fit the registers run in one loop; longer ones one cascade after the other.
    if (first.count == 1 && second.count == 1) {
        singlePairFixed<Ops, 1, 1>(first, second, frames, n);
    } else if (first.count == 2 && second.count == 2) {
        singlePairFixed<Ops, 2, 2>(first, second, frames, n);
    } else {
        chainKernel<Ops, true>(first, frames, n);
        roundToSingle(frames, n);
        chainKernel<Ops, true>(second, frames, n);
        roundToSingle(frames, n);
    }
}

} // namespace
} // namespace DSP
