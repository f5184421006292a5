#include "dravo/UpdateSession.h"

#include "dravo/DownloadDestination.h"
#include "dravo/KeyValueText.h"
#include "dravo/NotifierHelpers.h"
#include "dravo/RegistrySettings.h"

#include "core/FileHandle.h"
#include "core/StringFormat.h"
#include "core/UserFolders.h"

#include <chrono>
#include <cstdio>
#include <vector>

#ifndef ZX_UPDATE_HOST
#define ZX_UPDATE_HOST ""
#endif

namespace Dravo {
namespace {

constexpr const char* kLastCheckValue = "LastUpdateCheck";
constexpr const char* kUpdateHostValue = "UpdateHost";
constexpr const char* kCacheFileName = "0.cache";
constexpr const char* kQuery = "update_available.php?WEB_ID=%s&VERSION=%s&INTERFACE=%s&PLATFORM=%s";
constexpr const char* kOfferTitle = "Update Available";
constexpr const char* kOfferText = "A update for %s is available, should it be downloaded to your desktop?";

// Which session of the process runs the check. Session numbers only grow, so a number is
// never reused by a later session.
struct ProcessSessions {
    std::mutex mutex;
    int live = 0;
    int lastNumber = 0;
    int owner = -1;
};

ProcessSessions& processSessions()
{
    static ProcessSessions sessions;
    return sessions;
}

int registerSession()
{
    auto& sessions = processSessions();
    std::lock_guard<std::mutex> guard(sessions.mutex);
    ++sessions.live;
    return ++sessions.lastNumber;
}

void unregisterSession(int number)
{
    auto& sessions = processSessions();
    std::lock_guard<std::mutex> guard(sessions.mutex);
    if (--sessions.live <= 0 || sessions.owner == number)
        sessions.owner = -1; // the next session to tick takes over
}

uint64_t systemSeconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

uint64_t steadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string printableText(const char* text)
{
    std::string out;
    for (const char* c = text; c && *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F)
            out += *c;
    return out;
}

} // namespace

CUpdateSession::CUpdateSession()
    : instanceNumber_(registerSession()), wallClock_(systemSeconds), tickClock_(steadyMilliseconds)
{
}

CUpdateSession::~CUpdateSession()
{
    client_.stop(); // wakes whatever the workers wait for; they end promptly
    checkThread_.reset();
    downloadThread_.reset();
    unregisterSession(instanceNumber_);
}

void CUpdateSession::configure(const char* displayName, const char* productCode, uint32_t version, void* spare)
{
    displayName_.assign(displayName);
    productCode_.assign(productCode);
    version_ = version;
    spare_ = spare;
    client_.setUserAgent(printableText(displayName) + "/" + formatVersion(version));
    readCache();
}

void CUpdateSession::setInterfaceName(const char* name)
{
    interfaceName_ = name ? name : "";
}

void CUpdateSession::setClocks(WallClock wall, TickClock tick)
{
    wallClock_ = wall ? std::move(wall) : WallClock(systemSeconds);
    tickClock_ = tick ? std::move(tick) : TickClock(steadyMilliseconds);
}

std::string CUpdateSession::productPage() const
{
    std::lock_guard<std::mutex> guard(dataMutex_);
    return productPage_;
}

std::string CUpdateSession::downloadPath() const
{
    std::lock_guard<std::mutex> guard(dataMutex_);
    return downloadPath_;
}

std::string CUpdateSession::downloadedFile() const
{
    std::lock_guard<std::mutex> guard(dataMutex_);
    return downloadedFile_;
}

std::string CUpdateSession::cachePath() const
{
    // Without a known data folder there is no cache: never a path relative to the host's
    // working folder.
    char path[kFolderPathSize];
    if (!*specialFolderPath(path, Core::kApplicationDataFolder, nullptr))
        return {};
    const std::string folder
        = std::string(ProductIdentity::kMaker) + "/" + displayName_.c_str() + "/" + kCacheFileName;
    return specialFolderPath(path, Core::kApplicationDataFolder, folder.c_str());
}

bool CUpdateSession::workerRunning() const
{
    return (checkThread_ && !checkThread_->finished()) || (downloadThread_ && !downloadThread_->finished());
}

bool CUpdateSession::isDownloading() const
{
    return downloadThread_ && !downloadThread_->finished();
}

void CUpdateSession::resetState()
{
    if (!workerRunning())
        state_ = kNotChecked;
}

void CUpdateSession::clearListener()
{
    std::lock_guard<Core::CMutex> guard(listenerLock_);
    listener_ = nullptr;
}

void CUpdateSession::tick(IDravoSessionListener* listener)
{
    deliverReports(listener);
    if (state_ == kFinished || !takeOwnership() || !startDelayPassed())
        return;
    if (state_ == kNotChecked)
        decideWhetherDue();
    if (state_ == kCheckDue)
        startCheck();
    if (state_ == kUpdateAvailable)
        offerUpdate(listener);
}

bool CUpdateSession::takeOwnership() const
{
    auto& sessions = processSessions();
    std::lock_guard<std::mutex> guard(sessions.mutex);
    if (sessions.owner >= 0 && sessions.owner != instanceNumber_)
        return false;
    sessions.owner = instanceNumber_;
    return true;
}

bool CUpdateSession::startDelayPassed()
{
    const uint64_t now = tickClock_();
    if (!ticking_) {
        ticking_ = true;
        firstTick_ = now;
    }
    return now - firstTick_ > kStartDelayMs;
}

void CUpdateSession::decideWhetherDue()
{
    CRegistrySettings settings;
    settings.setKey(kMaker, displayName_.c_str());
    std::string stored;
    settings.read(kLastCheckValue, stored, "0");
    const uint64_t last = parseUnsigned64(stored.c_str());
    // Unsigned: a time in the future (a clock set back) counts as long ago.
    state_ = wallClock_() - last > kCheckIntervalSeconds ? kCheckDue : kFinished;
}

void CUpdateSession::startCheck()
{
    // The product code names the product key, whose case the settings store ignores.
    CRegistrySettings settings;
    settings.setKey(kMaker, productCode_.c_str());
    std::string host;
    settings.read(kUpdateHostValue, host, ZX_UPDATE_HOST);
    if (!parseServiceAddress(host, service_)) {
        state_ = kFinished; // no service configured: no request at all
        return;
    }
    state_ = kBusy;
    checkThread_.reset();
    checkThread_ = Core::Threads::createThread(checkRoutine, this, -1);
    if (!checkThread_)
        state_ = kFinished;
}

void CUpdateSession::offerUpdate(IDravoSessionListener* listener)
{
    state_ = kBusy;
    if (!listener) {
        state_ = kFinished; // nobody to offer it to in this run
        return;
    }
    if (listener->showsNotification()) {
        listener->onUpdateAvailable();
        return;
    }
    if (showNotifierMessageBox(listener->parentWindow(), kBoxQuestion, kOfferTitle, kOfferText,
                               displayName_.c_str())) {
        startDownloadThread(listener);
    } else {
        writeLastCheck();
    }
    state_ = kFinished;
}

void CUpdateSession::startDownload(bool confirmed, IDravoSessionListener* listener)
{
    if (!confirmed || !listener || !listener->showsNotification())
        return;
    if (startDownloadThread(listener))
        state_ = kFinished;
}

bool CUpdateSession::startDownloadThread(IDravoSessionListener* listener)
{
    if (isDownloading() || downloadPath().empty())
        return false;
    {
        std::lock_guard<Core::CMutex> guard(listenerLock_);
        listener_ = listener;
    }
    downloadThread_.reset();
    downloadThread_ = Core::Threads::createThread(downloadRoutine, this, -1);
    return downloadThread_ != nullptr;
}

void CUpdateSession::checkRoutine(void* context, Core::Threads::StopFlag&)
{
    static_cast<CUpdateSession*>(context)->runCheck();
}

void CUpdateSession::downloadRoutine(void* context, Core::Threads::StopFlag&)
{
    static_cast<CUpdateSession*>(context)->runDownload();
}

void CUpdateSession::runCheck()
{
    std::string query;
    Core::formatString(query, kQuery, productCode_.c_str(), formatVersion(version_).c_str(), interfaceName_.c_str(),
                       kPlatform);
    std::vector<char> answer;
    if (client_.request(service_.host.c_str(), service_.port, "%s", answer, nullptr, nullptr, query.c_str())
        != HttpResult::kOk) {
        state_ = kFinished; // the cache keeps the page of the last good answer
        return;
    }
    CKeyValueText text(answer.data(), answer.size());
    const std::string page = text.getValue("PRODUCT_PAGE");
    {
        std::lock_guard<std::mutex> guard(dataMutex_);
        productPage_ = page;
    }
    writeCache(page);
    std::string path;
    if (!text.isTrue("UPDATE") || !pathOnService(text.getValue("URL"), service_, path)) {
        state_ = kFinished;
        return;
    }
    {
        std::lock_guard<std::mutex> guard(dataMutex_);
        downloadPath_ = path;
    }
    state_ = kUpdateAvailable;
}

int CUpdateSession::downloadCallback(void* context, int event, float value, uint64_t)
{
    auto* session = static_cast<CUpdateSession*>(context);
    Reports reports;
    if (event == kHttpProgress && value >= 0.0f) {
        reports.hasProgress = true;
        reports.progress = value;
    } else if (event == kHttpFinished) {
        reports.hasProgress = true;
        reports.progress = 1.0f;
    }
    if (reports.hasProgress)
        session->report(reports);
    return 1;
}

void CUpdateSession::runDownload()
{
    const std::string path = downloadPath();
    char desktop[kFolderPathSize];
    specialFolderPath(desktop, Core::kDesktopFolder, nullptr);
    const std::string target = *desktop ? reserveNewFile(desktop, downloadFileName(path)) : std::string();
    Reports outcome;
    if (!target.empty()
        && client_.download(service_.host.c_str(), service_.port, "%s", target.c_str(), downloadCallback, this,
                            path.c_str())) {
        writeLastCheck();
        {
            std::lock_guard<std::mutex> guard(dataMutex_);
            downloadedFile_ = target;
        }
        outcome.finished = true;
    } else {
        if (!target.empty())
            std::remove(target.c_str()); // the empty file that held the name
        outcome.failed = true;
    }
    report(outcome);
}

void CUpdateSession::report(const Reports& reports)
{
    std::lock_guard<std::mutex> guard(reportsMutex_);
    if (reports.hasProgress) {
        reports_.hasProgress = true;
        reports_.progress = reports.progress; // only the latest fraction matters
    }
    reports_.finished = reports_.finished || reports.finished;
    reports_.failed = reports_.failed || reports.failed;
}

void CUpdateSession::deliverReports(IDravoSessionListener* candidate)
{
    std::lock_guard<Core::CMutex> guard(listenerLock_);
    Reports pending;
    {
        std::lock_guard<std::mutex> reportsGuard(reportsMutex_);
        const bool anyPending = reports_.hasProgress || reports_.finished || reports_.failed;
        // A reopened editor's notification takes over a download that is still running.
        if (!listener_ && candidate && (isDownloading() || anyPending) && candidate->showsNotification())
            listener_ = candidate;
        if (!listener_ || !anyPending)
            return;
        pending = reports_;
        reports_ = Reports{};
    }
    if (pending.hasProgress)
        listener_->onDownloadProgress(pending.progress);
    if (pending.finished)
        listener_->onDownloadFinished();
    if (pending.failed)
        listener_->onDownloadFailed();
}

void CUpdateSession::readCache()
{
    const std::string path = cachePath();
    Core::FileHandle file{path.empty() ? nullptr : std::fopen(path.c_str(), "rb")};
    if (!file)
        return;
    std::vector<char> text(kMaxCacheSize + 1);
    const std::size_t size = std::fread(text.data(), 1, text.size(), file.get());
    if (size > kMaxCacheSize)
        return; // not a cache this notifier wrote
    CKeyValueText cache(text.data(), size);
    std::lock_guard<std::mutex> guard(dataMutex_);
    productPage_ = cache.getValue("PRODUCT_PAGE");
}

void CUpdateSession::writeCache(const std::string& page) const
{
    const std::string path = cachePath();
    const std::string text = "PRODUCT_PAGE=" + page + "\n";
    if (!path.empty() && createFolders(path.substr(0, path.find_last_of('/')).c_str()))
        writeWholeFile(path.c_str(), text.data(), text.size()); // an unwritable cache is no failure
}

void CUpdateSession::writeLastCheck() const
{
    CRegistrySettings settings;
    settings.setKey(kMaker, displayName_.c_str());
    std::string now;
    Core::formatString(now, "%llu", static_cast<unsigned long long>(wallClock_()));
    settings.write(kLastCheckValue, now.c_str());
}

} // namespace Dravo
