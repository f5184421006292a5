/*
 * Covers the two modulator pages, whose main dials switch between the real parameter and a display
 * copy when a link is turned on. While linked, the main dial is read-only and the root dial takes
 * the edits. Fed values are stored by one call and reach the display copy in applyDisplayValues(),
 * so the tests make both calls, in that order, to see a change.
 */
#include "tests/editor_pages/PageFixture.h"

#include <thread>

namespace {

using namespace pagestest;

// Counts notifications of one parameter and the threads they came on.
class CountingListener : public Orvek::ParameterChangeListener {
public:
    void parameterChanged(Orvek::ParameterProperty*) override
    {
        // Plain fields are enough, because the tests join their helper thread before reading them.
        ++count;
        lastThread = std::this_thread::get_id();
    }
    int count = 0;
    std::thread::id lastThread;
};

class RingModPage : public PageTest {
protected:
    void SetUp() override { window = ringMod(); }
    Orvek::ParameterProperty* frequency() const { return parameter(P::kRingModFreq); }
    Orvek::ParameterProperty* link() const { return parameter(P::kRingModLinkFreqPercent); }
    CRingModWin* window = nullptr;
};

TEST_F(RingModPage, UnlinkedTheFrequencyDialEditsTheFrequency)
{
    EXPECT_FALSE(window->isLinked());
    EXPECT_EQ(window->frequencyDial()->getParameter(), frequency());
    EXPECT_TRUE(window->frequencyDial()->isActive());
    // Both dials are bound to the same parameter here, and the active flag alone decides which one
    // can be dragged.
    EXPECT_EQ(window->rootDial()->getParameter(), frequency());
    EXPECT_FALSE(window->rootDial()->isActive());
}

TEST_F(RingModPage, LinkedTheFrequencyDialShowsTheFedValueReadOnly)
{
    // Set on the test's own thread, the link is followed at once, without applyDisplayValues().
    link()->setValue(0.5f);
    ASSERT_TRUE(window->isLinked());
    EXPECT_EQ(window->frequencyDial()->getParameter(), &window->displayParameter());
    EXPECT_FALSE(window->frequencyDial()->isActive());
    EXPECT_TRUE(window->rootDial()->isActive());

    open(window);
    frequency()->setNormalizedValue(0.2f);
    drag(centreOf(window->frequencyDial()), -40.0);
    // The main dial is inactive, so the drag changes nothing, while the same drag on the root dial
    // below edits the real frequency.
    EXPECT_FLOAT_EQ(frequency()->getNormalized(), 0.2f);
    drag(centreOf(window->rootDial()), -40.0);
    EXPECT_GT(frequency()->getNormalized(), 0.3f);
}

TEST_F(RingModPage, FedFrequenciesReachTheDisplayOnTheTimersThread)
{
    link()->setValue(0.5f);
    CountingListener listener;
    window->displayParameter().addListener(&listener, false);
    std::thread audio([this] { window->setRootFrequency(50000.0f); });
    audio.join();
    // The feeding thread only leaves the value behind. Listeners hear of it when
    // applyDisplayValues() runs, on the thread that calls it.
    EXPECT_EQ(listener.count, 0);
    window->applyDisplayValues();
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(listener.lastThread, std::this_thread::get_id());
    // The fed 50000 lies above the range and is shown as the parameter's maximum.
    EXPECT_EQ(window->displayParameter().value(), frequency()->maximum());
    window->applyDisplayValues();
    EXPECT_EQ(listener.count, 1); // nothing new, nothing told
    // The listener is a local and the window outlives it, so it must be taken off before the test
    // returns.
    window->displayParameter().removeListener(&listener);
}

TEST_F(RingModPage, ALinkChangedOnAnotherThreadIsFollowedByTheTimer)
{
    std::thread host([this] { link()->setValue(0.5f); });
    host.join();
    // A link changed from another thread must leave the dials alone until applyDisplayValues() is
    // called here.
    EXPECT_EQ(window->frequencyDial()->getParameter(), frequency());
    window->applyDisplayValues();
    EXPECT_EQ(window->frequencyDial()->getParameter(), &window->displayParameter());
}

TEST_F(RingModPage, ACopyShowsItsOwnDisplayParameter)
{
    link()->setValue(0.5f);
    auto* copy = static_cast<CRingModWin*>(window->clone());
    EXPECT_EQ(copy->frequencyDial()->getParameter(), &copy->displayParameter());
    EXPECT_NE(copy->frequencyDial(), window->frequencyDial());
    copy->release();
    // The copy is gone by now, and the first window's dial must still point to its own display
    // parameter.
    EXPECT_EQ(window->frequencyDial()->getParameter(), &window->displayParameter());
}

class FreqModPage : public PageTest {
protected:
    void SetUp() override { window = freqMod(); }
    CFreqModWindow* window = nullptr;
};

TEST_F(FreqModPage, ALinkSwapsTheDialToTheShadowAndBack)
{
    CLinkedDialPair& frequency = window->frequency();
    parameter(P::kFreqModLinkFreqPercent)->setValue(0.3f);
    EXPECT_EQ(frequency.mainDial()->getParameter(), &frequency.shadow());
    EXPECT_FALSE(frequency.mainDial()->isActive());
    EXPECT_TRUE(frequency.rootDial()->isActive());
    // Both values are passed together, but each pair takes its own only while linked: the
    // frequency becomes 880 and the mix stays as it was.
    window->setLinkedValues(880.0f, 0.25f);
    window->applyDisplayValues();
    EXPECT_EQ(frequency.shadow().value(), 880.0f);
    EXPECT_NE(window->mix().shadow().value(), 0.25f); // the mix is not linked

    parameter(P::kFreqModLinkFreqPercent)->setValue(0.0f);
    EXPECT_EQ(frequency.mainDial()->getParameter(), parameter(P::kFreqModFreq));
    EXPECT_TRUE(frequency.mainDial()->isActive());
    EXPECT_FALSE(frequency.rootDial()->isActive());
    window->setLinkedValues(440.0f, 0.25f);
    window->applyDisplayValues();
    // Unlinked again, the pair ignores the 440 and its shadow keeps the last linked value.
    EXPECT_EQ(frequency.shadow().value(), 880.0f);
}

TEST_F(FreqModPage, TheRootDialsAlwaysEditFrequencyAndMix)
{
    CFreqModWindow::CInfo record;
    // The record names just a frequency, a mix and their links. The root dials must still bind to
    // that frequency and mix.
    record.parameters = {.frequency = parameter(P::kFreqModFreq),
                         .mix = parameter(P::kFreqModStrength),
                         .frequencyLink = parameter(P::kFreqModLinkFreqPercent),
                         .mixLink = parameter(P::kFreqModLinkMixPercent)};
    CFreqModWindow* odd = addPage<CFreqModWindow>(kFreqMod, record);
    EXPECT_EQ(odd->frequency().rootDial()->getParameter(), parameter(P::kFreqModFreq));
    EXPECT_STREQ(odd->frequency().rootDial()->labelText(), "FreqRoot");
    EXPECT_EQ(odd->mix().rootDial()->getParameter(), parameter(P::kFreqModStrength));
    EXPECT_STREQ(odd->mix().rootDial()->labelText(), "Mix Root");
}

TEST_F(FreqModPage, ShadowsTakeTheShapeOfTheirParameter)
{
    Orvek::ParameterProperty& shadow = window->frequency().shadow();
    Orvek::ParameterProperty* source = parameter(P::kFreqModFreq);
    EXPECT_STREQ(shadow.shortName(), source->shortName());
    EXPECT_EQ(shadow.unitKind(), source->unitKind());
    EXPECT_EQ(shadow.minimum(), source->minimum());
    EXPECT_EQ(shadow.maximum(), source->maximum());
    EXPECT_EQ(shadow.defaultValue(), source->defaultValue());
    EXPECT_EQ(shadow.curve(), source->curve());
    // A shadow only displays, so it is kept out of automation even though it shares the range,
    // unit and curve of its source.
    EXPECT_FALSE(shadow.isAutomatable());
}

} // namespace
