/*
 * The editor passes its read-out parameter and resting text to setReadoutParameter(), and
 * mouseMoved() uses both later, so they must outlive the frame's use of them.
 */
#include "editor/MyFrame.h"

#include "orvek/ParameterProperty.h"

CMyFrame::CMyFrame(const Velmo::CRect& size, void* systemWindow, Velmo::CVelmorraEditor* editor)
    : Velmo::CFrame(size, systemWindow, editor)
{
}

CMyFrame::~CMyFrame() = default;

int32_t CMyFrame::mouseMoved(const Velmo::CPoint& where, int32_t buttons)
{
    // The base class goes first because its result decides: 0 and kMouseNotHandled both mean no
    // view took the move.
    const int32_t result = Velmo::CFrame::mouseMoved(where, buttons);
    const bool taken = result != 0 && result != Velmo::kMouseNotHandled;
    if (!taken && readout_ && readout_->textBuffer() != emptyText_) {
        readout_->setTextBuffer(emptyText_, 1);
        readout_->notifyListeners();
    }
    return result;
}

void CMyFrame::invalidateAll()
{
    invalidRect(viewSize());
    storeDirty(false);
}

void CMyFrame::setReadoutParameter(Orvek::ParameterProperty* parameter, char* emptyText) noexcept
{
    readout_ = parameter;
    emptyText_ = emptyText;
}
