/*
 * Measures stepping through presets in a folder of 10,000 files. The folder is filled from the
 * effect's own preset data before timing starts, and the loop then refreshes the list and loads
 * the next entry.
 */
#include "editor/presets/PresetFiles.h"
#include "editor/presets/PresetInterface.h"
#include "effect/CZentra.h"
#include "orvek/CFileFormat.h"
#include "orvek/OrvekCallback.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class SilentHost : public Orvek::OrvekCallback {
public:
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }
};

// A folder of `files` presets in a temporary place, removed afterwards.
class PresetFolder {
public:
    PresetFolder(CZentra& effect, int files)
    {
        char pattern[] = "/tmp/zx-preset-bench-XXXXXX";
        path_ = ::mkdtemp(pattern) ? pattern : "";
        void* chunk = nullptr;
        const int32_t size = effect.getPresetChunk(&chunk);
        const std::string first = path_ + "/P00000.fxp";
        // Only the first file goes through the preset writer; the rest are byte copies of it,
        // named P00001 upwards, so all have the same contents.
        presetFileFormat().save(first.c_str(), chunk, size);
        for (int i = 1; i < files; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/P%05d.fxp", i);
            fs::copy_file(first, path_ + name);
        }
    }
    ~PresetFolder()
    {
        // The error_code overload reports file system errors without throwing, which matters in a
        // destructor.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What an arrow click costs in a large folder: the folder checked for changes, then the
// next preset loaded.
void BM_ArrowClickInALargeFolder(benchmark::State& state)
{
    // Locals are destroyed in reverse order, so the preset interface goes before the folder, the
    // effect and the host it depends on.
    SilentHost host;
    auto effect = std::make_unique<CZentra>(&host);
    PresetFolder folder(*effect, static_cast<int>(state.range(0)));
    CPresetInterface presets;
    presets.setOwner(effect.get());
    presets.setFolder(folder.path().c_str());
    int32_t index = 0;
    for (auto _ : state) {
        presets.refresh();
        benchmark::DoNotOptimize(presets.loadPreset(index));
        // Wraps to the start: with a count of 10,000, index 9,999 is followed by 0. The count is a
        // divisor and must not be zero.
        index = (index + 1) % presets.count();
    }
}
BENCHMARK(BM_ArrowClickInALargeFolder)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
