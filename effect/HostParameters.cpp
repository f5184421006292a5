/*
 * Builds the effect's host parameter list from kParameterTable and attaches the text functions
 * that some rows need. createHostParameters adds the rows in index order and lets attachFormatter
 * look each one up in kFormatters. It links the rate to the sync parameter after the loop, because
 * both properties must exist first.
 */
#include "effect/HostParameters.h"

#include "effect/ParameterTable.h"
#include "orvek/ParameterChangeListener.h"

namespace {

using namespace ZentraParameter;

// In each row of kFormatters one of plain and linked is null; the linked kind also receives the
// parameter and its text buffer pointer.
struct FormatterBinding {
    Index index;
    Orvek::TextFormatter plain;
    Orvek::TextFormatterEx linked;
    Orvek::TextParser parser;
};

constexpr FormatterBinding kFormatters[] = {
    {kFilterMode, formatFilterMode, nullptr, parseFilterMode},
    {kMeasurePoint, formatMeasurePoint, nullptr, parseMeasurePoint},
    {kLfoRate, nullptr, formatLfoRate, parseLfoRate},
    {kLfoShape, formatLfoShape, nullptr, parseLfoShape},
    {kLfoBpm, formatLfoBpm, nullptr, parseLfoBpm},
    {kDistPrePost, formatPrePost, nullptr, parsePrePost},
    {kRatePrePost, formatPrePost, nullptr, parsePrePost},
    {kLimitRelease, timeValueToText, nullptr, parseTimeValue},
    {kRingModLinkFreqPercent, nullptr, formatLinkPercent, parseLinkPercent},
    {kFreqModLinkFreqPercent, nullptr, formatLinkPercent, parseLinkPercent},
    {kFreqModLinkMixPercent, nullptr, formatLinkPercent, parseLinkPercent},
};

void attachFormatter(Orvek::ParameterProperty& parameter, int32_t row)
{
    // A row without a binding comes out of the loop with its text hooks untouched.
    for (const FormatterBinding& binding : kFormatters) {
        if (binding.index != row)
            continue;
        if (binding.plain)
            parameter.setTextFormatter(binding.plain);
        if (binding.linked)
            parameter.setTextFormatterEx(binding.linked);
        parameter.setTextParser(binding.parser);
    }
}

} // namespace

std::unique_ptr<Orvek::CPropertyManager> createHostParameters(Orvek::ParameterChangeListener* listener)
{
    auto list = std::make_unique<Orvek::CPropertyManager>();
    list->setName(kHostParameterListName);
    // parameterBlockAccepted in PresetState repeats this 0 as its own limit, so the two have to
    // change together.
    list->setMinVersion(0);
    list->setCompress(false);
    for (int32_t row = 0; row < kParameterCount; ++row) {
        Orvek::ParameterProperty* parameter = list->addParameter(kParameterTable[row]);
        attachFormatter(*parameter, row);
        if (listener)
            parameter->addListener(listener, true);
    }
    // The rate's display depends on whether the LFO is synced: the formatter reads the
    // sync parameter through the rate's text buffer pointer (capacity 0: never typed into).
    Orvek::ParameterProperty* rate = list->parameter(kLfoRate);
    // formatLfoRate and parseLfoRate cast this pointer back to ParameterProperty, so it must not
    // lead to real text.
    rate->setTextBuffer(reinterpret_cast<char*>(list->parameter(kLfoSync)), 0);
    return list;
}
