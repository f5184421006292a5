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
    std::vector<float*> pointers_;
};

void fillInputs(BlockBuffers& inputs, const AudioData& audio, int64_t start, int32_t frames)
{
    const std::size_t last = static_cast<std::size_t>(audio.numChannels() - 1);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::vector<float>& source = audio.channels[std::min(i, last)];
        std::copy_n(source.begin() + start, frames, inputs.channel(i).begin());
    }
}

void takeOutputs(BlockBuffers& outputs, AudioData& audio, int64_t start, int32_t frames)
{
    for (std::size_t c = 0; c < audio.channels.size(); ++c) {
        auto destination = audio.channels[c].begin() + start;
        if (outputs.size() == 0) {
            std::fill_n(destination, frames, 0.0f);
            continue;
        }
        const std::vector<float>& source = outputs.channel(std::min(c, outputs.size() - 1));
        std::copy_n(source.begin(), frames, destination);
    }
}

} // namespace

bool renderThrough(LoadedPlugin& plugin, const AudioData& input, int32_t blockSize, AudioData& output,
                   std::string& error, const RenderProgress& progress)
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
    const int64_t total = input.numFrames();
    AudioData result;
    result.sampleRate = input.sampleRate;
    result.format = input.format;
    result.channels.assign(input.channels.size(), std::vector<float>(static_cast<std::size_t>(total)));
    BlockBuffers inputs(effect->numInputs, blockSize);
    BlockBuffers outputs(effect->numOutputs, blockSize);
    for (int64_t start = 0; start < total; start += blockSize) {
        const auto frames = static_cast<int32_t>(std::min<int64_t>(blockSize, total - start));
        fillInputs(inputs, input, start, frames);
        for (std::size_t c = 0; c < outputs.size(); ++c)
            std::fill(outputs.channel(c).begin(), outputs.channel(c).end(), 0.0f);
        effect->processReplacing(effect, inputs.pointers(), outputs.pointers(), frames);
        takeOutputs(outputs, result, start, frames);
        plugin.host().advance(frames);
        if (progress)
            progress(start + frames, total);
    }
    output = std::move(result);
    return true;
}

} // namespace ZentraHost
