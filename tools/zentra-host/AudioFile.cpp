/*
 * Converts between libsndfile's interleaved frames and planar float channels in memory, a chunk of
 * frames at a time. Reading builds a local result and hands it over at the end, so a failed read
 * leaves the caller's audio as it was. The format word travels with the audio, which lets a
 * rendered file be written in the format of its source.
 */
#include "tools/zentra-host/AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace ZentraHost {

namespace {

// Counts samples over all channels together, so a stereo file may have 2^27 frames.
constexpr int64_t kMaxSamples = int64_t{1} << 28; // 1 GiB of floats
constexpr int kMaxChannels = 256;
constexpr sf_count_t kFramesPerRead = 4096;

struct SndfileCloser {
    void operator()(SNDFILE* file) const noexcept { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string sndfileError(const std::string& what, const std::string& path)
{
    // A failed sf_open gives no handle to ask, and libsndfile then reports the error through a
    // null one.
    return what + " " + path + ": " + sf_strerror(nullptr);
}

} // namespace

bool readAudioFile(const std::string& path, AudioData& audio, std::string& error)
{
    SF_INFO info{};
    SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        error = sndfileError("cannot read", path);
        return false;
    }
    // The channel test comes first because the last one divides by the count; dividing also avoids
    // the overflow that frames times channels could cause.
    if (info.channels <= 0 || info.channels > kMaxChannels || info.frames < 0
        || info.frames > kMaxSamples / info.channels) {
        error = path + " has more channels or frames than the runner handles";
        return false;
    }
    AudioData result;
    result.sampleRate = info.samplerate;
    result.format = info.format;
    result.channels.assign(static_cast<std::size_t>(info.channels), {});
    std::vector<float> interleaved(static_cast<std::size_t>(kFramesPerRead * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), interleaved.data(), kFramesPerRead);
        if (got <= 0)
            break;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            // Sample c of a frame sits at frame * channels + c: in stereo, frame 2 of channel 1 is
            // at index 5.
            for (int c = 0; c < info.channels; ++c)
                result.channels[static_cast<std::size_t>(c)].push_back(interleaved[static_cast<std::size_t>(frame * info.channels + c)]);
        }
    }
    audio = std::move(result);
    return true;
}

bool writeAudioFile(const std::string& path, const AudioData& audio, std::string& error)
{
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = audio.numChannels();
    info.format = audio.format != 0 ? audio.format : (SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    // numFrames() looks at the first channel only, and the copy below would read past the end of a
    // shorter one.
    for (const std::vector<float>& channel : audio.channels) {
        if (static_cast<int64_t>(channel.size()) != audio.numFrames()) {
            error = "cannot write " + path + ": the channels differ in length";
            return false;
        }
    }
    if (info.channels <= 0 || !sf_format_check(&info)) {
        error = "cannot write " + path + ": the audio format is not writable";
        return false;
    }
    SndfileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) {
        error = sndfileError("cannot write", path);
        return false;
    }
    // Has to be set before the first write to affect all samples.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const int64_t frames = audio.numFrames();
    std::vector<float> interleaved(static_cast<std::size_t>(kFramesPerRead * info.channels));
    for (int64_t start = 0; start < frames; start += kFramesPerRead) {
        // The last chunk is cut to what is left: 10000 frames go out as 4096, 4096 and 1808.
        const int64_t count = std::min<int64_t>(kFramesPerRead, frames - start);
        for (int64_t frame = 0; frame < count; ++frame) {
            for (int c = 0; c < info.channels; ++c)
                interleaved[static_cast<std::size_t>(frame * info.channels + c)] = audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(start + frame)];
        }
        if (sf_writef_float(file.get(), interleaved.data(), count) != count) {
            error = "cannot write " + path + ": " + sf_strerror(file.get());
            return false;
        }
    }
    return true;
}

} // namespace ZentraHost
