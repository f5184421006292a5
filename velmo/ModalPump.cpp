/*
 * Holds one process-wide pump in an atomic pointer; a null pointer selects the default round.
 */
#include "velmo/ModalPump.h"

#include "velmo/Frame.h"
#include "velmo/SharedTimer.h"

#include <atomic>

namespace Velmo {
namespace {

std::atomic<ModalPump> installedPump{nullptr};

void defaultPump(CFrame* frame)
{
    pumpSharedTimer();
    if (frame)
        frame->drawNow();
}

} // namespace

void setModalPump(ModalPump pump) noexcept
{
    installedPump.store(pump);
}

void pumpWhileModal(CFrame* frame)
{
    // Loaded once, so the pointer tested is the pointer called.
    if (ModalPump pump = installedPump.load())
        pump(frame);
    else
        defaultPump(frame);
}

} // namespace Velmo
