/*
 * Shows part of a bottom-up pixel buffer in a window and reads pixels back from the server to see
 * where they landed. Each pixel's colour encodes its position, so a flipped or shifted row shows
 * up as a wrong value. The test runs once with shared memory and once without.
 */
#include "tests/velmo_x11/X11TestWindow.h"

#include "velmo/platform/x11/X11ImagePresenter.h"

#include <vector>

namespace {

using namespace x11test;
using Velmo::PixelView;
using Velmo::X11ImagePresenter;

// Small enough for the colours to fit a byte: 63 * 4 = 252 and 47 * 5 = 235.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A bottom-up buffer whose pixel (x, y) counted from the top is (x * 4, y * 5, 99) in B, G, R.
struct BottomUpBuffer {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kWidth * kHeight * 4);
    BottomUpBuffer()
    {
        for (int y = 0; y < kHeight; ++y) {
            // The top row, y = 0, is stored last, at byte 47 * 256 = 12032.
            uint8_t* row = bytes.data() + (kHeight - 1 - y) * kWidth * 4;
            for (int x = 0; x < kWidth; ++x) {
                row[x * 4] = static_cast<uint8_t>(x * 4);
                row[x * 4 + 1] = static_cast<uint8_t>(y * 5);
                row[x * 4 + 2] = 99;
                row[x * 4 + 3] = 255;
            }
        }
    }
    // Starts at the top row and steps back 256 bytes for each row down. The view points into
    // bytes, so the buffer must outlive it.
    PixelView view() const
    {
        return {bytes.data() + (kHeight - 1) * kWidth * 4, -kWidth * 4, kWidth, kHeight};
    }
    // As 0xRRGGBB, like pixelAt(): (10, 5) gives 0x631928.
    static unsigned long expected(int x, int y) { return (99ul << 16) | (static_cast<unsigned long>(y * 5) << 8) | (x * 4); }
};

class ImagePresenter : public X11TestWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(ImagePresenter, ShowsOnlyTheGivenPartTopRowFirst)
{
    Display* d = display();
    X11ImagePresenter presenter(connection(), window(), DefaultVisual(d, DefaultScreen(d)),
                                DefaultDepth(d, DefaultScreen(d)), kWidth, kHeight, GetParam());
    ASSERT_TRUE(presenter.isSupported());
    if (GetParam()) {
        EXPECT_TRUE(presenter.usesSharedMemory()) << "Xvfb offers MIT-SHM to local clients";
    }
    // Setting the background repaints nothing by itself; the clear makes untouched pixels read as
    // 0.
    XSetWindowBackground(d, window(), 0);
    XClearWindow(d, window());
    const BottomUpBuffer buffer;
    // Covers x 10..29 and y 5..14, so (30, 14) and (10, 15) are the first pixels outside.
    presenter.show(buffer.view(), 10, 5, 20, 10);
    XSync(d, False);
    EXPECT_EQ(pixelAt(window(), 10, 5), BottomUpBuffer::expected(10, 5));
    EXPECT_EQ(pixelAt(window(), 29, 14), BottomUpBuffer::expected(29, 14));
    EXPECT_EQ(pixelAt(window(), 30, 14), 0ul);
    EXPECT_EQ(pixelAt(window(), 10, 15), 0ul);
    // Parts outside the buffer are left out, not read.
    presenter.show(buffer.view(), kWidth - 4, kHeight - 4, 100, 100);
    XSync(d, False);
    // Of the 100 by 100 asked for at (60, 44), 4 by 4 remain.
    EXPECT_EQ(pixelAt(window(), kWidth - 1, kHeight - 1), BottomUpBuffer::expected(kWidth - 1, kHeight - 1));
}

INSTANTIATE_TEST_SUITE_P(SharedOrPlain, ImagePresenter, ::testing::Values(false, true));

} // namespace
