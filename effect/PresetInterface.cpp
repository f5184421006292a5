/*
 * Sets up the preset-name parameter without a text buffer and labels its state container with
 * kContainerId.
 */
#include "effect/PresetInterface.h"

#include "effect/PresetState.h"

CPresetInterface::CPresetInterface()
{
    setup(PresetState::kPresetNameDescriptor);
    setTextBuffer(nullptr, 0);
    presetState_.setId(PresetState::kContainerId);
    presetState_.setName(PresetState::kContainerId);
}

CPresetInterface::~CPresetInterface() = default;
