/*
 * Runs the zentra-host command-line program as a separate process and checks its exit codes, its
 * printed text and the audio files it writes. The fixture generates input files under its own home
 * directory, runs the tool on them and reads the results back. Expected latencies come from the
 * plug-in itself, loaded directly into the test process, so no latency is written down as a number
 * here. The sound tests go through toneGains, which turns a render into one level per tone and
 * channel.
 */
#include "tests/hosts/CommandRunner.h"
#include "tests/plugin_e2e/E2EFixture.h"
#include "tests/plugin_e2e/TerminalRun.h"
#include "tools/zentra-host/AudioFile.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <regex>

namespace e2e {
namespace {

constexpr int kRate = 44100;
// Half a second, 22050 frames. Each frequency below completes whole cycles in that time (30 Hz
// makes 15), so one tone joins the next without a jump.
constexpr int kToneFrames = kRate / 2;
// Tests choose tones by their position in this table, so inserting or reordering entries shifts
// the ranges passed to toneGains.
constexpr double kTones[] = {30.0, 100.0, 1000.0, 5000.0, 10000.0, 20000.0};

class ZentraHostRunTest : public ::testing::Test {
protected:
    hosttest::RunResult run(const std::vector<std::string>& args)
    {
        return hosttest::runProgram(kZentraHost, args, home.root().string() + "/run");
    }
    std::string path(const std::string& name) const { return home.root().string() + "/" + name; }

    // One tone after the other, each kToneFrames long, in both channels, as float WAV.
    std::string writeTones()
    {
        ZentraHost::AudioData audio;
        audio.sampleRate = kRate;
        audio.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        std::vector<float> samples;
        for (double frequency : kTones) {
            // Six tones of 22050 frames give 132300 frames, or 3 seconds. The peak of 0.25 is the
            // -12.04 dBFS that the summary test expects.
            for (int i = 0; i < kToneFrames; ++i)
                samples.push_back(static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * frequency * i / kRate)));
        }
        audio.channels = {samples, samples};
        const std::string file = path("tones.wav");
        std::string error;
        EXPECT_TRUE(ZentraHost::writeAudioFile(file, audio, error)) << error;
        return file;
    }

    // A failed read is recorded but does not end the test, so callers compare frame counts before
    // they index into the samples.
    ZentraHost::AudioData read(const std::string& file)
    {
        ZentraHost::AudioData audio;
        std::string error;
        EXPECT_TRUE(ZentraHost::readAudioFile(file, audio, error)) << error;
        return audio;
    }

    // The latency the plug-in announces at a sample rate.
    int32_t latency(float sampleRate)
    {
        OpenedLibrary library(kPlugin);
        AEffect* effect = library.start();
        if (!effect)
            return -1;
        // The rate has to be set before initialDelay is read, because the plug-in updates its
        // latency when the rate changes.
        dispatch(effect, effSetSampleRate, 0, 0, nullptr, sampleRate);
        return effect->initialDelay;
    }

    // Covers firstTone to lastTone inclusive, with left before right for each tone: the gain of
    // tone t in channel c is at 2 * (t - firstTone) + c. The result is empty when the render has
    // the wrong length or no positive latency is known.
    std::vector<double> toneGains(const std::vector<std::string>& settings, std::size_t firstTone, std::size_t lastTone);

    // Seconds of a quiet tone at kRate, as float WAV.
    std::string writeLong(double seconds)
    {
        ZentraHost::AudioData audio;
        audio.sampleRate = kRate;
        audio.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        // The product is cut to whole frames; 6.0 seconds give 264600, the count that the progress
        // test looks for.
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / kRate));
        audio.channels = {samples, samples};
        const std::string file = path("long.wav");
        std::string error;
        EXPECT_TRUE(ZentraHost::writeAudioFile(file, audio, error)) << error;
        return file;
    }

    zxtest::IsolatedHome home;
    adaptertest::ScriptedHost host;
};

TEST_F(ZentraHostRunTest, InfoNamesThePluginItsPinsParametersAndLatency)
{
    const hosttest::RunResult result = run({"info", kPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The newline closes the value in each of these searches; without it "inputs: 2" would also
    // match "inputs: 20".
    EXPECT_NE(result.out.find("name: TZR Zentra XL\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("inputs: 2\n"), std::string::npos);
    EXPECT_NE(result.out.find("outputs: 2\n"), std::string::npos);
    EXPECT_NE(result.out.find("parameters: 49\n"), std::string::npos);
    // No rate is passed here, so this also fixes 44100 Hz as the tool's default.
    EXPECT_NE(result.out.find("latency: " + std::to_string(latency(44100.0f)) + "\n"), std::string::npos);
}

TEST_F(ZentraHostRunTest, InfoAtARateShowsTheLatencyThere)
{
    const hosttest::RunResult result = run({"info", kPlugin, "--rate", "96000", "--block", "256"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("sample rate: 96000\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("block size: 256\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("latency: " + std::to_string(latency(96000.0f)) + "\n"), std::string::npos)
        << result.out;
    // Keeps the latency check above meaningful: if both rates had the same latency, a tool that
    // ignored --rate would pass it.
    EXPECT_NE(latency(96000.0f), latency(44100.0f));
    // A rate outside the accepted range and an option without its value both end with exit code 2.
    EXPECT_EQ(run({"info", kPlugin, "--rate", "12"}).exitCode, 2);
    EXPECT_EQ(run({"info", kPlugin, "--block"}).exitCode, 2);
}

// One line says what the render did: frames, rate, duration, latency, peaks, speed.
TEST_F(ZentraHostRunTest, RenderSaysWhatItDidInOneLine)
{
    const std::string input = writeTones();
    const hosttest::RunResult result = run({"render", kPlugin, input, path("out.wav")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::regex line(R"(rendered (\d+) frames at 44100 Hz \((\d+\.\d{3}) s\), latency (\d+) frames, )"
                          R"(peak in (-?\d+\.\d\d) dBFS, peak out (-?\d+\.\d\d) dBFS, (\d+\.\d)x real time\n)");
    std::smatch match;
    // regex_match has to cover the whole output, so a second line or any stray text fails. The
    // groups are frames, seconds, latency, input peak, output peak and speed.
    ASSERT_TRUE(std::regex_match(result.out, match, line)) << result.out;
    const int64_t frames = static_cast<int64_t>(std::size(kTones)) * kToneFrames;
    EXPECT_EQ(match[1].str(), std::to_string(frames));
    EXPECT_NEAR(std::stod(match[2].str()), double(frames) / kRate, 0.001);
    EXPECT_EQ(std::stoi(match[3].str()), latency(static_cast<float>(kRate)));
    EXPECT_NEAR(std::stod(match[4].str()), 20.0 * std::log10(0.25), 0.01);
    EXPECT_LT(std::stod(match[5].str()), 0.0);
    EXPECT_GT(std::stod(match[6].str()), 0.0);
    // Not on a terminal: no progress bar.
    EXPECT_EQ(result.err, "");

    const hosttest::RunResult quiet = run({"render", kPlugin, input, path("quiet.wav"), "--quiet"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
}

TEST_F(ZentraHostRunTest, ProgressBarOnlyOnATerminalAndForLongInputs)
{
    // Six seconds is long enough for the bar to appear, while the 3 seconds from writeTones
    // further down are not.
    const std::string longInput = writeLong(6.0);
    const TerminalResult shown = runOnTerminal(kZentraHost, {"render", kPlugin, longInput, path("a.wav")});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("rendering ["), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("100%"), std::string::npos);
    // Searched without a newline, because a terminal normally turns "\n" into "\r\n" on output.
    EXPECT_NE(shown.output.find("rendered 264600 frames"), std::string::npos);

    const TerminalResult quiet = runOnTerminal(kZentraHost, {"render", kPlugin, longInput, path("b.wav"), "--quiet"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    // The pseudo-terminal carries standard output and error together, so one empty string shows
    // that both stayed silent.
    EXPECT_EQ(quiet.output, "");

    const TerminalResult shortInput = runOnTerminal(kZentraHost, {"render", kPlugin, writeTones(), path("c.wav")});
    ASSERT_EQ(shortInput.exitCode, 0) << shortInput.output;
    EXPECT_EQ(shortInput.output.find("rendering ["), std::string::npos) << shortInput.output;
    EXPECT_NE(shortInput.output.find("rendered "), std::string::npos);
}

// Aligned, the output drops the latency from its start and carries the tail instead, as
// a host's export does: frame i is what frame i + latency was without --align.
TEST_F(ZentraHostRunTest, AlignDropsTheLatencyAndKeepsTheTail)
{
    const std::string input = writeTones();
    // A real filter setting makes the output differ from the input by more than a delay, so
    // copying the input into the aligned file would not pass.
    const std::vector<std::string> settings = {"--set-plain", "LowPass.Freq.=2000"};
    std::vector<std::string> plainArgs = {"render", kPlugin, input, path("plain.wav")};
    std::vector<std::string> alignedArgs = {"render", kPlugin, input, path("aligned.wav"), "--align"};
    // Both renders need identical settings, since their samples are compared for exact equality
    // below.
    plainArgs.insert(plainArgs.end(), settings.begin(), settings.end());
    alignedArgs.insert(alignedArgs.end(), settings.begin(), settings.end());
    ASSERT_EQ(run(plainArgs).exitCode, 0);
    const hosttest::RunResult aligned = run(alignedArgs);
    ASSERT_EQ(aligned.exitCode, 0) << aligned.err;
    EXPECT_NE(aligned.out.find(" frames (aligned), "), std::string::npos) << aligned.out;

    const ZentraHost::AudioData plain = read(path("plain.wav"));
    const ZentraHost::AudioData shifted = read(path("aligned.wav"));
    const ZentraHost::AudioData in = read(input);
    ASSERT_EQ(shifted.numFrames(), in.numFrames());
    const auto delay = static_cast<std::size_t>(latency(static_cast<float>(kRate)));
    ASSERT_GT(delay, 0u);
    for (int c = 0; c < 2; ++c) {
        // Frame i of the aligned file is matched with frame i + delay of the plain one. The loop
        // ends delay frames early because the plain file stops there; those last frames are
        // checked separately as the tail.
        for (std::size_t i = 0; i + delay < plain.channels[c].size(); ++i)
            ASSERT_EQ(shifted.channels[c][i], plain.channels[c][i + delay]) << c << " " << i;
    }
    // The tail is the end of the last tone, not silence.
    double tail = 0.0;
    for (std::size_t i = shifted.channels[0].size() - delay; i < shifted.channels[0].size(); ++i)
        tail += std::fabs(shifted.channels[0][i]);
    // The last tone is 20 kHz, far above the 2 kHz cut-off, so very little of it is left and the
    // check asks only for something above zero.
    EXPECT_GT(tail, 0.0);
}

TEST_F(ZentraHostRunTest, RenderWithAFactoryPresetChangesTheSignal)
{
    const std::string input = writeTones();
    const hosttest::RunResult result = run({"render", kPlugin, input, path("preset.wav"), "--fxp", kFactoryPreset});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const ZentraHost::AudioData in = read(input);
    const ZentraHost::AudioData out = read(path("preset.wav"));
    // The loop below indexes the output by the input's length, so a shorter file has to stop the
    // test here.
    ASSERT_EQ(out.numFrames(), in.numFrames());
    ASSERT_EQ(out.numChannels(), in.numChannels());
    double difference = 0.0;
    for (std::size_t i = 0; i < in.channels[0].size(); ++i)
        difference += std::fabs(out.channels[0][i] - in.channels[0][i]);
    EXPECT_GT(difference / static_cast<double>(in.numFrames()), 1e-3);
}

// The gain in dB of each tone rendered with the settings given: the level of the output, taken at
// the latency, against the input's over the middle of the tone. Levels, not projections:
// the filters' all-pass phase near their cut-offs is part of the sound.
std::vector<double> ZentraHostRunTest::toneGains(const std::vector<std::string>& settings, std::size_t firstTone,
                                                 std::size_t lastTone)
{
    const std::string input = writeTones();
    // The rate is given explicitly so that the tool runs at the same rate for which the latency is
    // looked up below.
    std::vector<std::string> args = {"render", kPlugin, input, path("rendered.wav"), "--rate", std::to_string(kRate)};
    args.insert(args.end(), settings.begin(), settings.end());
    const hosttest::RunResult result = run(args);
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // vector, so failures are recorded here and the sizes are tested again before the samples are
    // touched.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const ZentraHost::AudioData in = read(input);
    const ZentraHost::AudioData out = read(path("rendered.wav"));
    EXPECT_EQ(out.numFrames(), in.numFrames());
    const int32_t delay = latency(static_cast<float>(kRate));
    std::vector<double> gains;
    if (out.numFrames() != in.numFrames() || delay <= 0)
        return gains;
    for (std::size_t tone = firstTone; tone <= lastTone; ++tone) {
        // Measures only the middle half of each tone, away from the transients at its edges. For
        // tone 1 that is frames 27562 to 38586, from 22050 + 5512 up to but not including another
        // 11025.
        const int64_t begin = static_cast<int64_t>(tone) * kToneFrames + kToneFrames / 4;
        const int64_t end = begin + kToneFrames / 2;
        for (int c = 0; c < 2; ++c) {
            double outPower = 0.0;
            double inPower = 0.0;
            // The output is read delay frames later than the input. For the last tone the window
            // ends 5513 frames before the end of the file, so the latency must not exceed that.
            for (int64_t i = begin; i < end; ++i) {
                outPower += static_cast<double>(out.channels[c][i + delay]) * out.channels[c][i + delay];
                inPower += static_cast<double>(in.channels[c][i]) * in.channels[c][i];
            }
            // A ratio of powers takes the factor 10: half the amplitude is a quarter of the power,
            // about -6 dB.
            gains.push_back(10.0 * std::log10(outPower / inPower));
        }
    }
    return gains;
}

TEST_F(ZentraHostRunTest, RenderWithDefaultsIsTheInputDelayedByTheLatency)
{
    // 30 Hz to 20 kHz.
    const std::vector<double> gains = toneGains({}, 0, std::size(kTones) - 1);
    // toneGains returns nothing when it fails, and the loop would then pass without a single
    // check. Six tones in two channels make 12 gains.
    ASSERT_EQ(gains.size(), 2 * std::size(kTones));
    for (double gainDb : gains) {
        // From -0.2 to 0.1 dB the amplitude stays within about 0.977 to 1.012 times the input.
        EXPECT_GE(gainDb, -0.2);
        EXPECT_LE(gainDb, 0.1);
    }
}

TEST_F(ZentraHostRunTest, PlainCutOffOfTheLowPassDampsHighTones)
{
    // The tones of 100 Hz, 1 kHz, 5 kHz and 10 kHz, left and right.
    const std::vector<double> gains = toneGains({"--set-plain", "LowPass.Freq.=1000"}, 1, 4);
    // Two gains per tone: indices 0 and 1 are 100 Hz, 2 and 3 are 1 kHz, 4 and 5 are 5 kHz, 6 and
    // 7 are 10 kHz.
    ASSERT_EQ(gains.size(), 8u);
    EXPECT_GT(gains[0], -1.0);
    EXPECT_NEAR(gains[2], -6.0, 3.0); // at the cut-off
    // Ten times above the cut-off, less than a tenth of the amplitude may remain in either
    // channel.
    EXPECT_LT(gains[6], -20.0);
    EXPECT_LT(gains[7], -20.0);
}

} // namespace
} // namespace e2e
