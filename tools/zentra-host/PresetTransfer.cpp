/*
 * Moves a program between an FxpProgram in memory and a loaded plug-in, in both directions.
 * Applying compares the plug-in ids first, then takes the chunk route or the parameter route by
 * the program's opaque flag, while capturing produces the chunk form. A failure comes back as
 * false with a message in error that the caller can print or prefix.
 */
#include "tools/zentra-host/PresetTransfer.h"

#include "hosts/vst2/sdk/VstOpcodes.h"
#include "hosts/vst2/sdk/VstProperties.h"

#include <climits>

namespace ZentraHost {

namespace {

constexpr int32_t kPresetChunk = 1;
constexpr int32_t kRefused = -1;

bool applyOpaque(LoadedPlugin& plugin, const FxpProgram& program, std::string& error)
{
    AEffect* effect = plugin.effect();
    if (!(effect->flags & effFlagsProgramChunks)) {
        error = "the plug-in does not take program chunks";
        return false;
    }
    if (program.chunk.empty() || program.chunk.size() > INT32_MAX) {
        error = "the preset's chunk is empty";
        return false;
    }
    VstPatchChunkInfo info{};
    info.version = 1;
    info.pluginUniqueID = program.pluginId;
    info.pluginVersion = program.pluginVersion;
    info.numElements = effect->numParams;
    // Only -1 stops the load: a plug-in that answers 0 still gets the chunk. This call has to come
    // before effSetChunk, since it announces what the chunk was made for.
    if (plugin.dispatch(effBeginLoadProgram, 0, 0, &info) == kRefused) {
        error = "the plug-in refused the preset before loading it";
        return false;
    }
    // The plug-in may keep the pointer only for the call; the copy stays ours.
    std::vector<uint8_t> chunk = program.chunk;
    if (plugin.dispatch(effSetChunk, kPresetChunk, static_cast<intptr_t>(chunk.size()), chunk.data()) == 0) {
        error = "the plug-in refused the preset's chunk";
        return false;
    }
    return true;
}

bool applyParameters(LoadedPlugin& plugin, const FxpProgram& program, std::string& error)
{
    // The count is compared before the first setParameter, so a mismatch leaves the plug-in's
    // values untouched.
    if (program.parameters.size() != static_cast<std::size_t>(plugin.effect()->numParams)) {
        error = "the preset's parameter count differs from the plug-in's";
        return false;
    }
    for (std::size_t i = 0; i < program.parameters.size(); ++i)
        plugin.setParameter(static_cast<int32_t>(i), program.parameters[i]);
    return true;
}

} // namespace

bool applyProgram(LoadedPlugin& plugin, const FxpProgram& program, std::string& error)
{
    const int32_t id = plugin.effect()->uniqueID;
    if (program.pluginId != id) {
        error = "the preset is for plug-in " + fourCCText(program.pluginId) + ", not " + fourCCText(id);
        return false;
    }
    return program.opaque ? applyOpaque(plugin, program, error) : applyParameters(plugin, program, error);
}

bool captureProgram(LoadedPlugin& plugin, FxpProgram& program, std::string& error)
{
    AEffect* effect = plugin.effect();
    if (!(effect->flags & effFlagsProgramChunks)) {
        error = "the plug-in does not give program chunks";
        return false;
    }
    // The plug-in writes the address of its own buffer here. The bytes are copied out below and
    // the buffer is not freed by the host.
    void* data = nullptr;
    const intptr_t size = plugin.dispatch(effGetChunk, kPresetChunk, 0, &data);
    if (size <= 0 || size > INT32_MAX || !data) {
        error = "the plug-in gave no program chunk";
        return false;
    }
    FxpProgram captured;
    captured.pluginId = effect->uniqueID;
    captured.pluginVersion = effect->version;
    captured.name = plugin.text(effGetProgramName).substr(0, 27);
    captured.opaque = true;
    const auto* bytes = static_cast<const uint8_t*>(data);
    captured.chunk.assign(bytes, bytes + size);
    // The caller's program is replaced in one move at the end, so after a failure above it still
    // holds its old content.
    program = std::move(captured);
    return true;
}

} // namespace ZentraHost
