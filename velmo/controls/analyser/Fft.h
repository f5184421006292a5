#pragma once

#include <complex>
#include <memory>
#include <vector>

namespace Velmo {

// A complex single-precision FFT of a fixed size over kissfft. The forward transform is
// scaled by 1/N, so a full-scale sine of amplitude A shows A/2 in its bin.
class CFft {
public:
    // Any size kissfft supports; the analyser uses 2048.
    explicit CFft(int size);
    ~CFft();
    CFft(const CFft&) = delete;
    CFft& operator=(const CFft&) = delete;

    int size() const noexcept { return size_; }

    // Forward transform of `size()` values in place, scaled by 1/N. Allocates nothing.
    void forward(std::complex<float>* data) noexcept;

    // out[i] = |data[i]| for `count` values.
    static void magnitude(const std::complex<float>* data, float* out, int count) noexcept;

private:
    struct Plan;

    int size_;
    std::unique_ptr<Plan> plan_;
    std::vector<std::complex<float>> scratch_;
};

} // namespace Velmo
