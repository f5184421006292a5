#pragma once

#include "dravo/IDravoSessionListener.h"
#include "dravo/views/Velmo_Animation.h"

#include "velmo/views/SharedTimer.h"
#include "velmo/views/View.h"

namespace Dravo {

class CProgressMeter;
class CUpdateInfoIcon;
class CUpdateMessageBox;
class CUpdateSession;

// The invisible hub of the update views: the session's listener, stepping the session
// from the shared timer every 15 ms while attached, and showing or hiding the info icon,
// the message box and the progress meter as the session reports and the user clicks.
//
// Nothing here is owned: the container owns the three views, the caller the session,
// which must outlive the notification (its destruction clears the session's listener).
// Any of the three views may be missing; each step that needs one skips it. GUI thread
// only: the session calls the listener operations from its tick.
class CUpdateNotification : public Velmo::CView,
                            public Velmo::Velmo_Animation,
                            public IDravoSessionListener,
                            public Velmo::CTimerObject {
public:
    static constexpr int32_t kTimerIntervalMs = 15;

    CUpdateNotification(const Velmo::CRect& size, CUpdateSession* session);
    // Shares the session and the views, retaining none of them.
    CUpdateNotification(const CUpdateNotification& other);
    ~CUpdateNotification() override;

    void draw(Velmo::CDrawContext* context) override;
    bool removed(Velmo::CView* parent) override;
    bool attached(Velmo::CView* parent) override;
    bool isKindOf(const char* name) const override;
    Velmo::CView* clone() const override;
    const char* className() const override;

    bool showsNotification() override;
    void* parentWindow() override;
    void onUpdateAvailable() override;
    void onDownloadProgress(float progress) override;
    void onDownloadFinished() override;
    // The offer stays one click away, as after "Cancel", so the user may try again.
    void onDownloadFailed() override;

    void onTimer(unsigned elapsedMs) override;

    // What the clicks in the views do.
    // The icon: the offer opens.
    void openOffer();
    // "OK" in the offer: the ring appears and the download starts.
    void acceptOffer();
    // "Cancel" in the offer: back to the icon.
    void declineOffer();
    // "OK" after the download.
    void closeFinished();

    void setViews(CUpdateInfoIcon* icon, CUpdateMessageBox* messageBox, CProgressMeter* meter) noexcept;
    CUpdateSession* session() const noexcept { return session_; }
    CUpdateInfoIcon* icon() const noexcept { return icon_; }
    CUpdateMessageBox* messageBox() const noexcept { return messageBox_; }
    CProgressMeter* progressMeter() const noexcept { return progressMeter_; }

private:
    void showIcon(bool visible);
    void showMessageBox(int32_t mode);
    void hideMessageBox();
    void showProgressMeter(bool visible);

    CUpdateSession* session_;
    CUpdateInfoIcon* icon_ = nullptr;
    CUpdateMessageBox* messageBox_ = nullptr;
    CProgressMeter* progressMeter_ = nullptr;
};

} // namespace Dravo
