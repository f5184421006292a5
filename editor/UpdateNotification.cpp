/*
 * Passes its arguments unchanged to the Dravo function of the same name and answers that
 * function's result.
 */
#include "editor/UpdateNotification.h"

#include "dravo/views/CreateUpdateNotification.h"
#include "dravo/views/UpdateNotification.h"

#include "velmo/Frame.h"

Velmo::CView* createUpdateNotification(Velmo::CFrame* frame, const Velmo::CPoint& where,
                                       Dravo::CUpdateSession* session)
{
    return Dravo::createUpdateNotification(frame, where, session);
}
