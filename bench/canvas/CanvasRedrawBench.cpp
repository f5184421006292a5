/*
 * Times the drawing work of an editor-like picture on a 534 by 488 canvas held in memory, so no
 * window is needed. One scene object owns the pixels and the canvas and can draw any one of five
 * kinds of content. The first benchmark draws the five in order and reports each one's percentage
 * of the summed time; the second repeats a single kind chosen by its argument. The names shown for
 * the kinds are looked up by enum value, so the two lists must keep the same order.
 */
#include "canvas/VelmoCanvas.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr unsigned kWidth = 534;
constexpr unsigned kHeight = 488;

struct Surface {
    // The cast widens w before the multiplication, so the whole product is computed as size_t. For
    // 534 by 488 that gives 1,042,368 bytes, four per pixel.
    Surface(unsigned w, unsigned h, uint8_t seed) : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4)
    {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            // Narrowing to uint8_t wraps the pattern modulo 256, which makes neighbouring pixels
            // differ. The fourth byte of each pixel stays at 255.
            bytes[i] = static_cast<uint8_t>(i * 7 + seed);
            bytes[i + 1] = static_cast<uint8_t>(i * 3);
            bytes[i + 2] = seed;
            bytes[i + 3] = 255;
        }
    }
    // Returns a view that does not own the pixels, so it must not outlive this Surface.
    agg::rendering_buffer buffer() { return agg::rendering_buffer(bytes.data(), width, height, static_cast<int>(width * 4)); }

    unsigned width;
    unsigned height;
    std::vector<uint8_t> bytes;
};

// A redraw like the editor's: background, shapes, gradients, scaled bitmaps, one blur.
class EditorScene {
public:
    // kKinds is the number of real kinds, not one to draw; it sizes the arrays and bounds the
    // loops. A new kind belongs before it and also needs a case in draw() and a name in
    // kKindNames.
    enum Kind { kBackground, kShapes, kGradients, kImages, kBlur, kKinds };

    EditorScene() : target_(kWidth, kHeight, 0), background_(kWidth, kHeight, 40), knob_(64, 64, 90)
    {
        canvas_.attach(target_.bytes.data(), kWidth, kHeight, static_cast<int>(kWidth * 4));
    }

    void draw(Kind kind)
    {
        switch (kind) {
        case kBackground:
            canvas_.blendImage(background_.buffer(), 0.0, 0.0, 255);
            break;
        case kShapes:
            canvas_.lineWidth(1.5);
            for (int i = 0; i < 20; ++i) {
                // Five columns by four rows. For i = 7, x is 20 + 2 * 100 = 220 and y is 20 + 1 *
                // 110 = 130, and being odd it becomes an ellipse centred on (255, 155).
                const double x = 20 + (i % 5) * 100;
                const double y = 20 + (i / 5) * 110;
                canvas_.fillColor(static_cast<unsigned>(40 + i * 9), 120, 200, 200);
                canvas_.lineColor(250, 250, 250, 255);
                if (i % 2 == 0) {
                    canvas_.roundedRect(x, y, x + 70, y + 40, 6);
                } else {
                    canvas_.ellipse(x + 35, y + 25, 30, 20);
                }
            }
            break;
        case kGradients:
            canvas_.noLine();
            for (int i = 0; i < 10; ++i) {
                // The last band starts at 10 + 9 * 46 = 424 and ends at 464, still inside the
                // height of 488.
                const double y = 10 + i * 46;
                canvas_.fillGradient(0, y, 0, y + 40, agg::rgba8(20, 30, 40, 255), agg::rgba8(90, 100, 120, 255), 1.0);
                canvas_.rectangle(300, y, 520, y + 40);
            }
            break;
        case kImages:
            canvas_.imageBlendMode(BlendMode::kDst);
            canvas_.imageBlendColor(agg::rgba8(0, 0, 0, 255));
            for (int i = 0; i < 4; ++i) {
                const double x = 30 + i * 120;
                // The 64 pixel source is stretched to 96 by 96, a factor of 1.5, so scaling is
                // part of what is measured.
                canvas_.transformImage(knob_.buffer(), 0, 0, 64, 64, x, 300, x + 96, 396);
            }
            break;
        case kBlur:
            canvas_.blur(150, 200, 349, 299, 5, 5);
            break;
        default:
            break;
        }
    }

private:
    // The canvas is given a raw pointer into target_, so target_ is declared first and is
    // destroyed after canvas_.
    Surface target_;
    Surface background_;
    Surface knob_;
    VelmoCanvas canvas_;
};

constexpr std::array<const char*, EditorScene::kKinds> kKindNames{"background%", "shapes%", "gradients%",
                                                                  "images%", "blur%"};

void BM_EditorRedraw(benchmark::State& state)
{
    EditorScene scene;
    std::array<double, EditorScene::kKinds> seconds{};
    for (auto _ : state) {
        for (int k = 0; k < EditorScene::kKinds; ++k) {
            const auto start = std::chrono::steady_clock::now();
            scene.draw(static_cast<EditorScene::Kind>(k));
            seconds[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        benchmark::ClobberMemory();
    }
    double total = 0.0;
    for (double s : seconds) {
        total += s;
    }
    for (int k = 0; k < EditorScene::kKinds; ++k) {
        // The guard avoids dividing by zero when no time was recorded.
        state.counters[kKindNames[k]] = total > 0.0 ? 100.0 * seconds[k] / total : 0.0;
    }
}
BENCHMARK(BM_EditorRedraw)->Unit(benchmark::kMillisecond);

void BM_DrawKind(benchmark::State& state)
{
    EditorScene scene;
    const auto kind = static_cast<EditorScene::Kind>(state.range(0));
    for (auto _ : state) {
        scene.draw(kind);
        benchmark::ClobberMemory();
    }
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_DrawKind)->DenseRange(0, EditorScene::kKinds - 1)->Unit(benchmark::kMicrosecond);

} // namespace
