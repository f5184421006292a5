#pragma once

#include "velmo/drawing/Geometry.h"

namespace Velmo {
class CViewContainer;
}

namespace Dravo {

class CUpdateNotification;
class CUpdateSession;

// Builds the update views, all hidden, and adds them to the container in this order: the
// notification (outside the container), the info icon (100 × 40 at position), the message
// box (the whole container) and the progress meter (60 × 60 in the bottom-right corner).
// A session left half-way by an earlier set of views starts again from its first state;
// a finished one stays finished. The container owns the views; the session must outlive
// them. Answers the notification, or null without a container or session.
CUpdateNotification* createUpdateNotification(Velmo::CViewContainer* container, Velmo::CPoint position,
                                              CUpdateSession* session);

} // namespace Dravo
