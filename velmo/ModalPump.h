#pragma once

namespace Velmo {

class CFrame;

// What the GUI thread keeps doing while it waits inside a modal dialog or menu: the shared
// timer's ticks and the frame's repaints. The window layer installs a pump that also
// serves its own event queue; without one, the shared timer is pumped and the frame draws
// its dirty rectangles.
using ModalPump = void (*)(CFrame* frame);

// Null puts the default back. GUI thread.
void setModalPump(ModalPump pump) noexcept;
// One round of the pump; the frame may be null.
void pumpWhileModal(CFrame* frame);

} // namespace Velmo
