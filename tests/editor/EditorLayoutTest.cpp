#include "tests/editor/EditorFixture.h"

#include "editor/display/MultiDisplay.h"
#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/presets/PresetFiles.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/drawing/TextFit.h"

#include <cstdint>
#include <string>

namespace {

using namespace editortest;
using namespace Velmo;

// Every open page draws its contents inside its own window: the contents are drawn
// unclipped over a flat colour and no pixel outside the window may change.
class EditorLayout : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        open();
    }

    std::vector<Velmo_AttachedWindow*> pages() const
    {
        std::vector<Velmo_AttachedWindow*> found;
        CMultiDisplay* display = editor->getDisplay();
        for (int i = 0; display && i < display->viewCount(); ++i) {
            if (auto* page = dynamic_cast<Velmo_AttachedWindow*>(display->viewAt(i)))
                found.push_back(page);
        }
        return found;
    }

    // Pixels outside `inside` (frame coordinates) that the page's contents changed.
    int pixelsOutside(Velmo_AttachedWindow* page, const CRect& inside)
    {
        CMemoryBitmap* back = frame()->getBackBuffer();
        CDrawContext context(frame());
        CRect all(0, 0, back->width(), back->height());
        context.setClipRect(all);
        context.setFillColor(kColorBlack);
        context.drawRectangle(all, kDrawFilled);
        const CRect& area = editor->getDisplay()->viewSize();
        context.setOffset(CPoint(area.left, area.top));
        page->drawContents(&context);
        int changed = 0;
        for (int y = 0; y < back->height(); ++y) {
            const uint8_t* row = back->bytes() + static_cast<size_t>(back->height() - 1 - y) * back->stride();
            for (int x = 0; x < back->width(); ++x) {
                if (inside.pointInside(CPoint(x + 0.5, y + 0.5)))
                    continue;
                const uint8_t* p = row + 4 * x;
                if (p[0] > 8 || p[1] > 8 || p[2] > 8)
                    ++changed;
            }
        }
        return changed;
    }
};

TEST_F(EditorLayout, NoPageDrawsOutsideItsWindow)
{
    const std::vector<Velmo_AttachedWindow*> all = pages();
    ASSERT_EQ(all.size(), static_cast<size_t>(CMultiDisplay::kPageCount));
    for (Velmo_AttachedWindow* page : all) {
        SCOPED_TRACE(page->getTitle());
        page->setOpen(true);
        settle(60, 20);
        ASSERT_FALSE(page->isAnimating());
        CRect inside;
        page->getViewSize(inside);
        const CRect& area = editor->getDisplay()->viewSize();
        inside.offset(area.left, area.top);
        // The window's edges lie on pixel centres: its border pixels are its own.
        inside = CRect(inside.left - 0.5, inside.top - 0.5, inside.right + 0.5, inside.bottom + 0.5);
        EXPECT_EQ(pixelsOutside(page, inside), 0);
        page->setOpen(false);
        settle(60, 20);
    }
}

} // namespace

namespace {

using namespace editortest;
using namespace Velmo;

std::vector<std::string> factoryTitles()
{
    std::vector<std::string> titles;
    for (const std::string& file : factoryPresetFiles())
        titles.push_back(presetTitleOf(file));
    return titles;
}

// The back buffer's bytes of the preset bar (the field's row, from the left edge to the
// dry/wet knob) outside the preset name field, top row first.
std::vector<uint8_t> outsideNameField(CFrame* frame)
{
    const CRect field(47, 11, 47 + 154, 11 + 22);
    CMemoryBitmap* back = frame->getBackBuffer();
    std::vector<uint8_t> bytes;
    for (int y = 5; y < 40; ++y) {
        const uint8_t* row = back->bytes() + static_cast<size_t>(back->height() - 1 - y) * back->stride();
        for (int x = 0; x < 255; ++x) {
            if (!field.pointInside(CPoint(x + 0.5, y + 0.5)))
                bytes.insert(bytes.end(), row + 4 * x, row + 4 * x + 4);
        }
    }
    return bytes;
}

TEST_F(EditorLayout, EveryFactoryNameStaysInsideTheNameField)
{
    const std::vector<std::string> titles = factoryTitles();
    ASSERT_GT(titles.size(), 100u);
    effect->setPresetName("");
    settle(2, 20);
    frame()->drawNow();
    const std::vector<uint8_t> empty = outsideNameField(frame());
    std::string longest;
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        effect->setPresetName(title.c_str());
        settle(2, 20);
        frame()->drawNow();
        EXPECT_TRUE(outsideNameField(frame()) == empty);
        if (title.size() > longest.size())
            longest = title;
    }
    // The longest factory name is shown whole: its size steps down rather than cutting it.
    CDrawContext context(frame());
    const FittedLine line = fitLine(longest, 154 - 4, 14, 9.8, [&](const std::string& text, double size) {
        context.setFont(standardFont(), size, 0);
        return static_cast<double>(context.getStringWidth(text.c_str()));
    });
    EXPECT_EQ(line.text, longest);
}

// A name of the full 30 characters in the widest letters ends in "..." inside the field.
TEST(TextFit, StepsDownThenEndsInAnEllipsis)
{
    auto measure = [](const std::string& text, double size) { return static_cast<double>(text.size()) * size * 0.5; };
    EXPECT_EQ(fitLine("short", 100, 14, 10, measure).fontSize, 14);
    const FittedLine smaller = fitLine(std::string(12, 'a'), 70, 14, 10, measure);
    EXPECT_EQ(smaller.text, std::string(12, 'a'));
    EXPECT_LE(smaller.fontSize * 6, 70);
    const FittedLine cut = fitLine(std::string(30, 'W'), 100, 14, 10, measure);
    EXPECT_EQ(cut.fontSize, 10);
    EXPECT_EQ(cut.text, std::string(17, 'W') + "...");
    EXPECT_LE(measure(cut.text, cut.fontSize), 100);
    // Cut only at whole code points.
    EXPECT_EQ(fitLine("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5 * 5, 10, 10, measure).text, "\xC3\xA9...");
}

} // namespace
