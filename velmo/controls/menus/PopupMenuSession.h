#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/platform/MenuModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Velmo {

// Sizes of the drawn pop-up, in pixels.
struct PopupMenuMetrics {
    double itemHeight = 18.0;
    double separatorHeight = 7.0;
    double checkColumn = 18.0;   // room for the check mark, left of the text
    double arrowColumn = 16.0;   // room for the sub-menu arrow, right of the text
    double textPadding = 4.0;
    double border = 1.0;
    double minimumColumnWidth = 80.0;
};

// What a drawn pop-up does between its opening and the choice, without a window: the
// layout of the open menu and its cascading sub-menus kept on the screen, the hovered
// entries, mouse and keys. The window layer shows one window per level at levels()[k].rect,
// feeds it the events in screen coordinates and draws each level with drawPopupMenuLevel.
class CPopupMenuSession {
public:
    using MeasureText = std::function<double(const std::string&)>;

    struct Level {
        int32_t menu = 0;          // index into the model's menus
        CRect rect;                // on the screen
        std::vector<CRect> items;  // per entry, relative to rect's top-left corner
        int32_t hover = -1;        // hovered entry, −1 none
    };

    CPopupMenuSession(const MenuModel& model, const CPoint& position, const CRect& screen, MeasureText measure,
                      const PopupMenuMetrics& metrics = PopupMenuMetrics());

    const MenuModel& model() const noexcept { return model_; }
    const PopupMenuMetrics& metrics() const noexcept { return metrics_; }
    const std::vector<Level>& levels() const noexcept { return levels_; }

    bool finished() const noexcept { return finished_; }
    // The chosen command id, −1 while open or when dismissed.
    int32_t result() const noexcept { return result_; }
    void dismiss() noexcept;

    // Events in screen coordinates. A press outside every level dismisses the menu; a
    // release over a choosable entry chooses it once the pointer has moved over the menu
    // or was pressed inside it (so the release of the opening click chooses nothing).
    void mouseMoved(const CPoint& where);
    void mouseDown(const CPoint& where);
    void mouseUp(const CPoint& where);
    // Toolkit key codes: up and down move through the deepest level, right and Return open
    // a sub-menu, left closes one, Return (or the blank key) chooses, Escape closes the
    // deepest open level and dismisses the menu when only the first is open.
    // Answers whether the key was used.
    bool keyDown(int keyCode);

    // The level and entry under a screen point; −1 for none.
    int32_t levelAt(const CPoint& where) const noexcept;
    int32_t entryAt(int32_t level, const CPoint& where) const noexcept;

private:
    Level layoutLevel(int32_t menu) const;
    std::size_t rowsOnScreen() const noexcept;
    std::size_t columnEnd(const std::vector<MenuModelEntry>& entries, std::size_t begin) const;
    double columnWidth(const std::vector<MenuModelEntry>& entries, std::size_t begin, std::size_t end) const;
    void splitToFitScreen(int32_t menu);
    void moveIntoMoreMenu(int32_t menu, std::size_t from);
    void placeRoot(Level& level, const CPoint& position) const;
    void placeSubmenu(Level& level, const Level& parent, int32_t entry) const;
    void keepOnScreen(Level& level) const;
    void hover(int32_t level, int32_t entry);
    void openSubmenu(int32_t level, int32_t entry);
    void closeLevelsAbove(int32_t level);
    void choose(int32_t level, int32_t entry);
    int32_t nextSelectable(const Level& level, int32_t from, int step) const;

    MenuModel model_;
    CRect screen_;
    MeasureText measure_;
    PopupMenuMetrics metrics_;
    std::vector<Level> levels_;
    bool armed_ = false;
    bool finished_ = false;
    int32_t result_ = -1;
};

} // namespace Velmo
