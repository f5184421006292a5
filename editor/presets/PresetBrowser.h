#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/views/Control.h"
#include "velmo/views/ControlListener.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include "orvek/ParameterProperty.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPresetInterface;
class CZentra;

namespace Velmo {
class CBitmap;
class CFileSelector;
class COptionMenu;
class Velmo_ContextMenu;
class Velmo_TextEdit;
}

// The preset browser beside the preset name field: the previous and next arrows step
// through the presets of the preset list (categories first), the menu arrow (or a right
// click anywhere on it) opens the menu of commands and of every preset, each sub-folder a
// sub-menu. It tells the effect the name of the preset it loads; a name that comes from
// anywhere else (typing, the host) detaches it from the preset it had loaded.
//
// "Rename Preset" opens the name field; only a name typed there and confirmed renames the
// preset's file. While the field is open the browser is the field's listener, which is how
// it knows a confirmed edit from any other name change; a closed field ends the rename.
//
// GUI thread, except parameterChanged: a name change from another thread only marks the
// selection for clearing, which the GUI thread does at its next use of the browser.
class CPresetBrowser : public Velmo::CControl, public Velmo::CControlListener {
public:
    static constexpr int32_t kMenuTableSize = 255;
    // The menu's fixed commands come first: save, save as, delete, rename, folder, restore.
    static constexpr int32_t kFirstPresetCommand = 6;
    static constexpr int32_t kEntriesPerColumn = 32;

    class CInfo : public Velmo::Velmo_ObjectConstructorInfoBase {
    public:
        static constexpr int32_t kKind = Velmo::kKindOwnCreate;

        CInfo() { kind = kKind; }
        explicit CInfo(const Velmo::CRect& rect) : Velmo_ObjectConstructorInfoBase(kKind, rect) {}
        Velmo::CView* create() override;

        CPresetInterface* presets = nullptr;
        CZentra* effect = nullptr;
        Orvek::ParameterProperty* presetName = nullptr;
        Velmo::CBitmap* arrowLeft = nullptr;
        Velmo::CBitmap* arrowRight = nullptr;
        Velmo::CBitmap* arrowDown = nullptr;
        // Where the buttons start, from the browser's top-left corner.
        Velmo::CPoint point;
        Velmo::Velmo_TextEdit* nameField = nullptr;
    };

    // One sub-folder of the menu: its sub-menu, which reports a choice through the node's
    // parameter ("SCTX"), and the presets of its entries.
    struct PresetCategory {
        PresetCategory(const std::string& name, const Velmo::CRect& rect, Velmo::CFrame* frame);
        ~PresetCategory();
        PresetCategory(const PresetCategory&) = delete;
        PresetCategory& operator=(const PresetCategory&) = delete;

        std::string title;
        int32_t entryCount = 0;
        Orvek::ParameterProperty parameter;
        Velmo::ParameterSubscription subscription;
        bool containsCurrent = false;
        std::array<int32_t, kMenuTableSize> presets{};
        // The sub-menu reports through the parameter: last, so it goes first.
        Velmo::Retained<Velmo::Velmo_ContextMenu> menu;
    };

    explicit CPresetBrowser(const CInfo& record);
    // The copy has a menu and categories of its own and no selection state.
    CPresetBrowser(const CPresetBrowser& other);
    ~CPresetBrowser() override;

    void draw(Velmo::CDrawContext* context) override;
    int32_t mouseDown(const Velmo::CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const Velmo::CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const Velmo::CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    Velmo::CView* clone() const override;
    const char* className() const override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;
    // The name field's confirmed edit while a rename runs.
    void valueChanged(Velmo::CControl* control) override;

    void selectPrevious();
    void selectNext();
    void showPresetMenu();
    void menuClosed(bool chosen);
    void onMenuChoice(int32_t index, Velmo::COptionMenu* chosen);
    void savePreset(const char* name, bool inFolder);
    // Opens the save dialog; the preset is saved when it answers.
    void savePresetAs();
    void beginRename();
    void restoreFactoryPresets();
    void notifyPresetName(int32_t index);

    Velmo::COptionMenu* getMenu() const noexcept { return menu_.get(); }
    const std::vector<std::unique_ptr<PresetCategory>>& categories() const noexcept { return categories_; }
    const Velmo::CRect& prevRect() const noexcept { return prevRect_; }
    const Velmo::CRect& nextRect() const noexcept { return nextRect_; }
    const Velmo::CRect& menuRect() const noexcept { return menuRect_; }
    bool isRenaming() const noexcept { return renameMode_; }

private:
    void layoutButtons();
    void step(int direction);
    // The list positions the arrows walk through, and where in it they start.
    std::vector<int32_t> steppingOrder() const;
    int32_t anchorPosition(const std::vector<int32_t>& order) const;
    void buildMenu();
    PresetCategory& categoryFor(const std::string& title);
    void addCategorizedPreset(int32_t index, int32_t current);
    void addTopLevelPreset(int32_t index, int32_t current);
    // Answers whether the preset loaded.
    bool loadAndName(int32_t index);
    void writeAndSelect(const std::string& target);
    void openPresetFolder();
    // A name changed off the GUI thread since the last turn, and a rename whose field was
    // closed unsaved.
    void catchUp();
    void endRename();
    void detach();

    std::array<int32_t, kMenuTableSize> presetIndexes_{};
    std::vector<std::unique_ptr<PresetCategory>> categories_;
    Velmo::CFrame* frame_ = nullptr;
    Velmo::CRect initialRect_;
    int32_t menuCounter_ = 0;
    int32_t presetCounter_ = 0;
    CZentra* effect_ = nullptr;
    Velmo::Retained<Velmo::COptionMenu> menu_;
    Orvek::ParameterProperty* nameParameter_ = nullptr;
    Velmo::ParameterSubscription nameSubscription_;
    bool renameMode_ = false;
    CPresetInterface* presetList_ = nullptr;
    Velmo::Retained<Velmo::CBitmap> prevBitmap_;
    Velmo::Retained<Velmo::CBitmap> nextBitmap_;
    Velmo::Retained<Velmo::CBitmap> menuBitmap_;
    Velmo::CRect prevRect_;
    Velmo::CRect nextRect_;
    Velmo::CRect menuRect_;
    bool prevPressed_ = false;
    bool nextPressed_ = false;
    bool menuPressed_ = false;
    Velmo::CPoint buttonOffset_;
    Velmo::Retained<Velmo::Velmo_TextEdit> nameEdit_;
    bool notifying_ = false;
    // While renaming: the field's own listener, and the name it set before confirming.
    Velmo::CControlListener* fieldListener_ = nullptr;
    bool renameTyped_ = false;
    std::string renameText_;
    // "Save Preset as..": the open dialog answers while the browser lives.
    std::unique_ptr<Velmo::CFileSelector> saveDialog_;
};
