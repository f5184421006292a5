#pragma once

#include <cstddef>
#include <vector>

namespace factorytest {

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    std::size_t frames() const noexcept { return left.size(); }
};

// The host the renders pretend to run in: transport playing from the song's start.
inline constexpr int kSampleRate = 44100;
inline constexpr float kHostTempo = 120.0f;

// Loads the state chunk of an .fxp program into a new instance of the effect and runs
// `input` followed by `tailFrames` of silence through it in sub-blocks as the host
// adapter cuts them. The output is compensated for the effect's latency, so frame i of
// the result belongs to frame i of the input. False when the effect refuses the chunk.
bool renderProgram(const std::vector<unsigned char>& programFile, const Stereo& input, std::size_t tailFrames,
                   Stereo& output, int sampleRate = kSampleRate);

// The same for a state chunk without the program file's header.
bool renderChunk(const std::vector<unsigned char>& chunk, const Stereo& input, std::size_t tailFrames, Stereo& output,
                 int sampleRate = kSampleRate);

} // namespace factorytest
