#pragma once

#include "dsp/FilterPrototype.h"

#include <cstdint>

namespace DSP {

// Designs a cascade of second-order sections from an analog prototype: frequency
// transform, bilinear mapping after prewarping, conjugate pairing and per-section gain
// normalisation. Allocates nothing, so it may run on the audio thread.
class FilterDesigner {
public:
    enum FilterType : std::uint32_t {
        kOff = 0,
        kLowPass = 1,
        kHighPass = 2,
        kBandPass = 3,
        kBandStop = 4,
        kLowShelf = 5,
        kHighShelf = 6,
        kPeak = 7,
    };

    static constexpr int kMaxOrder = FilterPrototype::kMaxOrder;
    // Band types double the order.
    static constexpr int kMaxRoots = 2 * kMaxOrder;
    static constexpr int kMaxSections = kMaxRoots / 2;

    FilterDesigner() noexcept;

    // Ignored unless above 0 and finite.
    void setSampleRate(double sampleRate) noexcept;
    // Ignored unless within 1..kMaxOrder.
    void setOrder(int order) noexcept;
    // Non-finite values are ignored.
    void setFrequency(double hz) noexcept;
    void setBandwidth(double octaves) noexcept;
    void setGainDb(double gainDb) noexcept;
    void setFilterType(int type) noexcept { filterType_ = static_cast<std::uint32_t>(type); }
    void setFamily(int family) noexcept { prototype_.setFamily(family); }

    bool isBandType() const noexcept;
    // Sections `design` writes: the caller's arrays hold at least this many entries.
    int getSectionCount() const noexcept;

    double getLowerEdge() const noexcept { return lowerEdge_; }
    double getUpperEdge() const noexcept { return upperEdge_; }

    // Section k: (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
    void design(double* b0, double* b1, double* b2, double* a1, double* a2) noexcept;

private:
    struct Sections {
        double* b0;
        double* b1;
        double* b2;
        double* a1;
        double* a2;
    };

    void updateBandEdges() noexcept;
    int transformedRootCount() const noexcept;
    bool usesShelvingPrototype() const noexcept;
    int transformRoots(Complex* poles, Complex* zeros, double& lower, double& upper) noexcept;
    void writeIdentity(const Sections& out, int sectionCount) const noexcept;
    void writeSections(const Sections& out, const Complex* poles, const Complex* zeros,
                       int rootCount) const noexcept;
    void normalise(const Sections& out, int sectionCount, double lower, double upper) const noexcept;
    double referenceFrequency(double lower, double upper) const noexcept;
    double sectionTargetGain(int sectionCount) const noexcept;

    double sampleRate_ = 44100.0;
    double centreFrequency_ = 1000.0;
    double bandwidthOctaves_ = 1.0;
    double lowerEdge_ = 0.0;
    double upperEdge_ = 0.0;
    double gainDb_ = -12.041199826559248;
    std::uint32_t filterType_ = kLowPass;
    int order_ = 2;
    FilterPrototype prototype_;
};

} // namespace DSP
