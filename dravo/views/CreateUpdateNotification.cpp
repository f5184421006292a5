/*
 * Wires the update views to each other: the icon, message box and meter each take the
 * notification's pointer when built, and the notification learns of the three last, through
 * setViews. Positions are worked out once, from the container's size at the time of the call.
 */
#include "dravo/views/CreateUpdateNotification.h"

#include "dravo/UpdateSession.h"
#include "dravo/views/ProgressMeter.h"
#include "dravo/views/UpdateInfoIcon.h"
#include "dravo/views/UpdateMessageBox.h"
#include "dravo/views/UpdateNotification.h"

#include "velmo/views/ViewContainer.h"

namespace Dravo {
namespace {

constexpr Velmo::CRect kNotificationRect(-100.0, -100.0, -10.0, -10.0);
constexpr Velmo::CRect kIconRect(0.0, 0.0, 100.0, 40.0);
constexpr double kMeterSide = 60.0;

} // namespace

CUpdateNotification* createUpdateNotification(Velmo::CViewContainer* container, Velmo::CPoint position,
                                              CUpdateSession* session)
{
    if (!container || !session)
        return nullptr;
    if (!session->isDone())
        session->resetState();
    const double width = container->viewSize().width();
    const double height = container->viewSize().height();

    auto* notification = new CUpdateNotification(kNotificationRect, session);
    notification->setVisible(false);
    container->addView(notification);
    container->bringToFront(notification);

    // A position of (20, 30) puts the icon at (20, 30, 120, 70).
    auto* icon = new CUpdateInfoIcon(Velmo::CRect(kIconRect).offset(position), notification);
    icon->setVisible(false);
    container->addView(icon);

    // Not hidden here, as its constructor does that itself.
    auto* messageBox = new CUpdateMessageBox(Velmo::CRect(0.0, 0.0, width, height), notification);
    container->addView(messageBox);

    // In an 800 × 600 container this is (740, 540, 800, 600).
    auto* meter = new CProgressMeter(Velmo::CRect(width - kMeterSide, height - kMeterSide, width, height), notification);
    meter->setVisible(false);
    container->addView(meter);

    notification->setViews(icon, messageBox, meter);
    return notification;
}

} // namespace Dravo
