#pragma once

#include "velmo/Geometry.h"

namespace Dravo {
class CUpdateSession;
}

namespace Velmo {
class CFrame;
class CView;
}

// Builds the update notification views for the session (dravo/views/) and adds them to
// the frame, the info icon's top-left corner at `where`. Answers the notification view
// (owned by the frame), or null without a frame or session.
Velmo::CView* createUpdateNotification(Velmo::CFrame* frame, const Velmo::CPoint& where,
                                       Dravo::CUpdateSession* session);
