/*
 * Lets the user step through, choose, save, rename and delete presets with arrow buttons and a
 * pop-up menu. The menu is rebuilt from the refreshed list when it opens, and tables filled at
 * that time turn the chosen row back into a list index once it closes. The browser also listens to
 * the preset name: notifying_ marks a name it announces after a load or rename, while a name from
 * elsewhere gives up the selection. Stepping, opening the menu, saving and renaming start with
 * catchUp, so that a pending name or a finished rename is settled before the selection is used.
 */
#include "editor/presets/PresetBrowser.h"

#include "editor/pages/PageWindowHelpers.h"
#include "editor/presets/PresetFiles.h"
#include "editor/presets/PresetInterface.h"

#include "core/StringFormat.h"
#include "effect/CZentra.h"
#include "velmo/controls/dialogs/FileSelector.h"
#include "velmo/controls/menus/MenuItem.h"
#include "velmo/controls/menus/OptionMenu.h"
#include "velmo/controls/menus/Velmo_ContextMenu.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"

#include <algorithm>
#include <cmath>

using namespace Velmo;

namespace {

// "SCTX" with S in the highest byte.
constexpr int32_t kCategoryIndex = 0x53435458;
const ParameterDescriptor kCategoryDescriptor{"SCTX", "", "", 0.0f, 255.0f, 0.0f, 0.0f, false, 0.0f, 0,
                                              kCategoryIndex};

// Numbered in menu order without the separators: Delete Preset is the fourth row added, but
// command 2. onMenuChoice compares these values with the result of getCurrentIndex(false).
enum Command : int32_t {
    kSavePreset = 0,
    kSavePresetAs = 1,
    kDeletePreset = 2,
    kRenamePreset = 3,
    kOpenFolder = 4,
    kRestoreFactory = 5,
};

std::string entryText(int32_t number, const std::string& title)
{
    std::string text;
    Core::formatString(text, "%i - %s", number, title.c_str());
    return text;
}

void drawButton(CDrawContext* context, CBitmap* bitmap, const CRect& rect, bool pressed)
{
    // Each bitmap holds two pictures, released above pressed, so a pressed button reads its
    // picture one button height further down. Without a bitmap nothing is drawn.
    if (bitmap)
        bitmap->draw(context, rect, CPoint(0, pressed ? rect.height() : 0));
}

void tellOutsideFolder(CFrame* frame, const std::string& path)
{
    std::string text;
    Core::formatString(text, "Presets can only be saved in the preset folder or one of its sub-folders.\n(%s)",
                       path.c_str());
    showPresetMessage(frame, kPresetError, "Error", text);
}

} // namespace

CView* CPresetBrowser::CInfo::create()
{
    control = new CPresetBrowser(*this);
    return control;
}

CPresetBrowser::PresetCategory::PresetCategory(const std::string& name, const CRect& rect, CFrame* frame)
    : title(name)
{
    parameter.setup(kCategoryDescriptor);
    parameter.setShortName(title.c_str());
    parameter.setLongName(title.c_str());
    presets.fill(-1);
    menu = makeRetained<Velmo_ContextMenu>(ContextMenuSetup{rect, &parameter});
    menu->setFrame(frame);
}

// Here, where the sub-menu's class is known.
CPresetBrowser::PresetCategory::~PresetCategory() = default;

CPresetBrowser::CPresetBrowser(const CInfo& record)
    : CControl(record), frame_(record.frame), initialRect_(record.viewRect), effect_(record.effect),
      nameParameter_(record.presetName), presetList_(record.presets),
      prevBitmap_(Retained<CBitmap>::share(record.arrowLeft)), nextBitmap_(Retained<CBitmap>::share(record.arrowRight)),
      menuBitmap_(Retained<CBitmap>::share(record.arrowDown)), buttonOffset_(record.point),
      nameEdit_(Retained<Velmo_TextEdit>::share(record.nameField))
{
    presetIndexes_.fill(-1);
    // The first notification must not clear a selection.
    notifying_ = true;
    nameSubscription_.bind(nameParameter_, this, true);
    menu_ = makeRetained<COptionMenu>(CRect(), nullptr, 0);
    menu_->setFrame(frame_);
    layoutButtons();
    notifying_ = false;
    if (presetList_)
        presetList_->setMessageFrame(frame_);
}

CPresetBrowser::CPresetBrowser(const CPresetBrowser& other)
    : CControl(other), frame_(other.frame_), initialRect_(other.initialRect_), effect_(other.effect_),
      nameParameter_(other.nameParameter_), presetList_(other.presetList_), prevBitmap_(other.prevBitmap_),
      nextBitmap_(other.nextBitmap_), menuBitmap_(other.menuBitmap_), prevRect_(other.prevRect_),
      nextRect_(other.nextRect_), menuRect_(other.menuRect_), buttonOffset_(other.buttonOffset_),
      nameEdit_(other.nameEdit_)
{
    // The menu's content is not copied: the copy makes its own empty menu, and the index table is
    // filled when that menu is opened.
    presetIndexes_.fill(-1);
    nameSubscription_.bind(nameParameter_, this, false);
    menu_ = makeRetained<COptionMenu>(CRect(), nullptr, 0);
    menu_->setFrame(frame_);
}

CPresetBrowser::~CPresetBrowser()
{
    // An unfinished rename has made this object the name field's listener. Ending it gives the
    // field its former listener back before this object is gone.
    if (renameMode_)
        endRename();
    nameSubscription_.reset();
    // If the list meanwhile shows its messages in another frame, that setting is left alone.
    if (presetList_ && presetList_->messageFrame() == frame_)
        presetList_->setMessageFrame(nullptr);
    // An open menu holds itself and the frame: it ends here, telling no one.
    menu_->setPopupClosedHandler(nullptr);
    menu_->closePopup();
    // The main menu drops its entries before the categories, which hold the sub-menus, are
    // cleared.
    menu_->removeAllEntries();
    menu_.reset();
    categories_.clear();
}

void CPresetBrowser::layoutButtons()
{
    // Both arrow bitmaps are needed for the layout; without one of them this call places no
    // button.
    if (!prevBitmap_ || !nextBitmap_)
        return;
    // The buttons are placed from the left arrow onwards, at half the bitmap's height because of
    // the two pictures. With bitmaps 12 wide and the first at x = 100, the second arrow starts at
    // 113 and the menu button at 124.
    const double width = std::trunc(prevBitmap_->getWidth());
    prevRect_ = CRect(0, 0, prevBitmap_->getWidth(), prevBitmap_->getHeight() / 2);
    prevRect_.offset(size_.left + buttonOffset_.x, size_.top + buttonOffset_.y);
    nextRect_ = prevRect_;
    nextRect_.offset(width + 1, 0);
    if (menuBitmap_) {
        menuRect_ = nextRect_;
        menuRect_.offset(width - 1, 0);
    }
}

void CPresetBrowser::draw(CDrawContext* context)
{
    drawButton(context, prevBitmap_.get(), prevRect_, prevPressed_);
    drawButton(context, nextBitmap_.get(), nextRect_, nextPressed_);
    drawButton(context, menuBitmap_.get(), menuRect_, menuPressed_);
    setDirty(false);
}

int32_t CPresetBrowser::mouseDown(const CPoint& where, int32_t buttons)
{
    const bool left = (buttons & kLButton) != 0;
    if (left && prevRect_.pointInside(where)) {
        prevPressed_ = true;
        selectPrevious();
        return kMouseHandled;
    }
    if (left && nextRect_.pointInside(where)) {
        nextPressed_ = true;
        selectNext();
        return kMouseHandled;
    }
    const bool onMenuButton = left && menuBitmap_ && menuRect_.pointInside(where);
    // A right click opens the menu as well, but only a hit on the button is drawn pressed.
    // menuClosed resets that state, so the picture does not depend on a mouseUp.
    if ((buttons & kRButton) || onMenuButton) {
        menuPressed_ = onMenuButton;
        setDirty(true);
        showPresetMenu();
        return kMouseHandledNoFollow;
    }
    return kMouseNotHandled;
}

int32_t CPresetBrowser::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    prevPressed_ = nextPressed_ = menuPressed_ = false;
    setDirty(true);
    return kMouseHandled;
}

int32_t CPresetBrowser::mouseMoved(const CPoint& /*where*/, int32_t /*buttons*/)
{
    return kMouseNotHandled;
}

void CPresetBrowser::selectPrevious()
{
    step(-1);
}

void CPresetBrowser::selectNext()
{
    step(1);
}

void CPresetBrowser::step(int direction)
{
    catchUp();
    setDirty(true);
    if (!presetList_)
        return;
    // The order below consists of list indexes, so the list has to be refreshed before it is made.
    presetList_->refresh();
    const std::vector<int32_t> order = steppingOrder();
    if (order.empty())
        return;
    const int32_t count = static_cast<int32_t>(order.size());
    int32_t position = anchorPosition(order);
    // A file that fails is said once and stepped over: the same click goes on to the
    // next one, and files that failed before are passed by without a word.
    for (int32_t tries = 0; tries < count; ++tries) {
        // Wraps at both ends: among five presets, back from 0 leads to 4 and forward from 4 to 0.
        // An anchor of -1 works too, as forward then starts at 0 and back at 4. After one full
        // round without a successful load the loop gives up.
        position = direction < 0 ? (position - 1 < 0 ? count - 1 : position - 1)
                                 : (position + 1 >= count ? 0 : position + 1);
        const int32_t index = order[static_cast<std::size_t>(position)];
        const PresetEntry* entry = presetList_->entryAt(index);
        if (!entry || presetList_->hasFailed(entry->path))
            continue;
        if (loadAndName(index))
            return;
    }
}

std::vector<int32_t> CPresetBrowser::steppingOrder() const
{
    // Presets of the categories first, then those of the folder itself.
    std::vector<int32_t> order;
    // Two passes keep the list's order inside each group: if entries 1 and 3 of four are in
    // categories, the result is 1, 3, 0, 2.
    for (const bool inCategory : {true, false}) {
        for (int32_t i = 0; i < presetList_->count(); ++i) {
            if (presetList_->entryAt(i)->inCategory == inCategory)
                order.push_back(i);
        }
    }
    return order;
}

int32_t CPresetBrowser::anchorPosition(const std::vector<int32_t>& order) const
{
    // The arrows go on from the file last tried, also when it failed to load.
    const std::string& tried = presetList_->lastTriedPath();
    for (std::size_t k = 0; !tried.empty() && k < order.size(); ++k) {
        if (presetList_->entryAt(order[k])->path == tried)
            return static_cast<int32_t>(k);
    }
    // Reached when no file was tried or the tried one is no longer listed. If the current preset
    // is not in the order either, -1 stands for no anchor.
    const auto found = std::find(order.begin(), order.end(), presetList_->getCurrentIndex());
    return found == order.end() ? -1 : static_cast<int32_t>(found - order.begin());
}

bool CPresetBrowser::loadAndName(int32_t index)
{
    if (!presetList_ || !presetList_->entryAt(index))
        return false;
    const bool loaded = presetList_->loadPreset(index);
    // After a failed load no name is announced, and the false result sends step on to the next
    // file.
    if (loaded)
        notifyPresetName(presetList_->getCurrentIndex());
    setDirty(true);
    return loaded;
}

void CPresetBrowser::notifyPresetName(int32_t index)
{
    const char* title = presetList_ ? presetList_->getEntryTitle(index) : nullptr;
    if (!title || !effect_)
        return;
    const std::string name = title; // the list may change while the listeners run
    // The name change can come back to parameterChanged during this call. The flag keeps it from
    // being taken for a foreign name, which would drop the selection just made.
    notifying_ = true;
    effect_->setPresetName(name.c_str());
    notifying_ = false;
}

void CPresetBrowser::showPresetMenu()
{
    catchUp();
    // An open menu still needs its categories and index table to resolve the choice, so nothing is
    // rebuilt under it.
    if (menu_->isPoppedUp())
        return;
    menu_->removeAllEntries();
    if (!presetList_)
        return;
    presetList_->refresh();
    // Cleared only now, after the main menu has dropped the entries that refer to these sub-menus.
    categories_.clear();
    // The control's own rectangle, shifted by the parent's corner, says where the menu goes;
    // without a parent it is used unshifted.
    CRect place = size_;
    if (CView* parent = getParentView())
        place.offset(parent->viewSize().getTopLeft());
    menu_->setViewSize(place, false);
    menu_->setEntriesPerColumn(kEntriesPerColumn);
    buildMenu();
    // The choice comes when the menu closes, which may be after the host's next idle.
    menu_->setPopupClosedHandler([this](bool chosen) { menuClosed(chosen); });
    menu_->popup();
}

void CPresetBrowser::menuClosed(bool chosen)
{
    menu_->setPopupClosedHandler(nullptr);
    menuPressed_ = false;
    setDirty(true);
    int32_t value = -1;
    // The choice may lie in the main menu or in a sub-menu, and an index means something different
    // in each, so the menu is passed along with it. Closing without a choice only redraws the
    // button.
    if (COptionMenu* menu = chosen ? menu_->getLastChoice(value) : nullptr)
        onMenuChoice(menu->getCurrentIndex(false), menu);
}

void CPresetBrowser::buildMenu()
{
    const int32_t current = presetList_->getCurrentIndex();
    const int32_t needsCurrent = current < 0 ? kEntryDisabled : 0;
    // The flag may be left from an earlier build; it is set again below only where the current
    // preset is found.
    menu_->setDisplayStyle(menu_->getDisplayStyle() & ~kMenuCheckCurrent);
    menu_->addEntry("Save Preset");
    menu_->addEntry("Save Preset as..");
    menu_->addEntry("-");
    menu_->addEntry("Delete Preset", -1, needsCurrent);
    menu_->addEntry("Rename Preset", -1, needsCurrent);
    menu_->addEntry("-");
    menu_->addEntry("Go to Preset folder");
    menu_->addEntry("Restore Factory Presets");
    // The presets follow a separator; an empty folder leaves none dangling at the end.
    if (presetList_->count() > 0)
        menu_->addEntry("-");
    menuCounter_ = kFirstPresetCommand;
    presetCounter_ = 0;
    presetIndexes_.fill(-1);

    // This pass fills the sub-menus, and the next loop attaches them in the order in which each
    // category first appeared in the list.
    for (int32_t i = 0; i < presetList_->count(); ++i) {
        if (presetList_->entryAt(i)->inCategory)
            addCategorizedPreset(i, current);
    }
    for (const auto& node : categories_) {
        menu_->addSubmenuEntry(node->menu.get(), node->title.c_str());
        // The current preset is marked inside its sub-menu already; here the category's row in the
        // main menu is selected too.
        if (node->containsCurrent) {
            menu_->setDisplayStyle(menu_->getDisplayStyle() | kMenuCheckCurrent);
            menu_->setValue(static_cast<float>(menu_->getEntryCount() - 1));
        }
    }
    // Categories use up numbers as well: with three of them the first preset outside a category
    // gets slot kFirstPresetCommand + 3, and the three slots before it stay at -1.
    menuCounter_ += static_cast<int32_t>(categories_.size());
    // The limit keeps menuCounter_ below kMenuTableSize for the table write in addTopLevelPreset.
    // Presets beyond it get no row, but the arrows still reach them.
    for (int32_t i = 0; i < presetList_->count() && menuCounter_ < kMenuTableSize; ++i) {
        if (!presetList_->entryAt(i)->inCategory)
            addTopLevelPreset(i, current);
    }
}

CPresetBrowser::PresetCategory& CPresetBrowser::categoryFor(const std::string& title)
{
    for (const auto& node : categories_) {
        if (node->title == title)
            return *node;
    }
    // Each node is allocated on its own, so the reference returned here and the parameter address
    // given to the subscription stay valid while the vector grows.
    categories_.push_back(std::make_unique<PresetCategory>(title, initialRect_, frame_));
    PresetCategory& node = *categories_.back();
    node.subscription.bind(&node.parameter, this, false);
    return node;
}

void CPresetBrowser::addCategorizedPreset(int32_t index, int32_t current)
{
    const PresetEntry* entry = presetList_->entryAt(index);
    PresetCategory& node = categoryFor(entry->category);
    // A full category takes no further entries; the presets left out can still be reached with the
    // arrows.
    if (node.entryCount >= kMenuTableSize)
        return;
    // Slots count from 0 and the visible numbers from 1, so slot 0 belongs to the row that begins
    // with "1 - ".
    node.presets[static_cast<std::size_t>(node.entryCount)] = index;
    node.menu->addEntry(entryText(node.entryCount + 1, entry->title).c_str());
    if (index == current) {
        node.menu->setDisplayStyle(node.menu->getDisplayStyle() | kMenuCheckCurrent);
        node.menu->checkOnlyEntry(node.entryCount);
        node.menu->setValue(static_cast<float>(node.entryCount));
        node.containsCurrent = true;
    }
    ++node.entryCount;
}

void CPresetBrowser::addTopLevelPreset(int32_t index, int32_t current)
{
    const PresetEntry* entry = presetList_->entryAt(index);
    const bool isCurrent = index == current;
    menu_->addEntry(entryText(presetCounter_ + 1, entry->title).c_str(), -1, isCurrent ? kEntryChecked : 0);
    if (isCurrent) {
        const int32_t position = menu_->getEntryCount() - 1;
        menu_->setDisplayStyle(menu_->getDisplayStyle() | kMenuCheckCurrent);
        menu_->checkOnlyEntry(position);
        menu_->setValue(static_cast<float>(position));
    }
    // Two counters run side by side: menuCounter_ is the slot onMenuChoice looks up, while
    // presetCounter_ only numbers the visible text. With two categories, the row "1 - " is stored
    // at kFirstPresetCommand + 2.
    presetIndexes_[static_cast<std::size_t>(menuCounter_)] = index;
    ++menuCounter_;
    ++presetCounter_;
}

void CPresetBrowser::onMenuChoice(int32_t index, COptionMenu* chosen)
{
    if (!presetList_ || !chosen)
        return;
    if (chosen == menu_.get()) {
        switch (index) {
        case kSavePreset: {
            const char* text = nameParameter_ ? nameParameter_->textBuffer() : "Error";
            savePreset(text ? text : "", true);
            return;
        }
        case kSavePresetAs: savePresetAs(); return;
        case kDeletePreset:
            presetList_->deletePreset(presetList_->getCurrentIndex(), [this](bool) { setDirty(true); });
            return;
        case kRenamePreset: beginRename(); return;
        case kOpenFolder: openPresetFolder(); return;
        case kRestoreFactory: restoreFactoryPresets(); return;
        default: break;
        }
        // menuCounter_ stands one past the last slot filled, so the unused rest of the table is
        // not looked up.
        if (index < kFirstPresetCommand || index >= menuCounter_)
            return;
        loadAndName(presetIndexes_[static_cast<std::size_t>(index)]);
        if (frame_)
            frame_->invalidateAll();
        return;
    }
    for (std::size_t n = 0; n < categories_.size(); ++n) {
        PresetCategory& node = *categories_[n];
        if (chosen != node.menu.get())
            continue;
        if (index >= 0 && index < node.entryCount)
            loadAndName(node.presets[static_cast<std::size_t>(index)]);
        if (frame_)
            frame_->invalidateAll();
        // Puts the main menu on the category's row; n fits because buildMenu attached the
        // categories in this same order.
        menu_->setCurrentIndex(kFirstPresetCommand + static_cast<int32_t>(n), false);
        return;
    }
}

void CPresetBrowser::savePreset(const char* name, bool inFolder)
{
    catchUp();
    if (!presetList_ || !name)
        return;
    std::string target = presetList_->presetPath(name, inFolder);
    // An empty path means the target was refused. The message depends on the source: a plain
    // preset name in the first case, a path picked in the file dialog in the second.
    if (target.empty()) {
        if (inFolder)
            refusePresetName(frame_, name);
        else
            tellOutsideFolder(frame_, name);
        return;
    }
    // "Save Preset" under the current preset's name saves over its file, also in a category.
    const PresetEntry* current = presetList_->currentEntry();
    if (inFolder && current && current->title == presetTitleOf(target))
        target = current->path;
    // The target is captured by value, so the answer may also come after this function has
    // returned.
    presetList_->confirmOverwrite(target.c_str(), false, [this, target](bool yes) {
        if (yes)
            writeAndSelect(target);
    });
}

void CPresetBrowser::writeAndSelect(const std::string& target)
{
    const std::string told = presetTitleOf(target);
    // The name is set without notifying_, so it can clear the selection through parameterChanged.
    // Selecting the written file therefore has to come afterwards; in the reverse order the new
    // selection could be lost again.
    if (effect_)
        effect_->setPresetName(told.c_str());
    if (presetList_->writePreset(target.c_str(), false))
        presetList_->selectByPath(target.c_str(), false);
    setDirty(true);
}

void CPresetBrowser::savePresetAs()
{
    if (!presetList_)
        return;
    // Assigning a new dialog destroys the previous one, so a second request is ignored while one
    // is open.
    if (saveDialog_ && saveDialog_->isOpen())
        return;
    saveDialog_ = std::make_unique<CFileSelector>(frame_);
    saveDialog_->addFileType(presetFileType());
    saveDialog_->setTitle("Save Preset as...");
    saveDialog_->setStartFolder(presetList_->getFolder(), true);
    saveDialog_->open(FileDialogMode::kSave, [this](const std::vector<std::string>& results) {
        if (results.empty())
            return;
        std::string path = results.front();
        // A path entered as "Warm" gets the preset extension appended; one that already has it
        // stays as it is.
        if (!hasPresetExtension(path))
            path += kPresetExtension;
        savePreset(path.c_str(), false);
    });
}

void CPresetBrowser::beginRename()
{
    catchUp();
    if (!nameEdit_ || !presetList_ || !presetList_->currentEntry())
        return;
    // Kept for two uses: valueChanged passes the field's changes on to it, and endRename puts it
    // back.
    fieldListener_ = nameEdit_->getListener();
    nameEdit_->setListener(this);
    const CRect field = nameEdit_->viewSize();
    // A made-up double click just inside the field's corner opens it for typing. If the field does
    // not start editing, the check below ends the rename and returns the listener.
    nameEdit_->mouseDown(CPoint(field.left + 2, field.top + 2), kDoubleClick | kLButton);
    renameMode_ = true;
    renameTyped_ = false;
    if (!nameEdit_->isEditing())
        endRename();
}

void CPresetBrowser::endRename()
{
    // If someone else has become the field's listener in the meantime, that one is not replaced.
    if (nameEdit_ && nameEdit_->getListener() == this)
        nameEdit_->setListener(fieldListener_);
    fieldListener_ = nullptr;
    renameMode_ = false;
    renameTyped_ = false;
    renameText_.clear();
}

void CPresetBrowser::valueChanged(CControl* control)
{
    // The listener here and the typed text below are copied before endRename, which clears both
    // members.
    CControlListener* forward = fieldListener_;
    if (control == nameEdit_.get() && renameMode_ && renameTyped_) {
        const std::string name = renameText_;
        endRename();
        if (presetList_) {
            // On success the effect is told the new title. Otherwise the typed name no longer fits
            // the selected file, so the selection is given up.
            presetList_->renameCurrent(name.c_str(), [this](bool moved) {
                if (moved)
                    notifyPresetName(presetList_->getCurrentIndex());
                else
                    detach();
                setDirty(true);
            });
        }
    }
    // The former listener hears of the change whether or not it belonged to a rename; the
    // comparison with this prevents endless recursion.
    if (forward && forward != this)
        forward->valueChanged(control);
}

void CPresetBrowser::restoreFactoryPresets()
{
    if (presetList_)
        presetList_->restoreFactoryPresets();
}

void CPresetBrowser::openPresetFolder()
{
    if (presetList_)
        presetList_->showFolder();
}

void CPresetBrowser::detach()
{
    if (presetList_)
        presetList_->selectByPath(nullptr, false);
}

// The pending name is delivered first because parameterChanged may set renameTyped_, which the
// rename check then reads.
void CPresetBrowser::catchUp()
{
    // A name set on another thread since the last turn reaches parameterChanged now.
    if (nameParameter_)
        nameParameter_->deliverViewMark();
    // A rename whose field closed without a confirmed name is over; a name that arrived
    // meanwhile was not the user's rename.
    if (renameMode_ && !(nameEdit_ && nameEdit_->isEditing())) {
        if (renameTyped_)
            detach();
        endRename();
    }
}

void CPresetBrowser::parameterChanged(Orvek::ParameterProperty* parameter)
{
    setDirty(true);
    // The categories' menu parameters report here too; for them the redraw is all that happens.
    if (!parameter || parameter != nameParameter_)
        return;
    if (renameMode_ && !(nameEdit_ && nameEdit_->isEditing())) {
        // The field just closed with this name: the confirmation follows at once.
        const char* text = parameter->textBuffer();
        // The selection is kept for now: valueChanged uses this text for the rename, or catchUp
        // drops the selection if no confirmation came.
        renameTyped_ = true;
        renameText_ = text ? text : "";
        return;
    }
    if (!notifying_)
        detach();
}

bool CPresetBrowser::isKindOf(const char* name) const
{
    return classNameIs(name, "CPresetBrowser") || CControl::isKindOf(name);
}

CView* CPresetBrowser::clone() const
{
    return new CPresetBrowser(*this);
}

const char* CPresetBrowser::className() const
{
    return "CPresetBrowser";
}
