#pragma once

#include "velmo/controls/menus/MenuEntryText.h"
#include "velmo/controls/menus/MenuItem.h"
#include "velmo/controls/ParamDisplay.h"
#include "velmo/platform/IOSOptionMenu.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Velmo {

// Menu style bits, read from the display style word.
enum COptionMenuStyle : int32_t {
    kMenuToggleCheck = 0x001,  // choosing through setCurrentIndex toggles the check; checks shown
    kMenuPopupOnTop = 0x200,   // the pop-up opens over the control instead of below it
    kMenuCheckCurrent = 0x400, // setValue checks only the chosen entry; checks shown
};

// The toolkit's menu control. Closed, a parameter display showing its current entry's
// title; clicked, it opens a pop-up of its entries (separators, headings, greyed entries,
// check marks, sub-menus, optional numbers and columns) through the frame's platform
// pop-up, and reports the choice to the (sub-)menu that holds the entry: its value, its
// parameter (plain value = entry position) and its listener. The clicked menu brackets
// the edit. Entries are reference counted; each position in the list holds one reference.
class COptionMenu : public CParamDisplay {
public:
    using EntryList = std::vector<Retained<CMenuItem>>;

    COptionMenu(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0,
                CBitmap* background = nullptr, CBitmap* pressedBackground = nullptr, int32_t style = 0);
    // The display part, listener and tag; a list of its own holding the same entries.
    COptionMenu(const COptionMenu& other);
    ~COptionMenu() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    // ⌊v + 0.02⌋ picks the entry; outside the entries nothing changes.
    void setValue(float value) override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // "-" adds a separator; index −1 appends.
    virtual CMenuItem* addEntry(const char* title, int32_t index = -1, int32_t flags = 0);
    virtual CMenuItem* addSubmenuEntry(COptionMenu* submenu, const char* title);
    // Takes over the caller's reference; −1 (or beyond the end) appends.
    virtual CMenuItem* insertEntry(CMenuItem* entry, int32_t index = -1);
    virtual CMenuItem* addSeparator();
    virtual CMenuItem* getCurrentEntry() const;
    virtual int32_t getCurrentIndex(bool countSeparators = false) const;
    // The first entry for any index of 0 or less; none at or beyond the count.
    virtual CMenuItem* getEntry(int32_t index) const;
    virtual const EntryList& getEntries() const;
    virtual int32_t getEntryCount() const;
    virtual bool setCurrentIndex(int32_t index, bool countSeparators = false);
    virtual bool removeEntry(int32_t index);
    virtual bool removeAllEntries();
    virtual bool setEntryChecked(int32_t index, bool checked);
    virtual bool checkOnlyEntry(int32_t index);
    virtual bool isEntryChecked(int32_t index) const;
    virtual void setEntriesPerColumn(int32_t count);
    virtual int32_t getEntriesPerColumn() const;
    // 0 .. 4; anything else is ignored.
    virtual void setNumberPrefix(int32_t mode);
    // Opens the pop-up and returns. When it closes, a choice reaches the chosen
    // (sub-)menu's value, parameter and listener, then the closed handler hears whether
    // there was one. Answers whether an entry was chosen before it returned (a scripted
    // pop-up answers at once); false while a drawn pop-up is still open, and while one is.
    // A pop-up that cannot open (no frame, no platform menu) closes at once without a choice.
    virtual bool popup();
    void setPopupClosedHandler(std::function<void(bool chosen)> handler) { closedHandler_ = std::move(handler); }
    bool isPoppedUp() const noexcept { return openPopup_ != nullptr; }
    // Closes an open pop-up without a choice (the closed handler hears it). An owner that
    // goes while its menu may be open calls it: the open pop-up holds the menu.
    void closePopup();
    bool removed(CView* parent) override;

    int32_t getNumberPrefix() const noexcept { return numberPrefix_; }
    // The menu that held the last choice, with its value as a whole number; −1 and none
    // when there is none.
    COptionMenu* getLastChoice(int32_t& index) const;
    COptionMenu* getSubmenuAt(int32_t index) const;
    CBitmap* getPressedBackground() const noexcept { return pressedBackground_.get(); }

private:
    EntryList entries_;
    int32_t currentIndex_ = -1;
    Retained<CBitmap> pressedBackground_;
    int32_t entriesPerColumn_ = -1;
    int32_t numberPrefix_ = kNoNumber;
    COptionMenu* lastChoiceMenu_ = nullptr;
    std::function<void(bool)> closedHandler_;
    IOSOptionMenu* openPopup_ = nullptr;

    void deliverChoice(const OptionMenuChoice& choice);
};

} // namespace Velmo
