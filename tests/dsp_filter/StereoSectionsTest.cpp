/*
 * Checks the vector kernels for chains of stereo filter sections against plain one-lane loops.
 * Test coefficients and seeded noise go through a reference loop and through a kernel, each with
 * section states of its own, and the outputs are compared. The SSE2 forms must match exactly,
 * while the fused forms get a small tolerance and must agree exactly with the AVX-512 ones.
 * Kernels receive the frames in pieces, so a state that is not carried properly from call to call
 * shows up as a difference.
 */
#include "dsp/StereoSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace DSP;

const SectionKernels sse2 = sse2SectionKernels();

// Resonant low-pass sections spread from 20 Hz to 15 kHz at 44.1 kHz: poles close to
// the unit circle, where the rounding of a formulation shows first.
std::vector<SectionCoefficients> sections(int count)
{
    std::vector<SectionCoefficients> out;
    for (int k = 0; k < count; ++k) {
        // The exponent runs from 0 to 1 over the chain: three sections land on 20, about 548 and
        // 15000 Hz. With one section the divisor is held at 1, which avoids 0/0 and leaves 20 Hz.
        const double w = 2.0 * std::numbers::pi * 20.0 * std::pow(750.0, k / std::max(1.0, count - 1.0)) / 44100.0;
        // The resonance grows along the chain: Q is 0.6 for the first section and 0.3 more for
        // each one after it.
        const double alpha = std::sin(w) / (2.0 * (0.6 + 0.3 * k));
        const double a0 = 1.0 + alpha;
        const double c = std::cos(w);
        // Dividing by a0 makes the leading feedback coefficient 1, so the section loops need no
        // division. The order is b0, b1, b2, a1, a2.
        out.push_back({(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0});
    }
    return out;
}

std::vector<double> stereoNoise(int frames, unsigned seed)
{
    std::vector<double> v(2 * static_cast<std::size_t>(frames));
    for (double& x : v) {
        // Unsigned arithmetic wraps, so a given seed yields the same noise on each run.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^23 and subtracting 1 maps 0 to -1 and
        // 16777215 to just below 1.
        x = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return v;
}

// The plain loop the vector forms must reproduce: one lane at a time.
std::vector<double> scalarChain(const std::vector<SectionCoefficients>& c, std::vector<StereoSectionState>& s,
                                std::vector<double> frames)
{
    const StereoChain chain{c.data(), s.data(), static_cast<int32_t>(c.size())};
    // Left and right samples alternate, so the parity of the index is the lane. Frames are taken
    // by value, which leaves the caller's input intact for the kernel run.
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = processChainLane(chain, static_cast<int32_t>(i % 2), frames[i]);
    return frames;
}

// Runs the kernel over the frames in pieces of `piece`, so the states carry across calls.
std::vector<double> kernelChain(ChainKernel kernel, const std::vector<SectionCoefficients>& c,
                                std::vector<StereoSectionState>& s, std::vector<double> frames, int piece)
{
    const StereoChain chain{c.data(), s.data(), static_cast<int32_t>(c.size())};
    const int total = static_cast<int>(frames.size() / 2);
    // The last piece may be short: 1000 frames in pieces of 7 make 142 full calls and one of 6.
    for (int done = 0; done < total; done += piece)
        kernel(chain, frames.data() + 2 * done, std::min(piece, total - done));
    return frames;
}

// Both vectors must have the same length, since the index runs over the first.
double largestDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

// One test case: the number of sections in the chain and the number of frames handed to the kernel
// per call.
struct Shape {
    int count;
    int piece;
};

class SectionKernelTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SectionKernelTest, Sse2MatchesThePlainLoopBitForBit)
{
    const Shape p = GetParam();
    const auto c = sections(p.count);
    std::vector<StereoSectionState> plain(c.size()), vector(c.size());
    const auto input = stereoNoise(1000, 3);
    // Exact equality holds only while the kernel performs the same operations in the same order as
    // processChainLane, because regrouping a floating-point sum changes its rounding.
    EXPECT_EQ(kernelChain(sse2SectionKernels().chain, c, vector, input, p.piece), scalarChain(c, plain, input));
}

// A fused multiply-add rounds once where a separate multiply and add round twice, so the last bits
// may differ from the plain loop and a tolerance replaces equality.
TEST_P(SectionKernelTest, FusedFormStaysWithinRounding)
{
    const SectionKernels fused = fusedSectionKernels();
    // A null chain pointer means that this machine cannot run the form, so the test is skipped and
    // not failed.
    if (!fused.chain)
        GTEST_SKIP() << "no AVX2 and FMA here";
    const Shape p = GetParam();
    const auto c = sections(p.count);
    std::vector<StereoSectionState> plain(c.size()), vector(c.size());
    const auto input = stereoNoise(1000, 5);
    EXPECT_LT(largestDifference(kernelChain(fused.chain, c, vector, input, p.piece), scalarChain(c, plain, input)),
              1e-9);
}

// The eight-lane form does the fused form's arithmetic, operation for operation.
TEST_P(SectionKernelTest, Avx512FormGivesTheFusedFormsSamples)
{
    const SectionKernels wide = avx512SectionKernels();
    const SectionKernels fused = fusedSectionKernels();
    if (!wide.chain || !fused.chain)
        GTEST_SKIP() << "no AVX-512F here";
    const Shape p = GetParam();
    const auto c = sections(p.count);
    std::vector<StereoSectionState> plain(c.size()), narrow(c.size()), vector(c.size());
    const auto input = stereoNoise(1000, 7);
    const auto out = kernelChain(wide.chain, c, vector, input, p.piece);
    EXPECT_LT(largestDifference(out, scalarChain(c, plain, input)), 1e-9);
    EXPECT_EQ(out, kernelChain(fused.chain, c, narrow, input, p.piece));
    // The states left behind must agree too, in both lanes, because the next block starts from
    // them.
    for (std::size_t k = 0; k < c.size(); ++k) {
        EXPECT_EQ(std::vector<double>(vector[k].y1, vector[k].y1 + 2), std::vector<double>(narrow[k].y1, narrow[k].y1 + 2));
        EXPECT_EQ(std::vector<double>(vector[k].x2, vector[k].x2 + 2), std::vector<double>(narrow[k].x2, narrow[k].x2 + 2));
    }
}

// The shapes mix odd and even section counts with pieces that do and do not divide the 1000
// frames, down to one frame per call.
INSTANTIATE_TEST_SUITE_P(Chains, SectionKernelTest,
                         ::testing::Values(Shape{1, 1000}, Shape{2, 7}, Shape{3, 64}, Shape{4, 1}, Shape{5, 100},
                                           Shape{8, 64}, Shape{9, 33}, Shape{12, 1000}, Shape{8, 15},
                                           Shape{16, 88}, Shape{11, 17}));

TEST(SectionKernels, ComplementIsAllPassMinusLowPassOfTheSameInput)
{
    // Both chains get coefficients from sections(), so neither is a true all-pass. That does not
    // matter here: the kernel has to return the second chain's output minus the first's for
    // whatever coefficients it is given.
    for (const auto& [low, all] : {std::pair{2, 1}, std::pair{4, 2}, std::pair{8, 4}, std::pair{3, 2}}) {
        const auto lc = sections(low);
        const auto ac = sections(all);
        std::vector<StereoSectionState> ls(lc.size()), as(ac.size()), lv(lc.size()), av(ac.size());
        const auto input = stereoNoise(300, 11);
        const auto l = scalarChain(lc, ls, input);
        const auto a = scalarChain(ac, as, input);
        std::vector<double> expected(input.size());
        for (std::size_t i = 0; i < input.size(); ++i)
            expected[i] = a[i] - l[i];
        std::vector<double> frames = input;
        // Four calls of 64 frames and a last one of 44.
        for (int done = 0; done < 300; done += 64) {
            sse2SectionKernels().complement({lc.data(), lv.data(), low}, {ac.data(), av.data(), all},
                                            frames.data() + 2 * done, std::min(64, 300 - done));
        }
        EXPECT_EQ(frames, expected) << low << " and " << all;
    }
}

// Single-precision processing: delays stored as floats, each cascade's output a float.
std::vector<double> singlePrecisionPair(const std::vector<SectionCoefficients>& first,
                                        const std::vector<SectionCoefficients>& second, std::vector<double> frames)
{
    std::vector<StereoSectionState> fs(first.size()), ss(second.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int lane = static_cast<int>(i % 2);
        double x = frames[i];
        for (const auto* chain : {&first, &second}) {
            auto& states = chain == &first ? fs : ss;
            for (std::size_t k = 0; k < chain->size(); ++k) {
                const SectionCoefficients& c = (*chain)[k];
                StereoSectionState& s = states[k];
                // The products are summed in double and in this order because the SSE2 kernel is
                // compared with the result exactly.
                const double past = ((c.b1 * s.x1[lane] + c.b2 * s.x2[lane]) - c.a2 * s.y2[lane]) - c.a1 * s.y1[lane];
                const double y = c.b0 * x + past;
                // The older delay takes its value before the newer one is overwritten; swapped,
                // both would hold the current sample.
                s.x2[lane] = s.x1[lane];
                s.x1[lane] = static_cast<float>(x);
                s.y2[lane] = s.y1[lane];
                s.y1[lane] = static_cast<float>(y);
                // Between sections the double goes on unrounded, although the delay just stored
                // was rounded to float.
                x = y;
            }
            // Rounding here, once per cascade, gives the second cascade a float input.
            x = static_cast<float>(x);
        }
        frames[i] = x;
    }
    return frames;
}

TEST(SectionKernels, SinglePrecisionPairKeepsFloatDelaysAndHandsOnFloats)
{
    const SectionKernels fused = fusedSectionKernels();
    const SectionKernels wide = avx512SectionKernels();
    for (const auto& [f, g] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{2, 4}, std::pair{4, 4}, std::pair{8, 8}}) {
        const auto first = sections(f);
        const auto second = sections(g);
        const auto input = stereoNoise(300, 17);
        const auto expected = singlePrecisionPair(first, second, input);
        for (const SectionKernels* kernels : {&sse2, &fused, &wide}) {
            if (!kernels->singlePair)
                continue;
            std::vector<StereoSectionState> fv(first.size()), sv(second.size());
            std::vector<double> frames = input;
            for (int done = 0; done < 300; done += 100) {
                kernels->singlePair({first.data(), fv.data(), f}, {second.data(), sv.data(), g},
                                    frames.data() + 2 * done, 100);
            }
            // The two wide forms must agree exactly with each other, even though one runs in
            // pieces of 100 frames and the other in pieces of 7.
            if (kernels == &wide && fused.singlePair) {
                std::vector<StereoSectionState> fs(first.size()), ss(second.size());
                std::vector<double> narrow = input;
                // In other pieces too: every frame is computed alike however the block is cut.
                for (int done = 0; done < 300; done += 7) {
                    fused.singlePair({first.data(), fs.data(), f}, {second.data(), ss.data(), g},
                                     narrow.data() + 2 * done, std::min(7, 300 - done));
                }
                EXPECT_EQ(frames, narrow) << f << " and " << g << ", AVX-512 against AVX2";
            }
            // The bound is looser than the 1e-9 of the double chains: a last-bit difference can
            // tip a delay to the neighbouring float, and the feedback then carries that larger
            // error on.
            if (kernels == &sse2)
                EXPECT_EQ(frames, expected) << f << " and " << g;
            else
                EXPECT_LT(largestDifference(frames, expected), 1e-5) << f << " and " << g << ", fused";
        }
    }
}

TEST(SectionKernels, LeftAndRightStayApart)
{
    const auto c = sections(4);
    std::vector<StereoSectionState> s(c.size());
    std::vector<double> frames(2 * 256, 0.0);
    frames[0] = 1.0; // an impulse on the left only
    processStereoChain({c.data(), s.data(), 4}, frames.data(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(frames[2 * i + 1], 0.0) << i;
    // Index 20 is the left sample of frame 10. It must still ring, so that silence on the right
    // cannot come from a chain that outputs nothing.
    EXPECT_NE(frames[2 * 10], 0.0);
}

} // namespace
