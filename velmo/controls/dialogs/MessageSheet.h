#pragma once

#include "core/MessageBox.h"

#include <functional>

namespace Velmo {

class CFrame;

using MessageAnswered = std::function<void(Core::MessageAnswer answer)>;

// A message box of the core's kind shown as the frame's modal sheet: its buttons in their
// order, Return the first, Escape the safe one (Cancel, else No). The answer comes later,
// once the sheet is answered. A test's message-box script answers at once instead. Without
// a frame to show it in, the message goes to standard error and the safe answer comes at
// once, so that no message is lost without a trace.
void askInFrame(CFrame* frame, const Core::MessageBoxRequest& request, MessageAnswered answered);

// The sheet's request for a message box.
struct SheetRequest;
SheetRequest sheetRequestOf(const Core::MessageBoxRequest& request);

} // namespace Velmo
