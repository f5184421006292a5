#pragma once

#include "velmo/views/Frame.h"

namespace Orvek {
class ParameterProperty;
}

// The editor's frame: when the mouse moves over no control it resets the editor's
// read-out parameter to the empty text (and tells its listeners), unless it already
// shows that text.
class CMyFrame : public Velmo::CFrame {
public:
    CMyFrame(const Velmo::CRect& size, void* systemWindow, Velmo::CVelmorraEditor* editor);
    ~CMyFrame() override;

    int32_t mouseMoved(const Velmo::CPoint& where, int32_t buttons) override;
    // The whole view rectangle is invalidated; the dirty flag is cleared.
    void invalidateAll() override;

    // The read-out parameter (none until the editor sets it) and the text it rests at.
    void setReadoutParameter(Orvek::ParameterProperty* parameter, char* emptyText) noexcept;
    Orvek::ParameterProperty* readoutParameter() const noexcept { return readout_; }

private:
    Orvek::ParameterProperty* readout_ = nullptr;
    char* emptyText_ = nullptr;
};
