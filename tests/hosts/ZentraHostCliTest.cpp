/*
 * Runs the finished command-line runner as a separate process and judges it by exit code, printed
 * text and the files it writes. Each test gets its own temporary folder; writeInput puts a known
 * signal there and keeps a copy in input_, against which the rendered file is compared. The gain
 * plug-in makes the arithmetic simple, since its factor is twice the normalised gain. Exit code 2
 * stands for a request that cannot be carried out as typed, and 1 for files or audio that cannot
 * be used.
 */
#include "tests/hosts/CommandRunner.h"
#include "tests/hosts/TestPlugins.h"
#include "tests/hosts/plugin/TestGainRequests.h"
#include "tests/support/TempDir.h"

#include "tools/zentra-host/AudioFile.h"
#include "tools/zentra-host/FxpFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using ZentraHost::AudioData;

using hosttest::RunResult;
using hosttest::slurp;

// Runs the runner through the shell, which also reports its exit code into a file.
class ZentraHostCli : public ::testing::Test {
protected:
    RunResult run(const std::vector<std::string>& args, const std::string& prefix = "")
    {
        return hosttest::runProgram(hosttest::kZentraHost, args, dir_.str() + "/run", prefix);
    }

    std::string path(const std::string& name) const { return dir_.str() + "/" + name; }

    // Call this before comparing with input_, which is empty until then. A second call in the same
    // test overwrites in.wav and input_.
    std::string writeInput(int channels, int frames)
    {
        AudioData audio;
        audio.sampleRate = 44100;
        audio.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames)));
        // The samples are multiples of 1/64 between -0.5 and 0.484, which a float holds exactly,
        // and even a gain of 1.5 keeps them below full scale. Channel 0 advances by 3 steps a
        // frame and channel 1 by 4, so the channels differ.
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < frames; ++i)
                audio.channels[c][i] = 0.5f * static_cast<float>((i * (c + 3)) % 64 - 32) / 32.0f;
        }
        const std::string file = path("in.wav");
        std::string error;
        EXPECT_TRUE(ZentraHost::writeAudioFile(file, audio, error)) << error;
        input_ = audio;
        return file;
    }

    AudioData readOutput(const std::string& file)
    {
        AudioData audio;
        std::string error;
        // A failed read is reported here, but the caller still gets an AudioData and goes on, so
        // tests check the exit code first.
        EXPECT_TRUE(ZentraHost::readAudioFile(file, audio, error)) << error;
        return audio;
    }

    AudioData input_;

private:
    zxtest::TempDir dir_;
};

TEST_F(ZentraHostCli, InfoPrintsTheEffect)
{
    const RunResult result = run({"info", hosttest::kGainPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Gain reads 1.00 because the default 0.5 is shown doubled. Whole lines with their line breaks
    // are matched where the full value matters, so "inputs: 2" cannot be satisfied by 20.
    for (const char* line : {"name: ZX Test Gain\n", "vendor: Zentra Tests\n", "unique id: ZxTg", "inputs: 2\n",
                             "outputs: 2\n", "latency: 10\n", "parameters: 2\n", "  0: Gain = 1.00 x\n",
                             "  1: Invert = off\n", "  program 0: Default\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
}

TEST_F(ZentraHostCli, RenderKeepsLengthAndFormat)
{
    // 3001 frames in blocks of 100 leave a last block of a single frame, which must not be lost or
    // padded.
    const std::string input = writeInput(2, 3001);
    const RunResult result =
        run({"render", hosttest::kGainPlugin, input, path("out.wav"), "--set", "Gain=0.25", "--block", "100"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const AudioData output = readOutput(path("out.wav"));
    ASSERT_EQ(output.numFrames(), input_.numFrames());
    ASSERT_EQ(output.numChannels(), 2);
    EXPECT_EQ(output.format, input_.format == 0 ? output.format : input_.format);
    for (int c = 0; c < 2; ++c) {
        // A step of 97 shares no factor with the signal's period of 64, so the frames looked at
        // fall on different points of the wave.
        for (int64_t i = 0; i < output.numFrames(); i += 97)
            EXPECT_NEAR(output.channels[c][i], 0.5f * input_.channels[c][i], 1e-6f) << i;
    }
}

TEST_F(ZentraHostCli, SetTakesAnIndexToo)
{
    const std::string input = writeInput(1, 500);
    // The name before the equals sign may be a number: "1=1" sets parameter 1, Invert, to 1. Gain
    // keeps its default factor of 1, so frame 10 turns from -0.03125 into 0.03125.
    ASSERT_EQ(run({"render", hosttest::kGainPlugin, input, path("out.wav"), "--set", "1=1"}).exitCode, 0);
    const AudioData output = readOutput(path("out.wav"));
    EXPECT_NEAR(output.channels[0][10], -input_.channels[0][10], 1e-6f);
}

TEST_F(ZentraHostCli, SetPlainTakesTheDisplayedValue)
{
    const std::string input = writeInput(2, 300);
    // --set would refuse 1.5, as it takes normalised values; here 1.5 is the displayed gain, which
    // corresponds to 0.75.
    const RunResult result = run({"render", hosttest::kGainPlugin, input, path("out.wav"), "--set-plain", "Gain=1.5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The tolerance is wider than in the other tests because the normalised value comes from a
    // search over display text.
    EXPECT_NEAR(readOutput(path("out.wav")).channels[0][21], 1.5f * input_.channels[0][21], 1e-5f);
}

TEST_F(ZentraHostCli, InputRateOutsideTheBoundsNeedsRate)
{
    AudioData audio;
    audio.sampleRate = 800;
    audio.channels.assign(2, std::vector<float>(100, 0.25f));
    std::string error;
    ASSERT_TRUE(ZentraHost::writeAudioFile(path("slow.wav"), audio, error)) << error;
    // Without --rate the plug-in would run at the file's own 800 Hz, which is refused. The same
    // file passes once a usable rate is given.
    const RunResult refused = run({"render", hosttest::kGainPlugin, path("slow.wav"), path("out.wav")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("sample rate 800"), std::string::npos) << refused.err;
    const RunResult given = run({"render", hosttest::kGainPlugin, path("slow.wav"), path("out.wav"), "--rate", "8000"});
    EXPECT_EQ(given.exitCode, 0) << given.err;
}

TEST_F(ZentraHostCli, PresetFileIsLoadedAndSaved)
{
    const std::string input = writeInput(2, 400);
    ZentraHost::FxpProgram program;
    program.pluginId = TestGain::kUniqueId;
    program.opaque = true;
    program.chunk.resize(12);
    const float values[] = {0.125f, 0.0f};
    // The chunk is laid out by hand as the plug-in expects it: four bytes of magic, then gain and
    // invert as two floats. A gain of 0.125 means a factor of 0.25.
    std::memcpy(program.chunk.data(), &TestGain::kChunkMagic, 4);
    std::memcpy(program.chunk.data() + 4, values, 8);
    std::string error;
    ASSERT_TRUE(ZentraHost::writeFileBytes(path("quarter.fxp"), ZentraHost::writeFxp(program), error));
    const RunResult result = run({"render", hosttest::kGainPlugin, input, path("out.wav"), "--fxp",
                                  path("quarter.fxp"), "--save-fxp", path("saved.fxp")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NEAR(readOutput(path("out.wav")).channels[1][33], 0.25f * input_.channels[1][33], 1e-6f);
    std::vector<uint8_t> saved;
    ASSERT_TRUE(ZentraHost::readFileBytes(path("saved.fxp"), 1 << 20, saved, error));
    ZentraHost::FxpProgram reread;
    ASSERT_TRUE(ZentraHost::parseFxp(saved, reread, error)) << error;
    // Both options act in one run, so the saved file must hold the state that was loaded, byte for
    // byte. Name and version are not compared.
    EXPECT_EQ(reread.chunk, program.chunk);
}

TEST_F(ZentraHostCli, BadRequestsFailClearly)
{
    const std::string input = writeInput(2, 64);
    // Begins with the right four letters but is only 21 bytes long, far short of the 56-byte
    // header, so it opens and then fails to parse.
    std::ofstream(path("bad.fxp")) << "CcnK but not a preset";
    // The codes depend on the cause. A missing or broken file gives 1, while wrong usage, an
    // unknown name or a value out of range gives 2, even where the plug-in must be loaded to find
    // out, as for a displayed gain of 2.5. "12x" makes sure that a number followed by other
    // characters is not read as 12.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{}, 2, "usage"},
        {{"play", hosttest::kGainPlugin}, 2, "unknown command"},
        {{"info"}, 2, "one argument"},
        {{"info", path("missing.so")}, 1, "cannot load"},
        {{"render", hosttest::kGainPlugin, input}, 2, "render takes"},
        {{"render", hosttest::kGainPlugin, path("missing.wav"), path("o.wav")}, 1, "cannot read"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--block", "0"}, 2, "--block"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--block", "12x"}, 2, "--block"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--rate", "fast"}, 2, "--rate"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set", "Gain=1.5"}, 2, "from 0 to 1"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set", "Gain"}, 2, "NAME=VALUE"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set", "Volume=0.5"}, 2, "no parameter"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set", "7=0.5"}, 2, "no parameter"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set-plain", "Gain=2.5"}, 2, "outside"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set-plain", "Invert=1"}, 2, "no number"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set-plain", "Gain=loud"}, 2, "a number"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--set-plain", "Volume=1"}, 2, "no parameter"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--fxp", path("none.fxp")}, 1, "cannot open"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--fxp", path("bad.fxp")}, 1, "bad.fxp"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--frobnicate", "1"}, 2, "unknown option"},
        {{"render", hosttest::kGainPlugin, input, path("o.wav"), "--block"}, 2, "needs a value"},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << " / " << result.err;
    }
}

TEST_F(ZentraHostCli, EditWithoutDisplayExplainsAndExitsWithTwo)
{
    // The env command removes DISPLAY for this one process, so the test gives the same result on a
    // machine with a desktop running.
    const RunResult result = run({"edit", hosttest::kGainPlugin}, "env -u DISPLAY ");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("DISPLAY"), std::string::npos) << result.err;
}

} // namespace
