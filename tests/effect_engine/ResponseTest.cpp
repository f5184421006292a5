#include "tests/effect_engine/EngineFixture.h"


namespace enginetest {
namespace {

using namespace ZentraParameter;

// At its defaults the effect stays within 0.1 dB of -0.1 dB: the limiter's output gain
// when the limiter runs, the 10 Hz high-pass's tail at 30 Hz when it does not.
TEST_F(EngineTest, DefaultsAreFlatFrom30HzTo20kHz)
{
    auto effect = makeEffect();
    render(*effect, Stereo(44100), 88);
    const Stereo response = render(*effect, impulse(32768), 88);
    for (double hz = 30.0; hz <= 20000.0; hz *= 1.1)
        EXPECT_NEAR(magnitudeDb(response, hz, 44100.0), -0.1, 0.1 + 1e-3) << hz << " Hz";
}

// Settled static settings give the same audio whatever the host's block size.
class BlockSizeIndependence : public EngineTest, public ::testing::WithParamInterface<int32_t> {
protected:
    Stereo settledOutput(int32_t blockFrames)
    {
        auto effect = makeEffect();
        set(*effect, kLowPassFreq, 3000.0f);
        set(*effect, kLowPassQ, 0.6f);
        set(*effect, kLowPassSlope, 3.0f);
        set(*effect, kHighPassFreq, 150.0f);
        set(*effect, kHighPassSlope, 4.0f);
        set(*effect, kDistLevel, 0.3f);
        set(*effect, kDryWetMix, 0.7f);
        set(*effect, kLimiterBypass, 1.0f);
        const Stereo out = renderAsAdapter(*effect, sine(44100 + 4410, 440.0, 44100.0, 0.5f), blockFrames);
        Stereo tail(4410);
        std::copy(out.left.end() - 4410, out.left.end(), tail.left.begin());
        std::copy(out.right.end() - 4410, out.right.end(), tail.right.begin());
        return tail;
    }
};

TEST_P(BlockSizeIndependence, AfterOneSecond)
{
    static const Stereo reference = settledOutput(88);
    const Stereo out = settledOutput(GetParam());
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_NEAR(out.left[i], reference.left[i], 1e-4) << "frame " << i;
        ASSERT_NEAR(out.right[i], reference.right[i], 1e-4) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockSizeIndependence, ::testing::Values(32, 300, 512));

} // namespace
} // namespace enginetest
