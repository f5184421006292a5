/*
 * Draws a demo panel through its frame into the back buffer and compares the pixels with a stored
 * golden image.
 */
#include "DemoScene.h"

#include "tests/support/Golden.h"

#include <gtest/gtest.h>

namespace {

TEST(VelmoGolden, PanelSceneThroughAFrame)
{
    demoscene::Scene scene;
    scene.frame->drawNow();
    Velmo::CMemoryBitmap* back = scene.frame->getBackBuffer();
    ASSERT_NE(back->getPixels(), nullptr);
    ASSERT_EQ(back->width(), 534);
    ASSERT_EQ(back->height(), 488);
    // The back buffer is stored bottom row first.
    const uint8_t* top = back->bytes() + static_cast<size_t>(back->height() - 1) * back->stride();
    // The top row lies last in memory, so the negative stride steps backwards.
    EXPECT_TRUE(zxtest::matchesGolden("velmo/panel-scene", top, 534, 488, -back->stride()));
}

} // namespace
