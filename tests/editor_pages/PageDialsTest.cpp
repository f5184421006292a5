/*
 * Runs the same dial checks over the editor's pages: layout inside the window, drags logged as one
 * edit, toggles that flip on a click, and no reaction while closed. build() makes the window for a
 * page, and dialFor() finds the dial by its parameter, so the case tables need no dial positions.
 */
#include "tests/editor_pages/PageFixture.h"

namespace {

using namespace pagestest;

class PageDials : public PageTest {
protected:
    // Each call adds another window to the screen, where it stays until the fixture is destroyed.
    Velmo_AttachedWindow* build(Page page)
    {
        switch (page) {
        case kEnvelope: return envelope();
        case kLfo: return lfo();
        case kRingMod: return ringMod();
        case kFreqMod: return freqMod();
        case kDistortion: return distortion();
        case kLimiter: return limiter();
        }
        return nullptr;
    }
};

TEST_F(PageDials, EveryDialLiesInsideItsWindow)
{
    for (Page page : {kEnvelope, kLfo, kRingMod, kFreqMod, kDistortion, kLimiter}) {
        Velmo_AttachedWindow* window = build(page);
        const CRect inside = window->viewSize();
        for (int i = 0; i < window->dialCount(); ++i) {
            Velmo_MiniDial* dial = window->dialAt(i);
            if (!dial->getParameter())
                continue; // a parked alternative
            const CRect& r = dial->viewSize();
            EXPECT_TRUE(r.left >= inside.left && r.top >= inside.top && r.right <= inside.right &&
                        r.bottom <= inside.bottom)
                << window->getTitle() << " dial " << i << " (" << dial->labelText() << ")";
            // The area that takes clicks must be the area that is drawn.
            EXPECT_TRUE(dial->mouseRect() == r) << window->getTitle() << " dial " << i;
        }
    }
}

struct DialCase {
    Page page;
    P::Index parameter;
};

TEST_F(PageDials, ADragEditsTheDialsParameterBetweenBeginAndEnd)
{
    const DialCase cases[] = {
        {kEnvelope, P::kLpAttack},        {kLfo, P::kLpStrengthLfo},  {kRingMod, P::kRingModStrength},
        {kFreqMod, P::kFreqModStrength}, {kDistortion, P::kDistLevel}, {kLimiter, P::kLimiterOutGain},
    };
    for (const DialCase& c : cases) {
        Velmo_AttachedWindow* window = build(c.page);
        open(window);
        Orvek::ParameterProperty* edited = parameter(c.parameter);
        edited->setNormalizedValue(0.2f);
        // The log is shared by all cases, so earlier entries would spoil the exact comparison
        // below.
        editor.log.clear();
        // dialFor() gives null for a parameter without a dial and centreOf() dereferences it, so a
        // case must name a parameter its page shows.
        drag(centreOf(dialFor(window, edited)), -40.0);
        EXPECT_GT(edited->getNormalized(), 0.25f) << window->getTitle();
        const std::string id = edited->identifier();
        EXPECT_EQ(editor.log, (std::vector<std::string>{"begin " + id, "end " + id})) << window->getTitle();
        // The window remains in the screen, and closing it keeps it from taking the next case's
        // clicks.
        window->setOpen(false);
    }
}

TEST_F(PageDials, AToggleFlipsItsSwitchAndCapturesNothing)
{
    const DialCase cases[] = {{kLfo, P::kLfoSync}, {kDistortion, P::kDistPrePost}, {kLimiter, P::kLimiterBypass}};
    for (const DialCase& c : cases) {
        Velmo_AttachedWindow* window = build(c.page);
        open(window);
        Orvek::ParameterProperty* toggled = parameter(c.parameter);
        const float before = toggled->value();
        const CPoint at = centreOf(dialFor(window, toggled));
        // Calling mouseDown() directly gives access to its result, which here says that no moves
        // should follow.
        EXPECT_EQ(window->mouseDown(at, kLButton), kMouseHandledNoFollow) << window->getTitle();
        EXPECT_EQ(window->capturedDial(), nullptr) << window->getTitle();
        // Works from either side: 0 becomes 1 and 1 becomes 0.
        EXPECT_EQ(toggled->value(), 1.0f - before) << window->getTitle();
        window->setOpen(false);
    }
}

TEST_F(PageDials, AClosedWindowGivesItsDialsNoClick)
{
    // The window is added but not opened, which is all that differs from a working drag.
    CDistWindow* window = distortion();
    parameter(P::kDistLevel)->setNormalizedValue(0.2f);
    drag(centreOf(window->slotDial(0)), -40.0);
    EXPECT_FLOAT_EQ(parameter(P::kDistLevel)->getNormalized(), 0.2f);
    EXPECT_TRUE(editor.log.empty());
}

} // namespace
