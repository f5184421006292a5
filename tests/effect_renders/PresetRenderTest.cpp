/*
 * Loads each factory preset into its own effect, renders the same synthetic input through it and
 * reduces the result to a level and a few samples. Those fingerprints, keyed by resource name, are
 * either written to a text file or compared with the ones read from it. The hash of the preset's
 * bytes travels with each fingerprint and decides whether a comparison is meaningful.
 */
#include "effect/PresetState.h"
#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"
#include "tests/effect_engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Every factory preset rendered and compared with renders stored from an earlier build:
// a change to the signal path may move the output only far below hearing (-100 dB
// relative to the render's level). A preset whose program bytes changed since (or that
// is new) is not compared. ZX_WRITE_RENDERS=1 stores new renders instead.
namespace {

namespace fs = std::filesystem;
using namespace enginetest;

constexpr int kFrames = 22050;
constexpr int kStoredPerChannel = 32;
// Relative to the stored RMS this is a factor of 1e-5: a render with an RMS of 0.2 may differ by
// at most 2e-6.
constexpr double kAllowedDb = -100.0;

fs::path storedRenders()
{
    // An unset or empty variable falls back to the directory of this source file as the compiler
    // saw it.
    const char* root = std::getenv("ZX_SOURCE_DIR");
    const fs::path base = root && *root ? fs::path(root) / "tests" / "effect_renders"
                                        : fs::path(__FILE__).parent_path();
    return base / "preset_renders.txt";
}

// Noise with a low tone under it, the same on every run.
Stereo programme()
{
    Stereo s(kFrames);
    uint32_t state = 12345;
    for (int i = 0; i < kFrames; ++i) {
        // The unsigned state wraps modulo 2^32. Its top 24 bits, which a float holds exactly, are
        // scaled to the range from -0.5 up to but not including 0.5.
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        const float tone = 0.3f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 60.0 * i / 44100.0));
        // The noise is equal in both channels and the tone opposite, so the input has both mid and
        // side content.
        s.left[i] = 0.5f * noise + tone;
        s.right[i] = 0.5f * noise - tone;
    }
    return s;
}

struct Render {
    uint64_t program = 0; // hash of the preset's bytes
    double rms = 0.0;
    std::vector<float> samples; // evenly spaced, left then right
};

// Leaves the program hash at 0 for the caller to fill in. Sample positions start at frame 1000 and
// jump by 7919, wrapping within the remaining 21050 frames: 1000, 8919, 16838, then 3707. The
// largest possible index is 22049, the last frame.
Render fingerprint(const Stereo& out)
{
    Render r;
    double sum = 0.0;
    for (int i = 0; i < kFrames; ++i)
        sum += double(out.left[i]) * out.left[i] + double(out.right[i]) * out.right[i];
    r.rms = std::sqrt(sum / (2.0 * kFrames));
    for (const auto* channel : {&out.left, &out.right}) {
        for (int k = 0; k < kStoredPerChannel; ++k)
            r.samples.push_back((*channel)[1000 + (k * 7919) % (kFrames - 1000)]);
    }
    return r;
}

// Each line holds a name, a tab, the hash in hexadecimal, the RMS and then samples until the line
// ends. Lines without a tab are skipped, and a repeated name keeps its last line. A file that
// cannot be opened gives an empty map, which the final count in the test turns into a failure.
std::map<std::string, Render> readRenders(const fs::path& path)
{
    std::map<std::string, Render> all;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::istringstream values(line.substr(tab + 1));
        Render r;
        std::string word;
        values >> word;
        r.program = std::strtoull(word.c_str(), nullptr, 16);
        values >> word;
        r.rms = std::strtod(word.c_str(), nullptr);
        while (values >> word)
            r.samples.push_back(std::strtof(word.c_str(), nullptr));
        all[line.substr(0, tab)] = r;
    }
    return all;
}

class PresetRenders : public EngineTest {
protected:
    void SetUp() override
    {
        const ResourceBlob blob = mainResourceBlob();
        ASSERT_TRUE(store.openResources(blob.data, blob.size));
    }
    void TearDown() override { store.closeResources(); }

    // The hash covers the whole resource, header included, while the effect receives only what
    // follows the header. A resource no longer than the header is refused.
    bool load(CZentra& effect, const std::string& name, uint64_t& program)
    {
        int size = 0;
        const void* data = store.findResource(name.c_str(), &size);
        if (!data || size <= PresetState::kProgramFileHeaderSize)
            return false;
        const auto* bytes = static_cast<const unsigned char*>(data);
        program = 1469598103934665603ull;
        for (int i = 0; i < size; ++i)
            program = (program ^ bytes[i]) * 1099511628211ull;
        const bool loaded = effect.setPresetChunk(bytes + PresetState::kProgramFileHeaderSize,
                                                  size - PresetState::kProgramFileHeaderSize);
        // Released only after setPresetChunk has read from it.
        store.releaseResource(data);
        return loaded;
    }

    std::vector<std::string> presetNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < store.resourceCount(); ++i) {
            const std::string name = store.resourceAt(i)->name;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (name.rfind("presets/", 0) == 0)
                names.push_back(name);
        }
        return names;
    }

    ResourceStore store;
};

TEST_F(PresetRenders, EveryFactoryPresetSoundsAsStored)
{
    std::map<std::string, Render> renders;
    for (const std::string& name : presetNames()) {
        auto effect = makeEffect(44100.0f, 512);
        uint64_t program = 0;
        ASSERT_TRUE(load(*effect, name, program)) << name;
        renders[name] = fingerprint(renderAsAdapter(*effect, programme(), 256));
        // Set after the fingerprint, because the assignment above replaces the whole entry.
        renders[name].program = program;
    }
    // Comes before the write branch, so a store that yields too few presets cannot overwrite the
    // file.
    ASSERT_GE(renders.size(), 13u);

    const fs::path path = storedRenders();
    if (const char* write = std::getenv("ZX_WRITE_RENDERS"); write && std::string(write) == "1") {
        std::ofstream out(path);
        for (const auto& [name, r] : renders) {
            char word[48];
            // Seventeen significant digits bring a double back exactly, and the nine used below do
            // the same for a float, so storing adds no error of its own.
            std::snprintf(word, sizeof word, "%016llx %.17g", static_cast<unsigned long long>(r.program), r.rms);
            out << name << '\t' << word;
            for (float v : r.samples) {
                std::snprintf(word, sizeof word, " %.9g", v);
                out << word;
            }
            out << '\n';
        }
        GTEST_SKIP() << "renders stored in " << path;
    }

    const auto stored = readRenders(path);
    int compared = 0;
    for (const auto& [name, r] : renders) {
        const auto it = stored.find(name);
        // A preset without a stored render, or with another hash, is passed over rather than
        // failed.
        if (it == stored.end() || it->second.program != r.program)
            continue;
        ++compared;
        ASSERT_EQ(it->second.samples.size(), r.samples.size()) << name;
        const double allowed = it->second.rms * std::pow(10.0, kAllowedDb / 20.0);
        double worst = 0.0;
        for (std::size_t i = 0; i < r.samples.size(); ++i)
            worst = std::max(worst, std::fabs(double(r.samples[i]) - it->second.samples[i]));
        EXPECT_LE(worst, allowed) << name << ": " << 20.0 * std::log10(worst / it->second.rms) << " dB";
        EXPECT_NEAR(r.rms, it->second.rms, allowed) << name;
    }
    // Without this floor, skipping every preset would count as success.
    EXPECT_GE(compared, 13) << "stored renders in " << path << " no longer match the factory presets";
}

} // namespace
