#pragma once

#include "editor/display/Velmo_AttachedWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CZentra;

namespace Velmo {

class CFileSelector;

// The "System" page: the preset folder with "Open" (the desktop's file manager) and
// "Change" (a folder dialog), the filter inertia dial, the version and credit lines, and
// "Support", which writes the support file to the desktop.
class CSyspageWindow : public Velmo_AttachedWindow {
public:
    struct Parameters {
        // "FilterInteria"; the page's one dial, absent without it.
        Orvek::ParameterProperty* filterInertia = nullptr;
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        CZentra* effect = nullptr;
        Parameters parameters;
    };

    static constexpr CColor kWindowColor{50, 27, 35, 255};
    static constexpr double kTitleFontSize = 10.0;
    // Press highlights start at 30 and fade by 2 per drawing.
    static constexpr int32_t kFadeStart = 30;
    static constexpr int32_t kFadeStep = 2;

    explicit CSyspageWindow(const CInfo& record);
    // The copy has a dial of its own.
    CSyspageWindow(const CSyspageWindow& other);
    ~CSyspageWindow() override;

    // A title or dial click first; then, with the left button alone, "Open" and "Change";
    // any button on "Support".
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;
    // A page that keeps its drawing between redraws: a changed folder or a fading button
    // is something new to show.
    void applyDisplayValues() override;

    void openPresetFolderInExplorer();
    // Opens the folder dialog; the chosen folder is set when it answers.
    void choosePresetFolder();
    void setPresetFolder(const char* path);

    const CRect& openRect() const noexcept { return openRect_; }
    const CRect& changeRect() const noexcept { return changeRect_; }
    const CRect& supportRect() const noexcept { return supportRect_; }
    int32_t openFade() const noexcept { return openFade_; }
    int32_t changeFade() const noexcept { return changeFade_; }
    const std::string& versionText() const noexcept { return versionText_; }
    Velmo_MiniDial* dial() const noexcept { return dial_; }

private:
    void layoutSection() noexcept;
    void drawFolderSection(CDrawContext* context);
    void drawButton(CDrawContext* context, const CRect& rect, int32_t& fade, const char* label);
    void drawLines(CDrawContext* context);

    CZentra* effect_;
    CRect openRect_;
    CRect changeRect_;
    int32_t openFade_ = 0;
    int32_t changeFade_ = 0;
    Velmo_MiniDial* dial_ = nullptr;
    std::string versionText_;
    std::string shownFolder_;
    CRect supportRect_;
    // The open folder dialog; it answers while the page lives.
    std::unique_ptr<CFileSelector> folderDialog_;
};

// `text` when it fits `maxWidth`, else "...." and the longest tail of whole UTF-8
// characters with which it fits ("...." alone when no tail does).
std::string shortenToWidth(const std::string& text, double maxWidth,
                           const std::function<double(const std::string&)>& measure);

} // namespace Velmo
