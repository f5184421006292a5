/*
 * Turns the session's reports and the user's clicks into visibility changes of three views. The
 * shared timer calls onTimer, which ticks the session with this object as listener, and the
 * reports come back through the listener methods. The user's answer to the offer goes the other
 * way, through startDownload. The view pointers are null until setViews supplies them, and until
 * then the show and hide helpers do nothing.
 */
#include "dravo/views/UpdateNotification.h"

#include "dravo/UpdateSession.h"
#include "dravo/views/ProgressMeter.h"
#include "dravo/views/UpdateInfoIcon.h"
#include "dravo/views/UpdateMessageBox.h"

#include <cstring>

namespace Dravo {

CUpdateNotification::CUpdateNotification(const Velmo::CRect& size, CUpdateSession* session)
    : CView(size), session_(session)
{
}

// Copying registers no timer: the copy ticks the shared session only after its own attached has
// run.
CUpdateNotification::CUpdateNotification(const CUpdateNotification& other)
    : CView(other), Velmo_Animation(other), IDravoSessionListener(), CTimerObject(), session_(other.session_),
      icon_(other.icon_), messageBox_(other.messageBox_), progressMeter_(other.progressMeter_)
{
}

CUpdateNotification::~CUpdateNotification()
{
    // The session reports only from its tick, but it keeps a pointer to its listener.
    if (session_)
        session_->clearListener();
}

void CUpdateNotification::draw(Velmo::CDrawContext* /*context*/)
{
    storeDirty(false);
}

bool CUpdateNotification::attached(Velmo::CView* parent)
{
    // The timer is handed this object's address, so removed must take it out again.
    Velmo::addTimer(this, kTimerIntervalMs, false);
    return CView::attached(parent);
}

bool CUpdateNotification::removed(Velmo::CView* parent)
{
    Velmo::removeTimer(this);
    return CView::removed(parent);
}

bool CUpdateNotification::isKindOf(const char* name) const
{
    return name && (std::strcmp(name, "CUpdateNotification") == 0 || std::strcmp(name, "CView") == 0);
}

Velmo::CView* CUpdateNotification::clone() const
{
    return new CUpdateNotification(*this);
}

const char* CUpdateNotification::className() const
{
    return "CUpdateNotification";
}

bool CUpdateNotification::showsNotification()
{
    return true;
}

void* CUpdateNotification::parentWindow()
{
    return nullptr;
}

void CUpdateNotification::onUpdateAvailable()
{
    showIcon(true);
}

void CUpdateNotification::onDownloadProgress(float progress)
{
    if (progressMeter_)
        progressMeter_->follow(progress);
}

void CUpdateNotification::onDownloadFinished()
{
    showIcon(false);
    showMessageBox(CUpdateMessageBox::kModeFinished);
    showProgressMeter(false);
}

void CUpdateNotification::onDownloadFailed()
{
    // The message box needs no change here, because acceptOffer hid it when the download began.
    showProgressMeter(false);
    showIcon(true);
}

void CUpdateNotification::onTimer(unsigned /*elapsedMs*/)
{
    if (session_)
        session_->tick(this);
}

void CUpdateNotification::openOffer()
{
    showIcon(false);
    showMessageBox(CUpdateMessageBox::kModeOffer);
    showProgressMeter(false);
}

void CUpdateNotification::acceptOffer()
{
    // The meter gets 0 before the download starts, so this reset cannot overwrite a report from
    // the new download. On a second try it replaces the last value followed, say 0.6.
    if (progressMeter_) {
        progressMeter_->setVisible(true);
        progressMeter_->follow(0.0f);
    }
    if (session_)
        session_->startDownload(true, this);
    hideMessageBox();
}

void CUpdateNotification::declineOffer()
{
    showIcon(true);
    hideMessageBox();
    showProgressMeter(false);
    // A refusal also reaches the session, through the same call with false.
    if (session_)
        session_->startDownload(false, this);
}

void CUpdateNotification::closeFinished()
{
    hideMessageBox();
}

void CUpdateNotification::setViews(CUpdateInfoIcon* icon, CUpdateMessageBox* messageBox,
                                   CProgressMeter* meter) noexcept
{
    icon_ = icon;
    messageBox_ = messageBox;
    progressMeter_ = meter;
}

void CUpdateNotification::showIcon(bool visible)
{
    if (icon_)
        icon_->setVisible(visible);
}

void CUpdateNotification::showMessageBox(int32_t mode)
{
    if (!messageBox_)
        return;
    // The mode is set first, so the box does not become visible in its previous mode.
    messageBox_->setMode(mode);
    messageBox_->setVisible(true);
}

void CUpdateNotification::hideMessageBox()
{
    if (messageBox_)
        messageBox_->setVisible(false);
}

void CUpdateNotification::showProgressMeter(bool visible)
{
    if (progressMeter_)
        progressMeter_->setVisible(visible);
}

} // namespace Dravo
