#pragma once

#include "tools/zentra-host/AudioFile.h"
#include "tools/zentra-host/PluginLoader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ZentraHost {

// Told the frames done so far after every block.
using RenderProgress = std::function<void(int64_t done, int64_t total)>;

// Runs the input through the plug-in's processReplacing in host blocks of blockSize frames
// (the last one shorter) and answers output of the input's length and channel count.
// Plug-in input i takes file channel min(i, last); file channel c takes plug-in output
// min(c, last), or silence when the plug-in has no outputs. The plug-in must be started.
// With alignFrames, that many frames of silence follow the input and as many are dropped
// from the start of the output, as a host's export drops a plug-in's latency: the output
// then lines up with the input and still holds the tail.
bool renderThrough(LoadedPlugin& plugin, const AudioData& input, int32_t blockSize, AudioData& output,
                   std::string& error, const RenderProgress& progress = {}, int64_t alignFrames = 0);

} // namespace ZentraHost
