#pragma once

#include "dsp/Complex.h"

#include <array>
#include <cstdint>

namespace DSP {

// The analog low-pass prototype with unit cut-off: Butterworth, Chebyshev type I or II,
// plain or as a boost/cut shelving prototype (gain g/g0 at DC, 1 at infinity). Keeps one
// member of each conjugate root pair, then the real root of an odd order; an infinite
// zero is stored as (+infinity, 0).
class FilterPrototype {
public:
    static constexpr int kMaxStoredRoots = 13;
    static constexpr int kMaxOrder = 2 * kMaxStoredRoots;

    enum Family : std::uint32_t { kButterworth = 1, kChebyshev1 = 2, kChebyshev2 = 3 };
    enum Mode : std::uint32_t { kPlain = 1, kShelving = 2 };

    FilterPrototype() noexcept;

    // Ignored unless within 1..kMaxOrder and different.
    void setOrder(int order) noexcept;
    // Families 1 to 3 only.
    void setFamily(int family) noexcept;
    // Modes 1 and 2 only; always marks the roots for recomputation.
    void setMode(int mode) noexcept;
    void setGainDb(double gainDb) noexcept;
    // Minus infinity selects the plain design of the family.
    void setReferenceGainDb(double referenceGainDb) noexcept;

    std::uint32_t getOrder() const noexcept { return order_; }
    std::uint32_t getFamily() const noexcept { return family_; }
    std::uint32_t getMode() const noexcept { return mode_; }
    double getPassbandRippleDb() const noexcept { return passbandRippleDb_; }
    double getChebyshev1BandwidthFactor() const noexcept { return chebyshev1BandwidthFactor_; }
    int getRootCount() const noexcept { return pairCount_ + hasRealRoot_; }

    void compute() noexcept;
    // Copies getRootCount() poles and zeros out (recomputing first when needed).
    void getRoots(Complex* poles, Complex* zeros) noexcept;

private:
    void computePlain() noexcept;
    void computeShelving() noexcept;
    void computeButterworth() noexcept;
    void computeChebyshev1() noexcept;
    void computeChebyshev2() noexcept;
    void computeButterworthShelf(double g, double g0, double e) noexcept;
    void computeChebyshev1Shelf(double g, double g0, double gB) noexcept;
    void computeChebyshev2Shelf(double g, double g0, double gB) noexcept;
    double pairAngle(int i) const noexcept;
    void markDirtyIfChanged(double& field, double value) noexcept;

    std::uint32_t order_ = 2;
    std::uint32_t family_ = kButterworth;
    std::uint32_t mode_ = kPlain;
    double passbandRippleDb_ = 3.010299956639812;
    double stopbandAttenuationDb_ = 60.0;
    double gainDb_ = 0.0;
    double referenceGainDb_ = 0.0;
    double chebyshev1BandwidthFactor_ = 0.95;
    double chebyshev2BandwidthFactor_ = 0.05;
    int pairCount_ = 1;
    int hasRealRoot_ = 0;
    std::array<Complex, kMaxStoredRoots> zeros_{};
    std::array<Complex, kMaxStoredRoots> poles_{};
    bool dirty_ = true;
};

} // namespace DSP
