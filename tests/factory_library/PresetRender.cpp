/*
 * Plays a signal through a freshly made effect and hands back the result lined up with the input.
 * renderProgram strips the file header and passes the rest to renderChunk, which loads the state,
 * pads the input with silence, feeds it through processBlock piece by piece and cuts the latency
 * off the front. The output is written only on success, so a refused chunk leaves the caller's
 * buffers as they were.
 */
#include "tests/factory_library/PresetRender.h"

#include "effect/CZentra.h"
#include "effect/PresetState.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ProcessData.h"

#include <algorithm>
#include <memory>

namespace factorytest {

namespace {

class PlayingHost : public Orvek::OrvekCallback {
public:
    double getTempo() override { return kHostTempo; }
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }
};

void processBlock(CZentra& effect, Stereo& in, Stereo& out, std::size_t offset, int frames)
{
    float* inputs[2] = {in.left.data() + offset, in.right.data() + offset};
    float* outputs[2] = {out.left.data() + offset, out.right.data() + offset};
    Orvek::ProcessData data;
    data.setup(inputs, 1, outputs, 1, frames);
    data.time.tempo = kHostTempo;
    data.time.playing = 1;
    // The position follows the offset, so consecutive blocks read as one unbroken run of the
    // transport from zero.
    data.time.samplePos = static_cast<double>(offset);
    effect.process(data);
}

} // namespace

bool renderProgram(const std::vector<unsigned char>& programFile, const Stereo& input, std::size_t tailFrames,
                   Stereo& output, int sampleRate)
{
    constexpr auto kHeader = static_cast<std::size_t>(PresetState::kProgramFileHeaderSize);
    // A file holding nothing beyond its header has no state to load, and a shorter one would put
    // the start of the copy past its end.
    if (programFile.size() <= kHeader)
        return false;
    return renderChunk(std::vector<unsigned char>(programFile.begin() + kHeader, programFile.end()), input, tailFrames,
                       output, sampleRate);
}

bool renderChunk(const std::vector<unsigned char>& chunk, const Stereo& input, std::size_t tailFrames, Stereo& output,
                 int sampleRate)
{
    if (chunk.empty())
        return false;
    // Declared before the effect, so it is destroyed after it and the pointer the effect was given
    // stays valid for the effect's whole life.
    PlayingHost host;
    auto effect = std::make_unique<CZentra>(&host);
    effect->setSampleRate(static_cast<float>(sampleRate));
    effect->setBlockSize(512);
    if (!effect->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())))
        return false;

    // Asked after the chunk is loaded, so the figure belongs to the loaded state. With 1000 input
    // frames, 100 of tail and a latency of 50, 1150 frames are run and the last 1100 returned.
    const auto latency = static_cast<std::size_t>(std::max(0, effect->getLatency()));
    const std::size_t frames = input.frames() + tailFrames + latency;
    Stereo padded{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    std::copy(input.left.begin(), input.left.end(), padded.left.begin());
    std::copy(input.right.begin(), input.right.end(), padded.right.begin());
    Stereo signal{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    // At least one frame, since a step of zero would keep the loop below from ending. The last
    // block is shorter when the length is no multiple of the step.
    const auto subBlock = static_cast<std::size_t>(std::max(1, effect->getMaxSubBlockSize()));
    for (std::size_t offset = 0; offset < frames; offset += subBlock)
        processBlock(*effect, padded, signal, offset, static_cast<int>(std::min(subBlock, frames - offset)));

    output.left.assign(signal.left.begin() + static_cast<std::ptrdiff_t>(latency), signal.left.end());
    output.right.assign(signal.right.begin() + static_cast<std::ptrdiff_t>(latency), signal.right.end());
    return true;
}

} // namespace factorytest
