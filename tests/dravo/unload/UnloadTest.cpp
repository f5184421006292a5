// A library is unloaded while its HTTP client waits for a name server that hangs: nothing
// of it may run afterwards, and closing it must not wait for the name server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <netdb.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kSlowSuffix = ".slow.test";
constexpr auto kLookupTakes = std::chrono::seconds(2);

// What this program's resolver has seen. Lookups of other names go to the C library.
struct SlowResolver {
    std::mutex mutex;
    std::map<const gaicb*, int> requests; // asynchronous ones and their state
    std::atomic<int> started{0};
    std::atomic<int> answered{0};
};

SlowResolver& slowResolver()
{
    static SlowResolver resolver;
    return resolver;
}

bool isSlowName(const char* name)
{
    const std::size_t length = name ? std::strlen(name) : 0;
    const std::size_t suffix = std::strlen(kSlowSuffix);
    return length > suffix && std::strcmp(name + length - suffix, kSlowSuffix) == 0;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int stateOf(const gaicb* request, bool& known)
{
    std::lock_guard<std::mutex> guard(slowResolver().mutex);
    const auto found = slowResolver().requests.find(request);
    known = found != slowResolver().requests.end();
    return known ? found->second : 0;
}

} // namespace

#define ZX_EXPORT extern "C" __attribute__((visibility("default")))

ZX_EXPORT int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (!isSlowName(node))
        return next<decltype(&getaddrinfo)>("getaddrinfo")(node, service, hints, result);
    ++slowResolver().started;
    std::this_thread::sleep_for(kLookupTakes);
    ++slowResolver().answered;
    return EAI_NONAME;
}

ZX_EXPORT int getaddrinfo_a(int mode, gaicb* list[], int count, sigevent* notification)
{
    if (count != 1 || !list[0] || !isSlowName(list[0]->ar_name))
        return next<decltype(&getaddrinfo_a)>("getaddrinfo_a")(mode, list, count, notification);
    const gaicb* request = list[0];
    {
        std::lock_guard<std::mutex> guard(slowResolver().mutex);
        slowResolver().requests[request] = EAI_INPROGRESS;
    }
    ++slowResolver().started;
    // This program's thread, as the C library's would be: never code of the probe.
    std::thread([request] {
        std::this_thread::sleep_for(kLookupTakes);
        std::lock_guard<std::mutex> guard(slowResolver().mutex);
        slowResolver().requests[request] = EAI_NONAME;
        ++slowResolver().answered;
    }).detach();
    return 0;
}

ZX_EXPORT int gai_error(gaicb* request)
{
    bool known = false;
    const int state = stateOf(request, known);
    return known ? state : next<decltype(&gai_error)>("gai_error")(request);
}

ZX_EXPORT int gai_suspend(const gaicb* const list[], int count, const timespec* timeout)
{
    bool known = false;
    const int state = count == 1 ? stateOf(list[0], known) : 0;
    if (!known)
        return next<decltype(&gai_suspend)>("gai_suspend")(list, count, timeout);
    if (state != EAI_INPROGRESS)
        return 0;
    if (timeout)
        ::nanosleep(timeout, nullptr);
    return EAI_AGAIN;
}

ZX_EXPORT int gai_cancel(gaicb* request)
{
    bool known = false;
    const int state = stateOf(request, known);
    if (!known)
        return next<decltype(&gai_cancel)>("gai_cancel")(request);
    return state == EAI_INPROGRESS ? EAI_NOTCANCELED : EAI_ALLDONE;
}

namespace {

enum Outcome : int {
    kClean = 0,
    kCannotLoad = 10,
    kNoLookup = 11,
    kWaitedForTheLookup = 12,
    kStillLoaded = 13,
    kLookupNeverEnded = 14,
};

bool waitFor(const std::atomic<int>& counter)
{
    for (int i = 0; i < 1000 && counter == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return counter > 0;
}

// In a child process, so that a crash after the unload is seen as one.
int unloadDuringASlowLookup()
{
    void* library = ::dlopen(ZX_UNLOAD_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    const auto open = library ? reinterpret_cast<void* (*)(const char*)>(::dlsym(library, "probeOpen")) : nullptr;
    const auto close = library ? reinterpret_cast<void (*)(void*)>(::dlsym(library, "probeClose")) : nullptr;
    void* probe = open ? open("updates.slow.test") : nullptr;
    if (!probe || !close)
        return kCannotLoad;
    if (!waitFor(slowResolver().started))
        return kNoLookup;
    close(probe);
    if (slowResolver().answered > 0)
        return kWaitedForTheLookup;
    ::dlclose(library);
    if (::dlopen(ZX_UNLOAD_PROBE_PATH, RTLD_NOW | RTLD_NOLOAD))
        return kStillLoaded; // then nothing below would show a thread left behind
    // A thread of the probe still in the lookup would now return into unmapped code.
    if (!waitFor(slowResolver().answered))
        return kLookupNeverEnded;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return kClean;
}

TEST(Unload, DuringASlowNameLookupNeitherCrashesNorWaitsForIt)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(unloadDuringASlowLookup());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the child died of signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kClean);
}

} // namespace
