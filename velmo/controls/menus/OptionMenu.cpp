/*
 * Keeps a list of shared entries and a current position, draws the current title and opens the
 * platform pop-up on a click. The answer may come during popup() or after it has returned, so both
 * cases go through deliverChoice, which updates the menu holding the entry and then calls the
 * closed handler. openPopup_ is set while an answer is due and blocks a second pop-up. References
 * taken in popup() keep the menu and the platform object alive until then.
 */
#include "velmo/controls/menus/OptionMenu.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/platform/IOSOptionMenu.h"
#include "velmo/views/Frame.h"

#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Velmo {
namespace {

constexpr int32_t kOpeningButtons = 0x8A; // left, right and 0x80

} // namespace

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* pressedBackground, int32_t style)
    : CParamDisplay(size, background, style), pressedBackground_(Retained<CBitmap>::share(pressedBackground))
{
    listener_ = listener;
    tag_ = tag;
}

// The copy takes a reference of its own at each position but shares the entry objects, so a check
// set through one menu shows in the other. It starts with no current entry, open pop-up or closed
// handler.
COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other), entries_(other.entries_), pressedBackground_(other.pressedBackground_),
      entriesPerColumn_(other.entriesPerColumn_)
{
}

COptionMenu::~COptionMenu()
{
    removeAllEntries();
    if (parameter_)
        parameter_->removeListener(this);
}

// Only a title of exactly "-" makes a separator; it is appended, and index and flags play no part
// then.
CMenuItem* COptionMenu::addEntry(const char* title, int32_t index, int32_t flags)
{
    if (title && std::strcmp(title, "-") == 0)
        return addSeparator();
    return insertEntry(new CMenuItem(title, flags), index);
}

CMenuItem* COptionMenu::addSubmenuEntry(COptionMenu* submenu, const char* title)
{
    auto* entry = new CMenuItem(title, 0);
    entry->setSubmenu(submenu);
    return insertEntry(entry, -1);
}

CMenuItem* COptionMenu::insertEntry(CMenuItem* entry, int32_t index)
{
    if (!entry)
        return nullptr;
    // Every position holds a reference of its own, so a second insertion adds one.
    const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                    [entry](const Retained<CMenuItem>& held) { return held.get() == entry; });
    Retained<CMenuItem> held = listed ? Retained<CMenuItem>::share(entry) : Retained<CMenuItem>::adopt(entry);
    if (index < 0 || index >= static_cast<int32_t>(entries_.size()))
        entries_.push_back(std::move(held));
    else
        entries_.insert(entries_.begin() + index, std::move(held));
    return entry;
}

CMenuItem* COptionMenu::addSeparator()
{
    return insertEntry(new CMenuItem("", kEntrySeparator), -1);
}

CMenuItem* COptionMenu::getCurrentEntry() const
{
    return getEntry(currentIndex_);
}

// When separators are not counted, the position drops by the number of them up to it: for A,
// separator, B a stored 2 is answered as 1. With no current entry the loop does not run and −1
// comes back.
int32_t COptionMenu::getCurrentIndex(bool countSeparators) const
{
    if (countSeparators)
        return currentIndex_;
    int32_t separators = 0;
    for (int32_t i = 0; i <= currentIndex_ && i < getEntryCount(); ++i)
        if (entries_[static_cast<std::size_t>(i)]->isSeparator())
            ++separators;
    return currentIndex_ - separators;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (entries_.empty() || index >= getEntryCount())
        return nullptr;
    return entries_[static_cast<std::size_t>(std::max(index, 0))].get();
}

const COptionMenu::EntryList& COptionMenu::getEntries() const
{
    return entries_;
}

int32_t COptionMenu::getEntryCount() const
{
    return static_cast<int32_t>(entries_.size());
}

bool COptionMenu::setCurrentIndex(int32_t index, bool countSeparators)
{
    CMenuItem* entry = nullptr;
    if (countSeparators) {
        entry = getEntry(index);
        if (!entry || entry->isSeparator())
            return false;
        currentIndex_ = index;
    } else {
        // Each separator met on the way pushes the target one further, the reverse of
        // getCurrentIndex: for A, separator, B an index of 1 becomes 2.
        for (int32_t position = 0; position < getEntryCount() && position <= index; ++position)
            if (entries_[static_cast<std::size_t>(position)]->isSeparator())
                ++index;
        currentIndex_ = index;
        entry = getEntry(currentIndex_);
    }
    if (entry && (style_ & kMenuToggleCheck))
        entry->setChecked(!entry->isChecked());
    setDirty(true);
    return true;
}

// An index of 0 or less means the first entry. An entry listed at several positions leaves all of
// them, since the match is by pointer.
bool COptionMenu::removeEntry(int32_t index)
{
    CMenuItem* entry = getEntry(index);
    if (!entry)
        return false;
    // The entry goes once the list no longer names it.
    const Retained<CMenuItem> hold = Retained<CMenuItem>::share(entry);
    std::erase_if(entries_, [entry](const Retained<CMenuItem>& held) { return held.get() == entry; });
    return true;
}

bool COptionMenu::removeAllEntries()
{
    // Entries go once the list is empty.
    EntryList entries;
    entries.swap(entries_);
    return true;
}

bool COptionMenu::setEntryChecked(int32_t index, bool checked)
{
    CMenuItem* entry = getEntry(index);
    if (!entry)
        return false;
    entry->setChecked(checked);
    return true;
}

bool COptionMenu::checkOnlyEntry(int32_t index)
{
    // An index outside the list leaves no entry checked.
    for (int32_t i = 0; i < getEntryCount(); ++i)
        entries_[static_cast<std::size_t>(i)]->setChecked(i == index);
    return true;
}

bool COptionMenu::isEntryChecked(int32_t index) const
{
    CMenuItem* entry = getEntry(index);
    return entry && entry->isChecked();
}

void COptionMenu::setEntriesPerColumn(int32_t count)
{
    entriesPerColumn_ = count;
}

int32_t COptionMenu::getEntriesPerColumn() const
{
    return entriesPerColumn_;
}

void COptionMenu::setNumberPrefix(int32_t mode)
{
    // The unsigned compare turns down negative modes as well: −1 becomes 4294967295.
    if (static_cast<uint32_t>(mode) <= static_cast<uint32_t>(kThreeDigits))
        numberPrefix_ = mode;
}

COptionMenu* COptionMenu::getLastChoice(int32_t& index) const
{
    index = lastChoiceMenu_ ? static_cast<int32_t>(lastChoiceMenu_->getValue()) : -1;
    return lastChoiceMenu_;
}

COptionMenu* COptionMenu::getSubmenuAt(int32_t index) const
{
    CMenuItem* entry = getEntry(index);
    return entry ? entry->getSubmenu() : nullptr;
}

void COptionMenu::setValue(float value)
{
    // The margin catches values just short of a whole number: 1.99 gives 2, 1.97 gives 1. value_
    // later keeps the value as given, not the position.
    const auto i = static_cast<int32_t>(std::floor(value + 0.02f));
    if (i < 0 || i >= getEntryCount())
        return;
    currentIndex_ = i;
    if (style_ & kMenuCheckCurrent)
        checkOnlyEntry(i);
    value_ = value;
    setDirty(true);
}

void COptionMenu::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (parameter && parameter == parameter_)
        setValue(parameter->value());
    setDirty(true);
    if (CFrame* frame = getFrame())
        frame->setDirty(true);
}

void COptionMenu::draw(CDrawContext* context)
{
    CMenuItem* entry = getCurrentEntry();
    CFrame* frame = getFrame();
    CBitmap* bitmap = frame && frame->getFocusView() == this ? pressedBackground_.get() : nullptr;
    drawTextBox(context, entry ? entry->getTitle() : nullptr, bitmap);
}

int32_t COptionMenu::mouseDown(const CPoint& /*where*/, int32_t buttons)
{
    if ((buttons & kOpeningButtons) == 0)
        return kMouseNotHandled;
    if (pressedBackground_)
        setDirty(true);
    popup();
    return kMouseHandledNoFollow;
}

bool COptionMenu::popup()
{
    if (openPopup_)
        return false;
    lastChoiceMenu_ = nullptr;
    CFrame* frame = getFrame();
    IOSOptionMenu* platform = frame ? frame->createPlatformOptionMenu() : nullptr;
    if (!platform) {
        // Never opened, so it closes at once: an owner waiting for the close hears it.
        if (std::function<void(bool)> closed = closedHandler_)
            closed(false);
        return false;
    }
    // One reference for the open pop-up (a listener may drop the menu while it reports),
    // one for this call, whose answer may come before it returns.
    retain();
    retain();
    platform->retain();
    // Set before the call, since an answer given inside it clears the pointer through
    // deliverChoice.
    openPopup_ = platform;
    // The answer has to come exactly once: it gives back one reference to the platform object and
    // one to the menu. Without it both stay alive and the menu refuses to open again.
    platform->popup(this, [this, platform](const OptionMenuChoice& choice) {
        deliverChoice(choice);
        platform->release();
        release();
    });
    // Read before release(), which may destroy this menu. A pop-up still open leaves openPopup_
    // set, so the result is false.
    const bool chosen = !openPopup_ && lastChoiceMenu_ != nullptr;
    platform->release();
    release();
    return chosen;
}

void COptionMenu::closePopup()
{
    // openPopup_ stays set here; deliverChoice clears it when the answer comes.
    if (IOSOptionMenu* open = openPopup_)
        open->dismiss();
}

bool COptionMenu::removed(CView* parent)
{
    closePopup();
    return CParamDisplay::removed(parent);
}

// Runs on the clicked menu, while choice.menu may be a sub-menu: picking the third entry there
// sets the sub-menu's value and parameter to 2 and leaves the clicked menu's own position alone.
// Both are set before the listener is called, so it reads the new value.
void COptionMenu::deliverChoice(const OptionMenuChoice& choice)
{
    // Cleared first, so that a listener or the closed handler can open the menu again.
    openPopup_ = nullptr;
    COptionMenu* chosen = choice.menu;
    if (chosen) {
        beginEdit();
        lastChoiceMenu_ = chosen;
        chosen->setValue(static_cast<float>(choice.index));
        setDirty(true);
        if (Orvek::ParameterProperty* parameter = chosen->getParameter())
            parameter->setValue(static_cast<float>(choice.index));
        if (CControlListener* listener = chosen->getListener())
            listener->valueChanged(chosen);
        endEdit();
    }
    // The handler runs from a copy, so it may replace closedHandler_ without destroying the
    // function being run.
    if (std::function<void(bool)> closed = closedHandler_)
        closed(chosen != nullptr);
}

bool COptionMenu::isKindOf(const char* name) const
{
    return classNameIs(name, "COptionMenu") || CParamDisplay::isKindOf(name);
}

CView* COptionMenu::clone() const
{
    return new COptionMenu(*this);
}

const char* COptionMenu::className() const
{
    return "COptionMenu";
}

} // namespace Velmo
