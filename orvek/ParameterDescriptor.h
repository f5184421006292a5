#pragma once

#include <cstdint>

// One row of an effect's parameter table, read by ParameterProperty::setup in field order.
// The row number is the parameter's index for the host, the editor and the state chunk.
struct ParameterDescriptor {
    const char* identifier;
    const char* shortName;
    const char* longName;
    float minimum;
    float maximum;
    float initialValue; // clamped into the range by the property
    float defaultValue; // what the Init program and a reset restore
    bool automatable;
    float curve;
    int32_t unitKind;
    int32_t index;
};
