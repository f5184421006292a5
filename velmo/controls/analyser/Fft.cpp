#include "velmo/controls/analyser/Fft.h"

#include <kiss_fft.h>

#include <cmath>
#include <new>

namespace Velmo {

// std::complex<float> is laid out as two floats, as kiss_fft_cpx is.
static_assert(sizeof(kiss_fft_cpx) == sizeof(std::complex<float>));

struct CFft::Plan {
    kiss_fft_cfg config = nullptr;

    explicit Plan(int size) : config(kiss_fft_alloc(size, 0, nullptr, nullptr))
    {
        if (!config)
            throw std::bad_alloc();
    }
    ~Plan() { kiss_fft_free(config); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
};

CFft::CFft(int size) : size_(size), plan_(std::make_unique<Plan>(size)), scratch_(static_cast<std::size_t>(size)) {}

CFft::~CFft() = default;

void CFft::forward(std::complex<float>* data) noexcept
{
    // kissfft works out of place here: in place it would allocate a temporary per call.
    kiss_fft(plan_->config, reinterpret_cast<const kiss_fft_cpx*>(data), reinterpret_cast<kiss_fft_cpx*>(scratch_.data()));
    const float scale = 1.0f / static_cast<float>(size_);
    for (int i = 0; i < size_; ++i)
        data[i] = scratch_[static_cast<std::size_t>(i)] * scale;
}

void CFft::magnitude(const std::complex<float>* data, float* out, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = std::sqrt(data[i].real() * data[i].real() + data[i].imag() * data[i].imag());
}

} // namespace Velmo
