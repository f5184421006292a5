/*
 * Compares the project's complex type with std::complex<double>, which serves as the reference.
 * One helper converts a value, the other compares both parts with an absolute tolerance. Cases
 * that hinge on a signed zero, an infinity or a NaN have their own tests.
 */
#include "dsp/Complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

using DSP::Complex;

std::complex<double> toStd(const Complex& z)
{
    return {z.re, z.im};
}

void expectNear(const Complex& actual, std::complex<double> expected)
{
    EXPECT_NEAR(actual.re, expected.real(), 1e-12);
    EXPECT_NEAR(actual.im, expected.imag(), 1e-12);
}

TEST(Complex, ArithmeticMatchesTheStandardComplexType)
{
    // None of the samples is zero, so each can also be the divisor. The last two lie on the real
    // and the imaginary axis.
    const Complex samples[] = {{1.5, -2.0}, {-0.25, 3.0}, {4.0, 0.0}, {0.0, -1.0}};
    for (const Complex& a : samples) {
        for (const Complex& b : samples) {
            const auto sa = toStd(a);
            const auto sb = toStd(b);
            expectNear(a + b, sa + sb);
            expectNear(a - b, sa - sb);
            expectNear(a * b, sa * sb);
            expectNear(a / b, sa / sb);
        }
        expectNear(2.5 * a, 2.5 * toStd(a));
        expectNear(a * 2.5, toStd(a) * 2.5);
        expectNear(a / 4.0, toStd(a) / 4.0);
        expectNear(3.0 / a, 3.0 / toStd(a));
        expectNear(3.0 + a, 3.0 + toStd(a));
        expectNear(a - 3.0, toStd(a) - 3.0);
        expectNear(3.0 - a, 3.0 - toStd(a));
        expectNear(-a, -toStd(a));
        expectNear(DSP::conjugate(a), std::conj(toStd(a)));
        expectNear(DSP::complexSqrt(a), std::sqrt(toStd(a)));
        expectNear(DSP::complexCos(a), std::cos(toStd(a)));
        EXPECT_NEAR(DSP::complexArg(a), std::arg(toStd(a)), 1e-15);
    }
}

TEST(Complex, ArgOfZeroIsZero)
{
    EXPECT_EQ(DSP::complexArg(Complex()), 0.0);
}

TEST(Complex, SquareRootOfConjugatesAreConjugates)
{
    // Negative reals with a signed zero imaginary part fall on either side of the cut.
    const Complex above(-4.0, 0.0);
    // The sign of the zero picks the side of the branch cut: +0.0 gives 2i and -0.0 gives -2i. An
    // implementation that drops it returns the same root for both.
    const Complex below(-4.0, -0.0);
    expectNear(DSP::complexSqrt(above), {0.0, 2.0});
    expectNear(DSP::complexSqrt(below), {0.0, -2.0});
}

TEST(Complex, SwapExchangesBothParts)
{
    Complex a(1.0, 2.0);
    Complex b(3.0, 4.0);
    DSP::swap(a, b);
    EXPECT_EQ(a, Complex(3.0, 4.0));
    EXPECT_EQ(b, Complex(1.0, 2.0));
}

TEST(Complex, InfiniteWhenEitherPartIsInfinite)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(DSP::isInfinite({inf, 0.0}));
    EXPECT_TRUE(DSP::isInfinite({0.0, -inf}));
    // Both parts are finite, yet their squares overflow, so a check based on the squared magnitude
    // would wrongly report infinity. NaN does not count as infinite either.
    EXPECT_FALSE(DSP::isInfinite({1e308, -1e308}));
    EXPECT_FALSE(DSP::isInfinite({std::numeric_limits<double>::quiet_NaN(), 0.0}));
}

} // namespace
