/*
 * Checks the PNG images embedded in the program against what the editor's controls need: pixel
 * sizes, distinct knob frames and distinct button states. The fixture opens the resource store
 * around each test, and image() takes a resource by name through a temporary file to decoded
 * pixels. The tests look only at those pixels, comparing them as bytes of four per pixel.
 */
#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"
#include "tests/support/Png.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

class EditorImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ResourceBlob blob = mainResourceBlob();
        // A failed ASSERT here makes gtest skip the test body, so no test looks up images in a
        // store that did not open.
        ASSERT_TRUE(store.openResources(blob.data, blob.size));
    }
    void TearDown() override { store.closeResources(); }

    // The embedded image decoded through a file, as any PNG reader would see it.
    std::optional<zxtest::PixelImage> image(const std::string& name)
    {
        int size = 0;
        const void* data = store.findResource(name.c_str(), &size);
        if (data == nullptr) {
            return std::nullopt;
        }
        const auto file = temp.path() / name;
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before readPng opens it, and the resource bytes are released only after
        // they are written.
        std::ofstream(file, std::ios::binary).write(static_cast<const char*>(data), size);
        store.releaseResource(data);
        return zxtest::readPng(file);
    }

    // True when two square frames of a strip differ in any byte.
    static bool framesDiffer(const zxtest::PixelImage& strip, unsigned a, unsigned b)
    {
        // Frames are as high as the strip is wide: at width 87 one frame is 87 × 87 × 4 = 30276
        // bytes. Both indices must lie inside the strip, since memcmp reads without a bounds
        // check.
        const size_t frameBytes = static_cast<size_t>(strip.width) * strip.width * 4;
        return std::memcmp(strip.pixels.data() + a * frameBytes, strip.pixels.data() + b * frameBytes,
                           frameBytes) != 0;
    }

    ResourceStore store;
    zxtest::TempDir temp;
};

struct ImageSize {
    const char* name;
    unsigned width;  // 0: at most maxWidth
    unsigned height; // 0: any even height (two stacked states)
    unsigned maxWidth;
};

TEST_F(EditorImages, EveryImageHasTheSizeItsControlDrawsIt)
{
    // A dial strip stacks 128 square frames, so the 54 pixel dial is 54 × 128 = 6912 rows high.
    const ImageSize sizes[] = {
        {"Background.png", 534, 488, 0},   {"dial87px.png", 87, 87 * 128, 0},
        {"dial54px_small.png", 54, 54 * 128, 0}, {"MixDialFilmstrip.png", 0, 0, 41},
        {"ledOn.png", 0, 0, 30},           {"ledOff.png", 0, 0, 30},
        {"linkBtn.png", 84, 120, 0},       {"HorizontalDip.png", 0, 0, 60},
        {"ArrowLeftBig.png", 0, 0, 12},    {"ArrowRightBig.png", 0, 0, 12},
        {"ArrowDownBig.png", 0, 0, 12},
    };
    for (const ImageSize& expected : sizes) {
        const auto decoded = image(expected.name);
        ASSERT_TRUE(decoded.has_value()) << expected.name;
        if (expected.width != 0) {
            EXPECT_EQ(decoded->width, expected.width) << expected.name;
        } else {
            EXPECT_LE(decoded->width, expected.maxWidth) << expected.name;
        }
        if (expected.height != 0) {
            EXPECT_EQ(decoded->height, expected.height) << expected.name;
        }
    }
    const auto mix = image("MixDialFilmstrip.png");
    ASSERT_TRUE(mix.has_value());
    // The strip's width is only bounded above, so its height is checked against the decoded width:
    // 41 wide would need 5248 rows.
    EXPECT_EQ(mix->height, mix->width * 128);
    for (const char* arrow : {"ArrowLeftBig.png", "ArrowRightBig.png", "ArrowDownBig.png"}) {
        const auto decoded = image(arrow);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->height % 2, 0u) << arrow;
        EXPECT_LE(decoded->height / 2, 18u) << arrow;
    }
    const auto on = image("ledOn.png");
    const auto off = image("ledOff.png");
    ASSERT_TRUE(on.has_value() && off.has_value());
    EXPECT_EQ(on->width, off->width);
    EXPECT_EQ(on->height, off->height);
}

TEST_F(EditorImages, EveryKnobFrameShowsItsOwnPosition)
{
    for (const char* name : {"dial87px.png", "dial54px_small.png", "MixDialFilmstrip.png"}) {
        const auto strip = image(name);
        ASSERT_TRUE(strip.has_value()) << name;
        // Only neighbours are compared, from 0 and 1 up to 126 and 127.
        for (unsigned k = 0; k + 1 < 128; ++k) {
            EXPECT_TRUE(framesDiffer(*strip, k, k + 1)) << name << " frames " << k << " and " << k + 1;
        }
    }
}

TEST_F(EditorImages, TwoStateImagesShowTwoDifferentStates)
{
    for (const char* name : {"linkBtn.png", "HorizontalDip.png", "ArrowLeftBig.png", "ArrowRightBig.png",
                             "ArrowDownBig.png"}) {
        const auto decoded = image(name);
        ASSERT_TRUE(decoded.has_value()) << name;
        // The states are stacked, so half the bytes is one state: 84 × 60 × 4 = 20160 for
        // linkBtn.png.
        const size_t half = decoded->pixels.size() / 2;
        EXPECT_NE(std::memcmp(decoded->pixels.data(), decoded->pixels.data() + half, half), 0) << name;
    }
}

} // namespace
