/*
 * Tests a control that sits in an open editor: resetting, edit notifications, visibility, redraw
 * decisions, range and value text. The fixture binds the control to a parameter with default 0.25
 * and value 0.8. The recording editor and the recording listener write to one shared log, so the
 * order of calls across both objects can be compared as a single list. Tests that need a control
 * without a frame build a loose one on the stack.
 */
#include "ViewFixtures.h"

#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"
#include "velmo/views/VelmorraEditor.h"

namespace velmotest {
namespace {

// Logs the host side of every edit and whether the control had the focus by then.
class RecordingEditor : public CVelmorraEditor {
public:
    explicit RecordingEditor(EventLog& log) : CVelmorraEditor(nullptr), log_(log) {}
    void beginEdit(Orvek::ParameterProperty*) override { log_.push_back(focusNote("host begin")); }
    void endEdit(Orvek::ParameterProperty*) override { log_.push_back("host end"); }
    void performEdit(Orvek::ParameterProperty*) override { log_.push_back("host edit"); }
    CView* focusDuringEdit = nullptr;

private:
    // Passes the text through unchanged; its real work is to sample the frame's focus view at the
    // moment the host hears of the edit.
    std::string focusNote(const char* what)
    {
        focusDuringEdit = getFrame() ? getFrame()->getFocusView() : nullptr;
        return what;
    }
    EventLog& log_;
};

class RecordingListener : public CControlListener {
public:
    explicit RecordingListener(EventLog& log) : log_(log) {}
    void valueChanged(CControl*) override { log_.push_back("listener value"); }
    void controlBeginEdit(CControl*) override { log_.push_back("listener begin"); }
    void controlEndEdit(CControl*) override { log_.push_back("listener end"); }

private:
    EventLog& log_;
};

class Controls : public testing::Test {
protected:
    Controls()
    {
        // The frame exists only while the editor is open, so the control can be added only after
        // open(). The log is cleared last to keep set-up out of the expected lists.
        editor.setBaseSize(534, 488);
        editor.open(nullptr);
        setUpParameter(parameter, "CUTOFF", 0.25f, 0.8f);
        control = new PlainControl(CRect(10, 10, 60, 60), &listener, 7);
        control->setParameter(&parameter);
        editor.getFrame()->addView(control);
        log.clear();
    }
    // Members are destroyed after this body, so the frame goes while the listener, the parameter
    // and the log are still alive.
    ~Controls() override { editor.close(); }

    // Declared before the two recorders because they hold references to it: it is built first and
    // destroyed last.
    EventLog log;
    RecordingEditor editor{log};
    RecordingListener listener{log};
    Orvek::ParameterProperty parameter;
    PlainControl* control;
};

TEST_F(Controls, ResetClicksBracketTheEditInOrder)
{
    for (int32_t buttons : std::initializer_list<int32_t>{kMButton, kControl | kLButton}) {
        SCOPED_TRACE(buttons);
        // The previous pass left the parameter at its default of 0.25, so each pass starts from
        // 0.8 again.
        parameter.setNormalizedValue(0.8f);
        log.clear();
        EXPECT_TRUE(control->resetToDefaultOnClick(buttons));
        // The listener's begin and end enclose the host's, and the host gets the edit before the
        // listener hears of the new value.
        EXPECT_EQ(log, (EventLog{"listener begin", "host begin", "host edit", "listener value", "host end",
                                 "listener end"}));
        EXPECT_EQ(editor.focusDuringEdit, control);
        EXPECT_FLOAT_EQ(control->getValue(), 0.25f);
        EXPECT_FLOAT_EQ(parameter.getNormalized(), 0.25f);
    }
}

TEST_F(Controls, OnlyTheTwoExactResetWordsReset)
{
    // The whole button word has to match: kMButton | kShift contains the middle button and is
    // still refused.
    for (int32_t buttons : std::initializer_list<int32_t>{kRButton, kMButton | kShift, kLButton, kControl | kLButton | kShift, 0}) {
        SCOPED_TRACE(buttons);
        EXPECT_FALSE(control->resetToDefaultOnClick(buttons));
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(parameter.getNormalized(), 0.8f);
}

TEST_F(Controls, WithoutParameterTheOwnDefaultIsUsed)
{
    PlainControl loose(CRect(0, 0, 10, 10));
    loose.setDefaultValue(0.6f);
    EXPECT_TRUE(loose.resetToDefaultOnClick(kMButton));
    EXPECT_FLOAT_EQ(loose.getValue(), 0.6f);
}

TEST_F(Controls, VisibilityFollowsItsParameter)
{
    Orvek::ParameterProperty page;
    setUpParameter(page, "PAGE", 0.0f, 0.7f);
    control->setVisibilityParameter(&page);
    EXPECT_TRUE(control->isVisible());
    page.setNormalizedValue(0.3f);
    EXPECT_FALSE(control->isVisible());
    // The point lies inside the control's rectangle of 10 to 60, so the click is refused because
    // the control is hidden.
    EXPECT_EQ(editor.getFrame()->mouseDown(CPoint(20, 20), kLButton), kMouseNotHandled);
    page.setNormalizedValue(0.5f);
    EXPECT_TRUE(control->isVisible());
    control->setVisibilityParameter(nullptr);
    // 0.0 would have hidden the control, so staying visible shows that the parameter no longer
    // drives it.
    page.setNormalizedValue(0.0f);
    EXPECT_TRUE(control->isVisible());
}

TEST_F(Controls, TheDrawnValueDecidesAboutRedraws)
{
    control->setValue(0.3f);
    control->setDrawnValue(0.3f);
    control->setDirty(false);
    EXPECT_FALSE(control->needsRedraw());
    control->setDirty(true);
    EXPECT_TRUE(control->needsRedraw());
    control->setDirty(false);
    EXPECT_FALSE(control->needsRedraw());
    // After this step the drawn value reads 0.0 and not the 0.3 stored above. It still differs
    // from -1.0, so a redraw is due.
    control->setValue(-1.0f);
    control->setDirty(true);
    EXPECT_TRUE(control->needsRedraw());
    EXPECT_FLOAT_EQ(control->getDrawnValue(), 0.0f);
}

// setValue stores what it is given; bounceValue does the clamping. 1.5 stays 1.5 until the bounce
// makes it 1.0, and with a minimum of -0.2 a value of -1.0 becomes -0.2.
TEST_F(Controls, BounceBringsTheValueIntoRange)
{
    control->setValue(1.5f);
    EXPECT_FLOAT_EQ(control->getValue(), 1.5f);
    control->bounceValue();
    EXPECT_FLOAT_EQ(control->getValue(), 1.0f);
    control->setMin(-0.2f);
    control->setValue(-1.0f);
    control->bounceValue();
    EXPECT_FLOAT_EQ(control->getValue(), -0.2f);
}

TEST_F(Controls, HoverPublishesNameAndValueOnlyWithoutButtonsAndWhenEnabled)
{
    control->mouseEntered(CPoint(20, 20), 0);
    // rfind with start position 0 can match only at the beginning, which makes this a prefix
    // check.
    EXPECT_EQ(std::string(control->getValueText()).rfind("CUTOFF: ", 0), 0u) << control->getValueText();
    control->mouseExited(CPoint(20, 20), 0);
    PlainControl other(CRect(0, 0, 10, 10));
    other.setParameter(&parameter);
    // Two separate reasons leave the text empty: here a held button, below a disabled control
    // entered without buttons.
    other.mouseEntered(CPoint(5, 5), kLButton);
    EXPECT_STREQ(other.getValueText(), "");
    other.setEnabled(false);
    other.mouseEntered(CPoint(5, 5), 0);
    EXPECT_STREQ(other.getValueText(), "");
}

TEST_F(Controls, ATextParameterPublishesItsText)
{
    char name[32] = "Init Preset";
    Orvek::ParameterProperty text;
    setUpParameter(text, "PRESETNAME", 0.0f, 0.0f, 11);
    text.setTextBuffer(name, sizeof name);
    control->setParameter(&text);
    control->publishValueText();
    EXPECT_STREQ(control->getValueText(), "Init Preset");
}

TEST_F(Controls, ARecordGivesRectangleTagAndSwitchParametersButRegistersNothing)
{
    Orvek::ParameterProperty page;
    setUpParameter(page, "PAGE", 0.0f, 0.0f);
    Velmo_ObjectConstructorInfoBase record(110, CRect(1, 2, 3, 4));
    record.tag = 9;
    record.visibilityParameter = &page;
    PlainControl built(record);
    EXPECT_EQ(built.viewSize(), CRect(1, 2, 3, 4));
    EXPECT_EQ(built.getTag(), 9);
    EXPECT_FLOAT_EQ(built.getDrawnValue(), 1.0f);
    EXPECT_EQ(built.getVisibilityParameter(), &page);
    EXPECT_TRUE(built.getVisibleFlag()); // not told of the hidden page: not registered
}

} // namespace
} // namespace velmotest
