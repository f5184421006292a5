#include "orvek/IdleList.h"

#include "orvek/PluginEditor.h"

#include <mutex>
#include <stdexcept>

namespace Orvek {

namespace {

class DepthGuard {
public:
    explicit DepthGuard(int& depth) noexcept : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

} // namespace

IdleList::~IdleList()
{
    std::lock_guard lock(mutex_);
    timerRunning_ = false;
    nodes_.clear();
}

void IdleList::add(IPluginEditor* editor)
{
    std::lock_guard lock(mutex_);
    if (nodes_.size() >= kMaxNodes)
        throw std::length_error("list<T> too long");
    nodes_.push_back(Node{editor, false});
    // Started under the same lock hold as the append, so a tick that stops the timer
    // cannot leave this editor without idle calls.
    if (!timerRunning_) {
        timerRunning_ = true;
        lastTick_ = Clock::now();
    }
}

void IdleList::remove(IPluginEditor* editor)
{
    std::lock_guard lock(mutex_);
    for (Node& node : nodes_) {
        if (node.editor == editor)
            node.removed = true;
    }
}

void IdleList::tick(const IPluginEditor* idledAlready)
{
    tick(Clock::now(), idledAlready);
}

void IdleList::tick(Clock::time_point now, const IPluginEditor* idledAlready)
{
    Core::CTryLock lock(mutex_);
    if (!lock || !timerRunning_ || now - lastTick_ < kInterval)
        return;
    lastTick_ = now;
    runTimerProcedure(idledAlready);
}

void IdleList::runTimerProcedure(const IPluginEditor* idledAlready)
{
    if (nodes_.empty()) {
        // Stopped while the lock is still held: an add cannot slip in between.
        timerRunning_ = false;
        return;
    }
    DepthGuard depth(tickDepth_);
    if (tickDepth_ == 1)
        unlinkRemoved();
    // Appends during an idle call do not invalidate the iterator, and nested ticks never
    // unlink, so the walk stays valid.
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
        if (it->removed || !it->editor || it->editor == idledAlready)
            continue;
        if (it->editor->isOpen())
            it->editor->idle();
    }
}

void IdleList::unlinkRemoved() noexcept
{
    nodes_.remove_if([](const Node& node) { return node.removed; });
}

bool IdleList::isTimerRunning() const
{
    std::lock_guard lock(mutex_);
    return timerRunning_;
}

std::size_t IdleList::size() const
{
    std::lock_guard lock(mutex_);
    return nodes_.size();
}

IdleList& processIdleList()
{
    static IdleList list;
    return list;
}

} // namespace Orvek
