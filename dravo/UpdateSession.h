#pragma once

#include "ProductIdentity.h"

#include "dravo/IDravoSessionListener.h"
#include "dravo/ServiceAddress.h"
#include "dravo/SimpleHTTPDownloader.h"

#include "core/CString.h"
#include "core/Mutex.h"
#include "core/Threads.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Dravo {

// Finds out, at most about once a day, whether the update service knows a newer version,
// has the listener offer it and downloads the accepted installer to the desktop. The GUI
// thread drives it with tick(); a check thread asks the service and a download thread
// fetches the file. Only one session per process (the owner) runs its checks; when the
// owner goes, the next session to tick takes over.
//
// The service is the setting "UpdateHost" ("host" or "host:port") under the product's
// key; with none set the session ends quietly without opening a socket. An offered file
// must lie on that same host; it is saved under a plain name that never replaces an
// existing file, is never made executable and is never run.
class CUpdateSession {
public:
    enum State : int { kFinished = -1, kNotChecked = 0, kCheckDue = 1, kUpdateAvailable = 2, kBusy = 3 };

    static constexpr uint64_t kCheckIntervalSeconds = 79200; // 22 hours
    static constexpr uint64_t kStartDelayMs = 1000;
    static constexpr const char* kMaker = ProductIdentity::kMakerKey;
    static constexpr const char* kPlatform = "LINUX_X64";
    static constexpr std::size_t kMaxCacheSize = 64 * 1024;

    using WallClock = std::function<uint64_t()>; // seconds since 1970
    using TickClock = std::function<uint64_t()>; // milliseconds, any origin

    CUpdateSession();
    ~CUpdateSession();
    CUpdateSession(const CUpdateSession&) = delete;
    CUpdateSession& operator=(const CUpdateSession&) = delete;

    // Names are cut at 127 characters. Reads the cached product page.
    void configure(const char* displayName, const char* productCode, uint32_t version, void* spare);

    // One step of the state machine; GUI thread. Also hands the listener what the
    // download thread has reported since the last call.
    void tick(IDravoSessionListener* listener);

    // The user accepted (confirmed) the offer shown by listener: the download starts.
    // Ignored when not confirmed, without an offer, or while a download runs.
    void startDownload(bool confirmed, IDravoSessionListener* listener);

    bool isDone() const noexcept { return state_ == kFinished; }
    // Back to the first state, so a session left half-way by an earlier editor starts
    // again; a session whose worker is still running keeps its state (a reopened editor
    // joins it).
    void resetState();
    void clearListener();
    bool isDownloading() const;

    // Tests and callers that know more.
    void setInterfaceName(const char* name);
    void setClocks(WallClock wall, TickClock tick);
    CSimpleHTTPDownloader& client() noexcept { return client_; }

    int state() const noexcept { return state_; }
    int instanceNumber() const noexcept { return instanceNumber_; }
    std::string productPage() const;
    // The offered file's path on the service ("/dir/setup.exe").
    std::string downloadPath() const;
    // Where the last download was saved; empty until one finished.
    std::string downloadedFile() const;
    std::string cachePath() const;
    const char* displayName() const noexcept { return displayName_.c_str(); }

private:
    struct Reports {
        bool hasProgress = false;
        float progress = 0.0f;
        bool finished = false;
        bool failed = false;
    };

    static void checkRoutine(void* context, Core::Threads::StopFlag& stop);
    static void downloadRoutine(void* context, Core::Threads::StopFlag& stop);
    static int downloadCallback(void* context, int event, float value, uint64_t received);

    bool takeOwnership() const;
    bool startDelayPassed();
    void decideWhetherDue();
    void startCheck();
    void offerUpdate(IDravoSessionListener* listener);
    bool startDownloadThread(IDravoSessionListener* listener);
    void runCheck();
    void runDownload();
    void deliverReports(IDravoSessionListener* candidate);
    void report(const Reports& reports);
    void readCache();
    void writeCache(const std::string& productPage) const;
    void writeLastCheck() const;
    bool workerRunning() const;

    const int instanceNumber_;
    Core::CStringBufferd128 displayName_;
    Core::CStringBufferd128 productCode_;
    uint32_t version_ = 0;
    void* spare_ = nullptr; // kept for callers; the check never reads it
    std::string interfaceName_;

    std::atomic<int> state_{kNotChecked};
    bool ticking_ = false;
    uint64_t firstTick_ = 0;
    ServiceAddress service_;

    WallClock wallClock_;
    TickClock tickClock_;

    mutable std::mutex dataMutex_; // guards the strings the workers write
    std::string productPage_;
    std::string downloadPath_;
    std::string downloadedFile_;

    Core::CMutex listenerLock_; // guards listener_
    IDravoSessionListener* listener_ = nullptr;
    // Reports of the download thread wait here for the GUI thread; never dropped.
    std::mutex reportsMutex_;
    Reports reports_;

    CSimpleHTTPDownloader client_;
    Core::Threads::ThreadHandle checkThread_;
    Core::Threads::ThreadHandle downloadThread_;
};

} // namespace Dravo
