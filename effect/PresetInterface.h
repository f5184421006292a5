#pragma once

#include "orvek/ParameterProperty.h"
#include "orvek/PresetStateContainer.h"

#include <cstdint>

// The editor's preset object: a text parameter "PRESETNAME" (index "MANP") that the
// preset display listens to, the browser's bookkeeping and a state container of the
// effect's kind. The owner is the object the editor gets from its base; it is not owned.
class CPresetInterface : public Orvek::ParameterProperty {
public:
    CPresetInterface();
    ~CPresetInterface() override;
    CPresetInterface(const CPresetInterface&) = delete;
    CPresetInterface& operator=(const CPresetInterface&) = delete;

    void setOwner(void* owner) noexcept { owner_ = owner; }
    void* owner() const noexcept { return owner_; }
    PresetStateContainer& presetState() noexcept { return presetState_; }

private:
    int32_t reserved_[4] = {0, 0, 0, 0};
    int32_t selectedFolder_ = -1;
    int32_t selectedCount_ = 0;
    int32_t selectedPreset_ = -1;
    bool listDirty_ = true;
    bool folderDirty_ = true;
    void* owner_ = nullptr;
    PresetStateContainer presetState_;
};
