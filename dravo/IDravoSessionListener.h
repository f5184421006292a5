#pragma once

namespace Dravo {

// What an update session tells the one who shows it. Every operation is called on the
// GUI thread, from the session's tick, so a listener may touch its views directly.
class IDravoSessionListener {
public:
    // True when the listener shows the offer itself; false to have the session ask with a
    // message box.
    virtual bool showsNotification() = 0;
    // Owner window of that message box (none is fine).
    virtual void* parentWindow() = 0;
    // An update is available: show the offer.
    virtual void onUpdateAvailable() = 0;
    // Download progress from 0 to 1 (not called while the size is unknown).
    virtual void onDownloadProgress(float progress) = 0;
    // The installer is on the desktop (never run, never executable).
    virtual void onDownloadFinished() = 0;
    // The download did not arrive whole; nothing was left on the desktop.
    virtual void onDownloadFailed() = 0;

protected:
    ~IDravoSessionListener() = default;
};

} // namespace Dravo
