// Draws the editor's images with the project's canvas and writes them as PNG files:
//   asset-generator --regular FONT.ttf --bold FONT.ttf --out DIR
#include "tools/asset-generator/Background.h"
#include "tools/asset-generator/Buttons.h"
#include "tools/asset-generator/KnobStrips.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Options {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path out;
};

// Reads the arguments as flag and value pairs, so the flags may come in any order and a repeated
// one keeps its last value. On false, options may already be partly filled.
bool parse(int argc, char** argv, Options& options)
{
    // The bound keeps argv[i + 1] in range; a last flag without a value is left unread for the
    // parity test below.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--regular") == 0) {
            options.regular = argv[i + 1];
        } else if (std::strcmp(argv[i], "--bold") == 0) {
            options.bold = argv[i + 1];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            options.out = argv[i + 1];
        } else {
            return false;
        }
    }
    // argc counts the program name, so whole pairs make it odd: three pairs give 7, while a
    // dangling flag gives 8 and is refused.
    return argc % 2 == 1 && !options.regular.empty() && !options.bold.empty() && !options.out.empty();
}

using Maker = std::function<std::unique_ptr<AssetImage>(const AssetFonts&)>;

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: asset-generator --regular FONT.ttf --bold FONT.ttf --out DIR\n");
        return 2;
    }
    try {
        // Loaded once and before the directory is made, so a font that fails to load by throwing
        // leaves no new directory behind.
        const AssetFonts fonts = loadFonts(options.regular, options.bold);
        // The table holds only makers. Each image is drawn when the loop reaches its row and freed
        // before the next one is drawn.
        const std::vector<std::pair<const char*, Maker>> images = {
            {"Background.png", makeBackground},
            {"dial87px.png", [](const AssetFonts& f) { return makeLargeDial(f, 87); }},
            {"dial54px_small.png", [](const AssetFonts& f) { return makeSmallDial(f, 54); }},
            {"MixDialFilmstrip.png", [](const AssetFonts& f) { return makeMixDial(f, 24); }},
            {"ledOn.png", [](const AssetFonts& f) { return makeLed(f, true); }},
            {"ledOff.png", [](const AssetFonts& f) { return makeLed(f, false); }},
            {"linkBtn.png", makeLinkButton},
            {"HorizontalDip.png", makeDipSwitch},
            {"ArrowLeftBig.png", [](const AssetFonts& f) { return makeArrow(f, 0); }},
            {"ArrowRightBig.png", [](const AssetFonts& f) { return makeArrow(f, 1); }},
            {"ArrowDownBig.png", [](const AssetFonts& f) { return makeArrow(f, 2); }},
        };
        // Creates missing parents too and accepts a directory that already exists; a failure
        // throws and ends in the handler below.
        std::filesystem::create_directories(options.out);
        for (const auto& [name, make] : images) {
            // The first failed write ends the run, and the images written before it stay on disk.
            if (!make(fonts)->writePng(options.out / name)) {
                std::fprintf(stderr, "asset-generator: cannot write %s\n", name);
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asset-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
