/*
 * Sweeps filter design and the LFO through wide ranges of settings and demands that no allocation
 * is counted meanwhile. In both tests the counter is created once the objects under test exist,
 * and is read after the last call.
 */
#include "dsp/FilterDesigner.h"
#include "dsp/LFO.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using DSP::FilterDesigner;

TEST(RealTimeAllocation, DesignsAllocateNothing)
{
    std::array<double, FilterDesigner::kMaxSections> b0{}, b1{}, b2{}, a1{}, a2{};
    FilterDesigner designer;
    designer.setGainDb(6.0);
    const zxtest::AllocationCounter counter;
    for (int type = 0; type <= 7; ++type) {
        for (int family = 1; family <= 3; ++family) {
            for (int order = 1; order <= FilterDesigner::kMaxOrder; ++order) {
                designer.setFilterType(type);
                designer.setFamily(family);
                designer.setOrder(order);
                designer.setFrequency(100.0 * order);
                designer.design(b0.data(), b1.data(), b2.data(), a1.data(), a2.data());
            }
        }
    }
    EXPECT_EQ(counter.count(), 0);
}

TEST(RealTimeAllocation, LfoTicksAndSettingsAllocateNothing)
{
    DSP::CLFO lfo;
    const zxtest::AllocationCounter counter;
    double sum = 0.0;
    for (int block = 0; block < 1000; ++block) {
        lfo.setWaveform(block % 8);
        lfo.setPhaseOffset(0.01 * block);
        lfo.setSyncNote(block % 25);
        lfo.setTempo(90.0 + block % 60);
        for (int i = 0; i < 88; ++i)
            sum += lfo.tick();
    }
    EXPECT_EQ(counter.count(), 0);
    // A NaN carries through the additions and is unequal to itself, so this also demands that no
    // tick returned one.
    EXPECT_TRUE(sum == sum);
}

} // namespace
