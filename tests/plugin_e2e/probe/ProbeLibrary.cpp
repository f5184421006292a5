// The probe build: the real effect under two descriptors, logging its sub-blocks.

#include "editor/ZentraEditor.h"
#include "effect/CZentra.h"
#include "hosts/native/PluginLibrary.h"
#include "hosts/native/ZentraDescriptor.h"
#include "hosts/vst2/OrvekVST.h"
#include "orvek/ParameterProperty.h"
#include "tests/plugin_e2e/probe/ProbeInterface.h"

#include <algorithm>
#include <array>
#include <new>
#include <thread>

namespace {

// Stands in for the effect and writes one log entry per process() call before handing the call on.
// process() and take() share log_ and count_ without a lock, so the host has to take the log
// between process calls, not during one.
class ProbeZentra : public CZentra {
public:
    using CZentra::CZentra;

    void process(Orvek::ProcessData& data) override
    {
        // The entry is made before the base class runs, so firstLeft is the input sample as it
        // came in, even if the output shares its buffer. Once 4096 entries are held, further
        // sub-blocks are processed but not logged until take() resets the count.
        if (count_ < probe::kMaxLoggedSubBlocks)
            log_[count_++] = {data.numSamples, data.inputs[0].left()[0], data.time.samplePos, data.time.ppqPos,
                              data.time.samplesToNextBeat};
        CZentra::process(data);
    }

    int32_t take(probe::SubBlock* out, int32_t capacity)
    {
        // With 10 entries logged and a capacity of 4, the first 4 are copied and 4 is returned;
        // the other 6 are dropped, because the count goes back to zero either way.
        const int32_t n = std::min(count_, capacity);
        std::copy_n(log_.begin(), n, out);
        count_ = 0;
        return n;
    }

private:
    std::array<probe::SubBlock, probe::kMaxLoggedSubBlocks> log_{};
    int32_t count_ = 0;
};

bool buildProbeDescriptors(Orvek::PluginDescriptorList& list)
{
    // A copy of the first descriptor that differs in id and name alone. It is appended after the
    // original, and not at all if appending the original failed.
    Orvek::PluginDescriptor second = Orvek::zentraDescriptor();
    second.uniqueId = probe::kSecondId;
    second.name = probe::kSecondName;
    return Orvek::appendZentraDescriptor(list) && list.append(second);
}

Orvek::OrvekOS* createProbe(Orvek::OrvekCallback* host, int32_t /*uniqueId*/)
{
    try {
        // A failed allocation gives null through nothrow, and an exception from the constructor
        // gives null through the catch, so no exception reaches the caller. The id is ignored:
        // both descriptors create the same class.
        return new (std::nothrow) ProbeZentra(host, createZentraEditor);
    } catch (...) {
        return nullptr;
    }
}

ISamplerEffect* probeSamplerInterface(Orvek::OrvekOS* instance)
{
    return getSamplerInterface(instance);
}

ProbeZentra* probeOf(AEffect* effect)
{
    // The pointer is first cast back to AudioEffect, and from there the dynamic casts check the
    // real types. A null effect, another adapter or another instance all end as null, which the
    // exports below answer with 0.
    auto* adapter = effect ? dynamic_cast<Orvek::OrvekVST*>(static_cast<AudioEffect*>(effect->object)) : nullptr;
    return adapter ? dynamic_cast<ProbeZentra*>(adapter->instance()) : nullptr;
}

} // namespace

const Orvek::PluginLibrary& Orvek::thisPluginLibrary() noexcept
{
    static const PluginLibrary library{buildProbeDescriptors, createProbe, probeSamplerInterface};
    return library;
}

extern "C" __attribute__((visibility("default"))) int32_t zxProbeTakeSubBlocks(AEffect* effect, probe::SubBlock* out,
                                                                              int32_t capacity)
{
    ProbeZentra* zentra = probeOf(effect);
    return zentra && out ? zentra->take(out, capacity) : 0;
}

extern "C" __attribute__((visibility("default"))) int32_t zxProbeEditorChange(AEffect* effect, int32_t index,
                                                                             float normalized)
{
    ProbeZentra* zentra = probeOf(effect);
    Orvek::ParameterProperty* parameter = zentra ? zentra->getHostParameter(index) : nullptr;
    if (!parameter)
        return 0;
    // Joined before returning, so the caller finds the change already made although it came from
    // another thread.
    std::thread editor([parameter, normalized] { parameter->setNormalizedValue(normalized); });
    editor.join();
    return 1;
}
