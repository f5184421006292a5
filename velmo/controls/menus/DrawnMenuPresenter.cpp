/*
 * Shows a menu model as a drawn pop-up without waiting in a loop. present opens a session and
 * keeps the callback; the window layer feeds that session its input and calls update, which shows
 * the levels again or, once the session has finished, closes the windows and answers. dismiss ends
 * in the same update. Measuring and drawing use one font and size, so the sizes a session works
 * out fit the text that is painted.
 */
#include "velmo/controls/menus/DrawnMenuPresenter.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"

#include "canvas/VelmoCanvas.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Velmo {
namespace {

// One canvas without pixels, for text widths only (GUI thread).
VelmoCanvas& measuringCanvas()
{
    // Built at the first measurement and kept, so the font's bytes are handed over once. A font
    // without bytes is not set at all.
    static const std::unique_ptr<VelmoCanvas> canvas = [] {
        auto made = std::make_unique<VelmoCanvas>();
        CFontDesc* font = standardFont();
        const void* bytes = nullptr;
        std::size_t length = 0;
        font->getFontData(bytes, length);
        if (bytes && length > 0)
            made->font(font->getFontName(), static_cast<const uint8_t*>(bytes), static_cast<int32_t>(length),
                       kPopupMenuFontSize, font->getRenderingMode(), 0.0);
        return made;
    }();
    return *canvas;
}

void drawCheckMark(CDrawContext* context, const CRect& item, double column, const CColor& color)
{
    // Centred in the left column: in an item at 0 to 20 with a column of 20, the tick runs from
    // (6, 10) down to (9, 13) and up to (14, 6).
    const double cx = item.left + column * 0.5;
    const double cy = (item.top + item.bottom) * 0.5;
    const CPoint tick[] = {CPoint(cx - 4.0, cy), CPoint(cx - 1.0, cy + 3.0), CPoint(cx + 4.0, cy - 4.0)};
    context->setFrameColor(color);
    context->setLineWidth(1.5);
    context->drawPolygon(tick, 3, kDrawStroked);
    // Put back to 1 for the separators and arrows that later entries draw without setting a width.
    context->setLineWidth(1.0);
}

void drawSubmenuArrow(CDrawContext* context, const CRect& item, double column, const CColor& color)
{
    // Centred in the right column, pointing right, 4 wide and 8 high.
    const double cx = item.right - column * 0.5;
    const double cy = (item.top + item.bottom) * 0.5;
    const CPoint arrow[] = {CPoint(cx - 2.0, cy - 4.0), CPoint(cx + 2.0, cy), CPoint(cx - 2.0, cy + 4.0)};
    context->setFillColor(color);
    context->setFrameColor(color);
    context->drawPolygon(arrow, 3, kDrawFilled, true);
}

} // namespace

CDrawnMenuPresenter::CDrawnMenuPresenter(IPopupMenuWindows& windows, const PopupMenuMetrics& metrics)
    : windows_(windows), metrics_(metrics)
{
}

CDrawnMenuPresenter::~CDrawnMenuPresenter()
{
    // An open menu is closed and answered before the presenter goes. That uses windows_, so the
    // window layer has to outlive this object.
    dismiss();
}

void CDrawnMenuPresenter::dismiss()
{
    if (!session_)
        return;
    // Only ends the session; closing the windows and answering are left to update.
    session_->dismiss();
    update();
}

void CDrawnMenuPresenter::present(const MenuModel& model, const CPoint& position, MenuAnswer done)
{
    if (session_) {
        if (done)
            done(-1);
        return;
    }
    session_ = std::make_unique<CPopupMenuSession>(model, position, windows_.screenBounds(), measurePopupMenuText,
                                                   metrics_);
    // Stored before update, because a session that is already finished is answered right there.
    done_ = std::move(done);
    update();
}

void CDrawnMenuPresenter::update()
{
    if (!session_)
        return;
    if (!session_->finished()) {
        windows_.showLevels(*session_);
        return;
    }
    windows_.closeAll();
    // Read before reset destroys the session. Both session_ and done_ are empty when the callback
    // runs; with the session still set, a present from inside it would be answered -1.
    const int32_t result = session_->result();
    session_.reset();
    // The answer may open the next menu.
    if (MenuAnswer done = std::exchange(done_, nullptr))
        done(result);
}

double measurePopupMenuText(const std::string& text)
{
    if (text.empty())
        return 0.0;
    return measuringCanvas().textWidth(text.c_str());
}

void drawPopupMenuLevel(CDrawContext* context, const CPopupMenuSession& session, int32_t level,
                        const CPoint& origin, const PopupMenuColors& colors)
{
    if (!context || level < 0 || level >= static_cast<int32_t>(session.levels().size()))
        return;
    const CPopupMenuSession::Level& l = session.levels()[static_cast<std::size_t>(level)];
    const PopupMenuMetrics& m = session.metrics();
    const auto& entries = session.model().menus[static_cast<std::size_t>(l.menu)].entries;
    // Only the size of the level's rectangle counts here, as the level is drawn at `origin`,
    // wherever it lies on the screen. The item rectangles are relative to the level's corner and
    // get the same shift.
    CRect box(0.0, 0.0, l.rect.width(), l.rect.height());
    box.offset(origin);
    context->setFillColor(colors.background);
    context->setFrameColor(colors.border);
    context->setLineWidth(1.0);
    context->drawRectangle(box, kDrawFilledAndStroked);
    context->setFont(standardFont(), kPopupMenuFontSize, CFontDesc::kRegular);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuModelEntry& entry = entries[i];
        // Entries and items run in parallel, so the level must hold a rectangle for every entry,
        // separators too.
        CRect item = l.items[i];
        item.offset(origin);
        if (entry.separator) {
            // Puts the line on the middle of a pixel row, so that a width of 1 stays sharp: an
            // item from 20 to 29 gives 24.5.
            const double y = std::floor((item.top + item.bottom) * 0.5) + 0.5;
            context->setFrameColor(colors.separator);
            context->drawLine(CPoint(item.left + m.textPadding, y), CPoint(item.right - m.textPadding, y));
            continue;
        }
        const bool lit = static_cast<int32_t>(i) == l.hover && !entry.disabled;
        if (lit) {
            context->setFillColor(colors.hover);
            context->drawRectangle(item, kDrawFilled);
        }
        const CColor& ink = entry.disabled ? colors.greyed : colors.text;
        if (entry.checked)
            drawCheckMark(context, item, m.checkColumn, ink);
        if (entry.hasSubmenu())
            drawSubmenuArrow(context, item, m.arrowColumn, ink);
        context->setFontColor(ink);
        // Both side columns are left free even in entries without a tick or an arrow, so the
        // titles line up.
        const CRect textBox(item.left + m.checkColumn + m.textPadding, item.top,
                            item.right - m.arrowColumn - m.textPadding, item.bottom);
        context->drawString(entry.text.c_str(), textBox, true, kLeftText);
    }
}

} // namespace Velmo
