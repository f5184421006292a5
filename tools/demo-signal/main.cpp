/*
 * Writes the demo signal to a 24-bit stereo WAV file through libsndfile. main checks the
 * arguments, has the samples made and passes them to writeWav. The exit status is 2 for refused
 * arguments, 1 for a failed write and 0 otherwise.
 */
#include "tools/demo-signal/DemoSignal.h"

#include <sndfile.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kDefaultSeconds = 3.0;
constexpr double kMaxSeconds = 600.0;

bool writeWav(const char* path, const std::vector<std::vector<float>>& channels)
{
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = static_cast<int>(channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    SNDFILE* file = sf_open(path, SFM_WRITE, &info);
    if (!file)
        return false;
    // Needs at least one channel, and all of them as long as the first.
    const std::size_t frames = channels[0].size();
    std::vector<float> interleaved(frames * channels.size());
    // libsndfile takes whole frames, so with two channels, channel 1 of frame 3 goes to index 3 *
    // 2 + 1 = 7.
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels.size(); ++c)
            interleaved[i * channels.size() + c] = channels[c][i];
    }
    const bool written = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames))
        == static_cast<sf_count_t>(frames);
    // The close stands first so that it also runs after a short write.
    return sf_close(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: demo-signal OUT.wav [SECONDS]\n"
                   "writes a stereo 44.1 kHz test signal (default 3 seconds)\n",
                   stderr);
        return 2;
    }
    double seconds = kDefaultSeconds;
    if (argc == 3) {
        const std::string text = argv[2];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // Comparing end refuses trailing text such as "3s". The range is tested in negated form so
        // that NaN, which fails every comparison, is refused too.
        if (ec != std::errc() || end != text.data() + text.size() || !(seconds > 0.0 && seconds <= kMaxSeconds)) {
            std::fprintf(stderr, "demo-signal: SECONDS must be a number above 0 and at most %g\n", kMaxSeconds);
            return 2;
        }
    }
    if (!writeWav(argv[1], DemoSignal::makeDemoSignal(kSampleRate, seconds))) {
        std::fprintf(stderr, "demo-signal: cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    return 0;
}
