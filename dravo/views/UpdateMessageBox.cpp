/*
 * Lays out, draws and runs the modal box of the updater. The constructor fixes the rectangles
 * once; mouseDown() and draw() then both go by mode_ and those same rectangles, so what is drawn
 * is what can be clicked. Accepting or declining goes to the notification, and the box then hides
 * itself. While a fade or flash is running, draw() asks for the next frame itself, as there is no
 * stepAnimation() here.
 */
#include "dravo/views/UpdateMessageBox.h"

#include "dravo/views/UpdateColor.h"
#include "dravo/views/UpdateNotification.h"

#include "canvas/VelmoCanvas.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/input/Buttons.h"

#include <cmath>

namespace Dravo {
namespace {

constexpr const char* kOfferTitle = "New version available";
constexpr const char* kOfferText = "Do you want to download the installer file to your Desktop?";
constexpr const char* kFinishedTitle = "Download finished";
constexpr const char* kFinishedText =
    "Close your host-DAW and run the\ninstaller file that is located on your desktop";
constexpr const char* kOkLabel = "OK";
constexpr const char* kCancelLabel = "Cancel";

constexpr double kTitleBarHeight = 20.0;
constexpr double kTextTop = 30.0;
constexpr double kTextBottom = 80.0;
constexpr double kButtonWidth = 100.0;
constexpr double kButtonsTop = 50.0;    // above the box's bottom
constexpr double kButtonsBottom = 20.0; // above the box's bottom
constexpr double kButtonInset = 100.0;  // from the box's side to the nearer button edge
constexpr double kHoverGrowth = 3.0;

constexpr float kBoxRadius = 3.0f;
constexpr float kButtonRadius = 6.0f;
constexpr double kTitleFontSize = 18.0;
constexpr double kTextFontSize = 16.0;
constexpr double kLabelFontSize = 20.0;
constexpr double kHoveredLabelFontSize = 22.0;

constexpr uint8_t kBoxAlpha = 230;
constexpr uint8_t kTitleBarAlpha = 80;
constexpr uint8_t kHoveredButtonAlpha = 80;
constexpr uint8_t kButtonAlpha = 40;
constexpr double kVeilFlashAlpha = 180.0; // just after a click outside the box
constexpr double kVeilFlashDepth = 90.0;  // the veil rests at 180 − 90

Velmo::CColor withAlpha(const Velmo::CColor& color, uint8_t alpha) noexcept
{
    return Velmo::CColor{color.red, color.green, color.blue, alpha};
}

} // namespace

CUpdateMessageBox::CUpdateMessageBox(const Velmo::CRect& size, CUpdateNotification* notification)
    : CView(size), notification_(notification)
{
    fadeIn_.start();
    CView::setVisible(false); // hidden without restarting the fade
    fadeIn_.setDuration(kFadeInMs);
    flash_.setDuration(kFlashMs);
    // The single call: a later change of the view's size would leave the box and buttons where
    // they are.
    layOut();
}

CUpdateMessageBox::~CUpdateMessageBox() = default;

void CUpdateMessageBox::layOut()
{
    // Edges on pixel centres, so the 1-pixel outlines stay crisp.
    const double left = size_.left + size_.width() * 0.5 - kBoxWidth * 0.5;
    const double top = size_.top + size_.height() * 0.5 - kBoxHeight * 0.5;
    // In an 800 × 600 container left is 150 and top 200, so the box becomes (150.5, 200.5, 649.5,
    // 399.5).
    box_ = Velmo::CRect(std::floor(left) + 0.5, std::floor(top) + 0.5, std::floor(left + kBoxWidth) - 0.5,
                        std::floor(top + kBoxHeight) - 0.5);
    const double buttonsTop = box_.bottom - kButtonsTop;
    const double buttonsBottom = box_.bottom - kButtonsBottom;
    // With that box the row runs from 349.5 to 379.5; download spans 250.5 to 350.5 and cancel
    // 449.5 to 549.5.
    downloadButton_ = Velmo::CRect(box_.left + kButtonInset, buttonsTop, box_.left + kButtonInset + kButtonWidth,
                                   buttonsBottom);
    cancelButton_ = Velmo::CRect(box_.right - kButtonInset - kButtonWidth, buttonsTop, box_.right - kButtonInset,
                                 buttonsBottom);
    const double centre = box_.getCenter().x;
    // Centred in the same row, 350 to 450 in the example, so it touches the download button's
    // edge; the mode has to decide which buttons count.
    closeButton_ = Velmo::CRect(centre - kButtonWidth * 0.5, buttonsTop, centre + kButtonWidth * 0.5, buttonsBottom);
}

Velmo::CRect CUpdateMessageBox::textBox() const noexcept
{
    return Velmo::CRect(box_.left, box_.top + kTextTop, box_.right, box_.top + kTextBottom);
}

void CUpdateMessageBox::setVisible(bool visible)
{
    // Started before the view is shown, so no draw can catch the previous fade at full opacity.
    fadeIn_.start();
    CView::setVisible(visible);
}

int32_t CUpdateMessageBox::mouseMoved(const Velmo::CPoint& where, int32_t /*buttons*/)
{
    // Kept for drawButton(), which works out the hover from it at draw time; a highlight therefore
    // lasts until the next move is reported.
    mousePosition_ = where;
    setDirty(true);
    return Velmo::kMouseHandled;
}

int32_t CUpdateMessageBox::mouseDown(const Velmo::CPoint& where, int32_t /*buttons*/)
{
    // A click on the veil only triggers the flash; it neither closes the box nor declines the
    // offer.
    if (!Velmo::pointInsideInclusive(where, box_)) {
        flash_.start();
        setDirty(true);
        return Velmo::kMouseHandled;
    }
    if (mode_ == kModeOffer) {
        if (Velmo::pointInsideInclusive(where, downloadButton_)) {
            if (notification_)
                notification_->acceptOffer();
            // Hiding comes after the call, so the box ends hidden whatever the notification did to
            // its visibility meanwhile.
            setVisible(false);
        } else if (Velmo::pointInsideInclusive(where, cancelButton_)) {
            if (notification_)
                notification_->declineOffer();
            setVisible(false);
        }
    } else if (mode_ == kModeFinished && Velmo::pointInsideInclusive(where, closeButton_)) {
        // Closing the finished message tells the notification nothing.
        setVisible(false);
    }
    return Velmo::kMouseHandled;
}

void CUpdateMessageBox::draw(Velmo::CDrawContext* context)
{
    if (mode_ != kModeOffer && mode_ != kModeFinished) {
        storeDirty(false);
        return;
    }
    VelmoCanvas* canvas = context->getCanvas();
    // The fade covers everything drawn below, veil included, until the reset to 1.0 at the end.
    if (canvas)
        canvas->masterAlpha(fadeIn_.progress());
    if (mode_ == kModeOffer) {
        // Has to come before the text and buttons, as it paints the veil and the box's background
        // under them.
        drawBox(context, kOfferTitle);
        context->setFont(Velmo::standardFont(), kTextFontSize, Velmo::CFontDesc::kRegular);
        context->setFontColor(Velmo::kColorWhite);
        context->drawString(kOfferText, textBox(), true, Velmo::kCenterText);
        drawButton(context, downloadButton_, Velmo::kColorGreen, kOkLabel);
        drawButton(context, cancelButton_, Velmo::kColorRed, kCancelLabel);
    } else {
        drawBox(context, kFinishedTitle);
        context->setFont(Velmo::standardFont(), kTextFontSize, Velmo::CFontDesc::kRegular);
        context->setFontColor(Velmo::kColorWhite);
        context->drawMultiLineString(kFinishedText, textBox(), true, Velmo::kCenterText);
        drawButton(context, closeButton_, Velmo::kColorGreen, kOkLabel);
    }
    if (canvas)
        canvas->masterAlpha(1.0);
    // The animations read the clock above; redraw until both have run out.
    if (!fadeIn_.finished() || !flash_.finished())
        setDirty(true);
    else
        storeDirty(false);
}

// Paints from back to front: veil, box, title bar, title.
void CUpdateMessageBox::drawBox(Velmo::CDrawContext* context, const char* title)
{
    const float flash = flash_.progress();
    // The flash starts at 180 and falls as the clock runs: 135 half-way, 90 at the end.
    const auto veil = static_cast<uint8_t>(static_cast<int>(kVeilFlashAlpha - kVeilFlashDepth * flash));
    context->setFillColor(withAlpha(Velmo::kColorWhite, veil));
    context->drawRectangle(size_, Velmo::kDrawFilled);
    context->setFillColor(withAlpha(Velmo::kColorBlack, kBoxAlpha));
    context->drawRoundRect(box_, kBoxRadius, Velmo::kDrawFilled);
    const Velmo::CRect titleBar(box_.left, box_.top, box_.right, box_.top + kTitleBarHeight);
    context->setFillColor(withAlpha(kColorUpdate, kTitleBarAlpha));
    // Uses the box's own radius on two corners and none on the others, so the bar follows the
    // rounded top and ends square against the body.
    context->drawRoundRectCorners(titleBar, kBoxRadius, kBoxRadius, 0.0f, 0.0f, Velmo::kDrawFilled);
    context->setFont(Velmo::standardFont(), kTitleFontSize, Velmo::CFontDesc::kRegular);
    context->setFontColor(kColorUpdate);
    context->drawString(title, titleBar, true, Velmo::kCenterText);
}

void CUpdateMessageBox::drawButton(Velmo::CDrawContext* context, const Velmo::CRect& button,
                                   const Velmo::CColor& color, const char* label)
{
    context->setLineWidth(2.0);
    context->setFrameColor(color);
    Velmo::CRect drawn = button;
    double labelSize = kLabelFontSize;
    // Tests the button at its normal size, as mouseDown() does, so the grown rim neither keeps the
    // highlight nor takes clicks.
    if (Velmo::pointInsideInclusive(mousePosition_, button)) {
        context->setFillColor(withAlpha(color, kHoveredButtonAlpha));
        drawn.left -= kHoverGrowth;
        drawn.top -= kHoverGrowth;
        drawn.right += kHoverGrowth;
        drawn.bottom += kHoverGrowth;
        // Hovered, the button is a plain rectangle 3 larger on each side: 100 × 30 becomes 106 ×
        // 36. The label is centred in the grown rectangle.
        context->drawRectangle(drawn, Velmo::kDrawFilledAndStroked);
        labelSize = kHoveredLabelFontSize;
    } else {
        context->setFillColor(withAlpha(color, kButtonAlpha));
        context->drawRoundRect(drawn, kButtonRadius, Velmo::kDrawFilledAndStroked);
    }
    context->setFont(Velmo::standardFont(), labelSize, Velmo::CFontDesc::kBold);
    context->setFontColor(Velmo::kColorWhite);
    context->drawString(label, drawn, true, Velmo::kCenterText);
}

} // namespace Dravo
