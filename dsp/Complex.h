/*
 * Supplies complex arithmetic as small value functions built on one another. Division goes through
 * the conjugate and the product, while the square root and cosine go through polar form and the
 * exponential. Nothing here keeps state, and apart from addInPlace, swap and the outputs of
 * sinCos, results are returned as new values.
 */
#pragma once

#include <cmath>
#include <utility>

namespace DSP {

// A pair of doubles with the complex arithmetic the filter designer needs.
struct Complex {
    double re = 0.0;
    double im = 0.0;

    constexpr Complex() noexcept = default;
    // Not explicit, so a plain double converts to a complex number with imaginary part 0.
    constexpr Complex(double real, double imaginary = 0.0) noexcept : re(real), im(imaginary) {}
};

inline void sinCos(double angle, double& sine, double& cosine) noexcept
{
    sine = std::sin(angle);
    cosine = std::cos(angle);
}

// exp(Re z) * (cos Im z, sin Im z)
inline Complex complexExp(const Complex& z) noexcept
{
    double s = 0.0;
    double c = 0.0;
    sinCos(z.im, s, c);
    const double magnitude = std::exp(z.re);
    return {magnitude * c, magnitude * s};
}

inline double complexAbs(const Complex& z) noexcept
{
    // hypot avoids the overflow or underflow that squaring very large or very small parts could
    // cause.
    return std::hypot(z.re, z.im);
}

inline void addInPlace(Complex& self, const Complex& other) noexcept
{
    self.re += other.re;
    self.im += other.im;
}

constexpr Complex operator+(const Complex& a, const Complex& b) noexcept { return {a.re + b.re, a.im + b.im}; }
constexpr Complex operator-(const Complex& a, const Complex& b) noexcept { return {a.re - b.re, a.im - b.im}; }
constexpr Complex operator-(const Complex& z) noexcept { return {-z.re, -z.im}; }

constexpr Complex operator*(const Complex& a, const Complex& b) noexcept
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

constexpr Complex operator*(const Complex& z, double x) noexcept { return {z.re * x, z.im * x}; }
constexpr Complex operator*(double x, const Complex& z) noexcept { return {x * z.re, x * z.im}; }

constexpr Complex conjugate(const Complex& z) noexcept { return {z.re, -z.im}; }

// a * conj(b) / |b|^2
constexpr Complex operator/(const Complex& a, const Complex& b) noexcept
{
    // For (1 + 2j) / (3 + 4j) the product with the conjugate is 11 + 2j and the divisor 25, giving
    // 0.44 + 0.08j.
    return (a * conjugate(b)) * (1.0 / (b.re * b.re + b.im * b.im));
}

constexpr Complex operator/(const Complex& z, double x) noexcept { return z * (1.0 / x); }
constexpr Complex operator/(double x, const Complex& z) noexcept { return Complex(x) / z; }
constexpr Complex operator+(double x, const Complex& z) noexcept { return {x + z.re, z.im}; }
constexpr Complex operator+(const Complex& z, double x) noexcept { return {z.re + x, z.im}; }
constexpr Complex operator-(const Complex& z, double x) noexcept { return {z.re - x, z.im}; }
constexpr Complex operator-(double x, const Complex& z) noexcept { return {x - z.re, -z.im}; }

// Exact comparison without tolerance: 0.0 equals -0.0, and a NaN in either part makes the values
// unequal.
constexpr bool operator==(const Complex& a, const Complex& b) noexcept { return a.re == b.re && a.im == b.im; }

inline void swap(Complex& a, Complex& b) noexcept { std::swap(a.re, b.re); std::swap(a.im, b.im); }

inline double complexArg(const Complex& z) noexcept
{
    // Gives zero the angle 0 whatever the signs of its parts; atan2 would return pi for +0.0 over
    // -0.0.
    if (z.re == 0.0 && z.im == 0.0)
        return 0.0;
    return std::atan2(z.im, z.re);
}

// sqrt(|z|) at half the angle: the principal root, conjugate-symmetric.
inline Complex complexSqrt(const Complex& z) noexcept
{
    double s = 0.0;
    double c = 0.0;
    // For z = -4 with imaginary part +0.0 the angle is pi, so half of it is pi/2 and the root is
    // 2j, up to rounding.
    sinCos(0.5 * complexArg(z), s, c);
    const double magnitude = std::sqrt(complexAbs(z));
    return {magnitude * c, magnitude * s};
}

// cos z = (exp(jz) + exp(-jz)) / 2
inline Complex complexCos(const Complex& z) noexcept
{
    // j(x + jy) is -y + jx, hence the swapped parts and the sign.
    const Complex jz(-z.im, z.re);
    Complex sum = complexExp(jz);
    addInPlace(sum, complexExp(-jz));
    return sum * 0.5;
}

inline bool isInfinite(const Complex& z) noexcept
{
    // One infinite part is enough, even when the other is NaN.
    return std::isinf(z.re) || std::isinf(z.im);
}

} // namespace DSP
