/*
 * Feeds audio through a plug-in block by block and joins the results, moved earlier by
 * alignFrames. Each round of renderThrough fills the input buffers, clears the outputs, calls the
 * plug-in, copies its output into the result and advances the host. The buffers are allocated once
 * at full block size and reused. The caller's output is replaced only after the last block.
 */
#include "tools/zentra-host/BlockRenderer.h"

#include "hosts/vst2/sdk/AEffect.h"

#include <algorithm>
#include <vector>

namespace ZentraHost {

namespace {

// Host-side channel buffers of one block, with the pointer arrays a plug-in expects.
class BlockBuffers {
public:
    BlockBuffers(int32_t channels, int32_t frames)
        : storage_(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames)))
    {
        for (std::vector<float>& channel : storage_)
            pointers_.push_back(channel.data());
        // A plug-in without channels still gets a valid array.
        pointers_.push_back(nullptr);
    }

    float** pointers() noexcept { return pointers_.data(); }
    std::vector<float>& channel(std::size_t index) noexcept { return storage_[index]; }
    std::size_t size() const noexcept { return storage_.size(); }

private:
    std::vector<std::vector<float>> storage_;
    // Points into storage_, whose vectors must therefore never be resized after construction.
    std::vector<float*> pointers_;
};

// Frames [start, start + frames) of the input; past its end, silence.
void fillInputs(BlockBuffers& inputs, const AudioData& audio, int64_t start, int32_t frames)
{
    // Needs at least one file channel, which renderThrough ensures before the first block.
    const std::size_t last = static_cast<std::size_t>(audio.numChannels() - 1);
    // With 1000 input frames, a block of 512 at 768 gets 232 frames and 280 of silence. Past the
    // end the difference is negative and is clamped to 0.
    const int64_t available = std::clamp<int64_t>(audio.numFrames() - start, 0, frames);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::vector<float>& source = audio.channels[std::min(i, last)];
        std::vector<float>& channel = inputs.channel(i);
        if (available > 0)
            std::copy_n(source.begin() + start, available, channel.begin());
        // Overwrites what the previous block left in the buffer.
        std::fill(channel.begin() + available, channel.begin() + frames, 0.0f);
    }
}

// The block rendered at `start` lands `shift` frames earlier; what falls before the
// output's start is dropped.
void takeOutputs(BlockBuffers& outputs, AudioData& audio, int64_t start, int32_t frames, int64_t shift)
{
    // With a shift of 100 and blocks of 64, the block at 0 is skipped whole. The block at 64 skips
    // 36 frames, and its other 28 land at 64 + 36 - 100 = 0.
    const int64_t skip = std::clamp<int64_t>(shift - start, 0, frames);
    const int64_t at = start + skip - shift;
    const int64_t count = std::min<int64_t>(frames - skip, audio.numFrames() - at);
    if (count <= 0)
        return;
    for (std::size_t c = 0; c < audio.channels.size(); ++c) {
        auto destination = audio.channels[c].begin() + at;
        // Handled apart because size() - 1 would wrap around for zero outputs.
        if (outputs.size() == 0) {
            std::fill_n(destination, count, 0.0f);
            continue;
        }
        const std::vector<float>& source = outputs.channel(std::min(c, outputs.size() - 1));
        std::copy_n(source.begin() + skip, count, destination);
    }
}

} // namespace

bool renderThrough(LoadedPlugin& plugin, const AudioData& input, int32_t blockSize, AudioData& output,
                   std::string& error, const RenderProgress& progress, int64_t alignFrames)
{
    AEffect* effect = plugin.effect();
    if (!effect->processReplacing || !(effect->flags & effFlagsCanReplacing)) {
        error = "the plug-in does not offer processReplacing";
        return false;
    }
    if (blockSize <= 0 || input.numChannels() == 0) {
        error = "nothing to render";
        return false;
    }
    if (alignFrames < 0) {
        error = "the plug-in reports a negative latency";
        return false;
    }
    const int64_t total = input.numFrames();
    // The extra frames push the delayed tail out: 1000 frames with 100 to align render 1100, in
    // blocks of 512, 512 and 76.
    const int64_t rendered = total + alignFrames;
    AudioData result;
    result.sampleRate = input.sampleRate;
    result.format = input.format;
    result.channels.assign(input.channels.size(), std::vector<float>(static_cast<std::size_t>(total)));
    BlockBuffers inputs(effect->numInputs, blockSize);
    BlockBuffers outputs(effect->numOutputs, blockSize);
    for (int64_t start = 0; start < rendered; start += blockSize) {
        const auto frames = static_cast<int32_t>(std::min<int64_t>(blockSize, rendered - start));
        fillInputs(inputs, input, start, frames);
        // A plug-in that leaves an output unwritten then yields silence instead of the previous
        // block.
        for (std::size_t c = 0; c < outputs.size(); ++c)
            std::fill(outputs.channel(c).begin(), outputs.channel(c).end(), 0.0f);
        effect->processReplacing(effect, inputs.pointers(), outputs.pointers(), frames);
        takeOutputs(outputs, result, start, frames, alignFrames);
        // Advanced by the frames really processed, so that a short last block does not count as a
        // full one.
        plugin.host().advance(frames);
        if (progress)
            progress(start + frames, rendered);
    }
    output = std::move(result);
    return true;
}

} // namespace ZentraHost
