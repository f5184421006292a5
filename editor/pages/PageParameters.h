#pragma once

#include "editor/pages/DistWindow.h"
#include "editor/pages/EnvelopeWindow.h"
#include "editor/pages/FreqModWindow.h"
#include "editor/pages/LFOWindow.h"
#include "editor/pages/LimiterWindow.h"
#include "editor/pages/RingModWin.h"
#include "editor/system/SyspageWindow.h"

#include "effect/ParameterTable.h"

#include <functional>

namespace Velmo {

// The effect's parameters each page window of the display area shows, looked up by their
// index in the parameter table; a lookup that finds none leaves the slot empty.
using ParameterLookup = std::function<Orvek::ParameterProperty*(ZentraParameter::Index)>;

CEnvelopeWindow::Parameters envelopePageParameters(const ParameterLookup& parameter);
CLFOWindow::Parameters lfoPageParameters(const ParameterLookup& parameter);
CRingModWin::Parameters ringModPageParameters(const ParameterLookup& parameter);
CFreqModWindow::Parameters freqModPageParameters(const ParameterLookup& parameter);
CDistWindow::Parameters distortionPageParameters(const ParameterLookup& parameter);
// The global limiter switch belongs to the effect, not to its parameter table.
CLimiterWindow::Parameters limiterPageParameters(const ParameterLookup& parameter,
                                                 Orvek::ParameterProperty* globalLimiter);
CSyspageWindow::Parameters systemPageParameters(const ParameterLookup& parameter);

} // namespace Velmo
