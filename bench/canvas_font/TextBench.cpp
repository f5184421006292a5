/*
 * Measures text work at three depths: the width of a line, the drawing of lines and labels through
 * the canvas, and the preparation of single glyphs by the font engine alone. The benchmark
 * argument is the cache type, passed on to the font call or to the engine. The canvas cases share
 * a fixture that attaches a pixel buffer before it selects the font.
 */
#include "canvas/VelmoCanvas.h"
#include "canvas/font/FontEngine.h"

#include "tests/canvas_font/TestFonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr unsigned kWidth = 534;
constexpr unsigned kHeight = 488;
constexpr const char* kLine = "The quick brown fox jumps over 13 lazy d"; // 40 characters

// Fifty labels of twenty characters, like the editor's knob and display captions.
std::vector<std::string> labelSet()
{
    static const char* const names[] = {"LP Cutoff", "HP Cutoff", "Resonance", "Drive", "Mix",
                                        "LFO Rate", "LFO Depth", "Attack", "Release", "Output"};
    std::vector<std::string> labels;
    for (int i = 0; i < 50; ++i) {
        char text[32];
        // The format yields exactly the twenty characters copied below: 11 for the name, 6 for the
        // number and 3 for " Hz". The largest value, 20 + 97.3 * 49 = 4787.7, just fills its six
        // places; a wider one would push the unit past the cut.
        std::snprintf(text, sizeof text, "%-11s%6.1f Hz", names[i % 10], 20.0 + 97.3 * i);
        labels.emplace_back(text, 20);
    }
    return labels;
}

struct Surface {
    explicit Surface(int32_t cacheType) : pixels(kWidth * kHeight * 4, 0)
    {
        canvas.attach(pixels.data(), kWidth, kHeight, static_cast<int>(kWidth * 4));
        const auto& font = testfonts::regular();
        canvas.font("arial.ttf", font.data(), testfonts::sizeOf(font), 12.0, cacheType, 0.0);
        canvas.textAlignment(0, 2);
    }
    // Declared before the canvas, which draws into this storage, so it is destroyed after it.
    // Resizing it would leave the attached pointer dangling.
    std::vector<uint8_t> pixels;
    VelmoCanvas canvas;
};

void BM_TextWidthLine(benchmark::State& state)
{
    Surface surface(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.canvas.textWidth(kLine));
}
BENCHMARK(BM_TextWidthLine)->Arg(1)->Arg(2);

void BM_TextLine(benchmark::State& state)
{
    Surface surface(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        surface.canvas.text(10.0, 100.0, kLine);
}
BENCHMARK(BM_TextLine)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// 1,000 cached glyphs: the fifty labels drawn once each.
void BM_LabelSetCached(benchmark::State& state)
{
    Surface surface(static_cast<int32_t>(state.range(0)));
    const std::vector<std::string> labels = labelSet();
    // Every label passes through the canvas once before timing, so first-use work on these strings
    // stays out of the loop.
    for (const std::string& label : labels)
        surface.canvas.textWidth(label.c_str());
    for (auto _ : state) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            surface.canvas.text(10.0 + 250.0 * (i % 2), 12.0 + 9.0 * i, labels[i].c_str());
    }
    // Fifty labels of twenty characters make 1,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LabelSetCached)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A glyph the cache has never seen: preparation and serialisation by the engine.
void BM_ColdGlyph(benchmark::State& state)
{
    FontEngine engine(32);
    const auto& font = testfonts::regular();
    engine.loadFont("arial.ttf", 0, static_cast<int32_t>(state.range(0)), font.data(),
                    testfonts::sizeOf(font));
    engine.flipY(true);
    engine.height(12.0);
    if (state.range(0) == 2)
        engine.width(12.0 * 3.0 * FontEngine::kHintingStretch);
    std::vector<uint8_t> data(1 << 16);
    uint32_t code = 'A';
    for (auto _ : state) {
        // The size is checked after preparation and before writing, so a glyph larger than the
        // 65,536 byte buffer is skipped rather than written past its end.
        if (engine.prepareGlyph(code) && engine.dataSize() <= data.size())
            engine.writeGlyphTo(data.data());
        // Cycles through the 58 codes from 'A' to 'z', including the punctuation between the two
        // alphabets.
        code = code == 'z' ? 'A' : code + 1;
    }
}
BENCHMARK(BM_ColdGlyph)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

} // namespace
