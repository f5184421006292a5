#pragma once

#include "effect/ParameterFormatters.h"
#include "orvek/PropertyManager.h"

#include <memory>

namespace Orvek {
class ParameterChangeListener;
}

// The effect's host parameter list: one property per row of kParameterTable, in row
// order, with the rows' text formatters and the "LFO Rate" display linked to "LFO Sync".
// The list is named "TZR zentra", accepts parameter blocks from version 0 and stores its
// block uncompressed. A non-null listener is added to every property and told at once.
std::unique_ptr<Orvek::CPropertyManager> createHostParameters(Orvek::ParameterChangeListener* listener);

// The list's name, as the parameter block carries it.
inline constexpr const char* kHostParameterListName = "TZR zentra";
