#pragma once

#include <cmath>

namespace DSP {

// A pair of doubles with the complex arithmetic the filter designer needs.
struct Complex {
    double re = 0.0;
    double im = 0.0;

    constexpr Complex() noexcept = default;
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
    return std::hypot(z.re, z.im);
}

inline void addInPlace(Complex& self, const Complex& other) noexcept
{
    self.re += other.re;
    self.im += other.im;
}

} // namespace DSP
