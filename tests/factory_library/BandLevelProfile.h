#pragma once

#include "tests/factory_library/PresetRender.h"

#include <cstddef>
#include <vector>

namespace factorytest {

// What a listener compares between two renders of the same input, per channel:
// - the tone: band levels a semitone wide (100 Hz to 20 kHz) averaged over the whole
//   excerpt, fine enough to show a pitch that moves (vibrato, frequency and ring
//   modulation) as well as a filter's shape;
// - the movement: band levels about a third of an octave wide (above 250 Hz) in frames
//   of about 46 ms, enough to follow sweeps, rhythms and envelopes;
// - the level: the RMS level of the excerpt.
// Levels below kFloorDb count as kFloorDb: 60 dB under the demo signal nothing is heard.
class BandLevelProfile {
public:
    static constexpr double kFloorDb = -80.0;

    // The profile of frames [begin, end) of the signal.
    static BandLevelProfile of(const Stereo& signal, std::size_t begin, std::size_t end);

    // The largest of the RMS band differences of the first two views and the level
    // difference, in dB. Profiles of equally long excerpts only.
    double distanceDb(const BandLevelProfile& other) const;

private:
    std::vector<double> tone_;
    std::vector<double> movement_;
    std::vector<double> level_;
};

} // namespace factorytest
