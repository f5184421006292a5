#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZentraHost {

// Planar audio with the file format it came in (libsndfile's format word).
struct AudioData {
    int sampleRate = 44100;
    int format = 0;
    std::vector<std::vector<float>> channels;

    int numChannels() const noexcept { return static_cast<int>(channels.size()); }
    int64_t numFrames() const noexcept { return channels.empty() ? 0 : static_cast<int64_t>(channels[0].size()); }
};

// Reads any file libsndfile knows, deinterleaved. False with error set when it cannot be
// read or is larger than the runner handles.
bool readAudioFile(const std::string& path, AudioData& audio, std::string& error);

// Writes in audio.format (0: 24-bit WAV), clipping instead of wrapping for integer formats.
bool writeAudioFile(const std::string& path, const AudioData& audio, std::string& error);

} // namespace ZentraHost
