#include "canvas/font/LcdScanlineStorage.h"

#include <algorithm>
#include <cstdlib>

namespace {

// 0.4, 0.2 and 0.1 normalised by their five-tap sum (1.0) in double arithmetic: each lands
// one unit in the last place below its decimal, so exact multiples round down (5 gives 1).
constexpr double kPrimaryWeight = 0.39999999999999997;
constexpr double kSecondaryWeight = 0.19999999999999998;
constexpr double kTertiaryWeight = 0.09999999999999999;

// The filter reaches this many subpixels to either side.
constexpr int kReach = 2;

void fillWeights(LcdScanlineStorage::Weights& table, double weight) noexcept
{
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<uint8_t>(c * weight);
}

// Zeroed room for `size` bytes; grows to exactly the size asked for, never shrinks.
void clearRow(std::vector<uint8_t>& row, std::size_t size)
{
    if (row.size() < size)
        std::vector<uint8_t>(size).swap(row);
    std::fill_n(row.begin(), size, uint8_t{0});
}

int lastCell(int x, int length) noexcept
{
    return length < 0 ? x - length - 1 : x + length - 1;
}

} // namespace

LcdScanlineStorage::LcdScanlineStorage()
{
    fillWeights(primary_, kPrimaryWeight);
    fillWeights(secondary_, kSecondaryWeight);
    fillWeights(tertiary_, kTertiaryWeight);
}

void LcdScanlineStorage::render(const agg::scanline_u8& scanline)
{
    if (lcd_)
        renderFiltered(scanline);
    else
        storage_.render(scanline);
}

void LcdScanlineStorage::renderFiltered(const agg::scanline_u8& scanline)
{
    if (scanline.num_spans() == 0)
        return;
    auto span = scanline.begin();
    const int start = span->x - kReach;
    int end = start;
    for (unsigned i = 0; i < scanline.num_spans(); ++i, ++span)
        end = lastCell(span->x, span->len);
    const int n = end + kReach - start;
    const auto rowSize = static_cast<std::size_t>(n) + 1;
    clearRow(source_, rowSize);
    clearRow(filtered_, rowSize);

    span = scanline.begin();
    for (unsigned i = 0; i < scanline.num_spans(); ++i, ++span) {
        uint8_t* cells = source_.data() + (span->x - start);
        if (span->len < 0)
            std::fill_n(cells, -span->len, span->covers[0]);
        else
            std::copy_n(span->covers, span->len, cells);
    }

    uint8_t* f = filtered_.data();
    for (int i = kReach; i <= n - kReach; ++i) {
        const uint8_t c = source_[i];
        f[i - 2] += tertiary_[c];
        f[i - 1] += secondary_[c];
        f[i] += primary_[c];
        f[i + 1] += secondary_[c];
        f[i + 2] += tertiary_[c];
    }

    work_.reset(start, start + n);
    for (int i = 0; i <= n; ++i) {
        if (f[i] != 0)
            work_.add_cell(start + i, f[i]);
    }
    work_.finalize(scanline.y());
    if (work_.num_spans() > 0)
        storage_.render(work_);
}
