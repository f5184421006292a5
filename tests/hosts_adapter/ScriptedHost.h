/*
 * Plays the host's side of the plug-in callback: it answers opcodes from fields a test can set and
 * records what it was asked. The static callback forwards to the current instance, whose `answer`
 * logs the opcode before choosing a reply. Tests set the fields before the call that reads them
 * and inspect the records afterwards.
 */
#pragma once

#include "hosts/vst2/sdk/AEffect.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "hosts/vst2/sdk/VstTimeInfo.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace adaptertest {

// A host of our own behind the plain callback a VST 2.4 plug-in receives. One is current
// at a time (the callback has no context of its own).
class ScriptedHost {
public:
    // The destructor clears the slot whichever host holds it, so the lifetimes of two hosts must
    // not overlap.
    ScriptedHost() { current_ = this; }
    ~ScriptedHost() { current_ = nullptr; }
    // A copy would not register itself, yet its destructor would clear the slot under the
    // original.
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
    {
        // With no host alive, every opcode is answered with 0.
        return current_ ? current_->answer(effect, opcode, index, value, ptr, opt) : 0;
    }

    struct Automation {
        int32_t index;
        float value;
    };

    int32_t version = 2400;
    int32_t currentId = 0;
    bool shellHost = false;
    bool giveTime = true;
    VstTimeInfo time{};
    std::string product = "Test Host";
    int32_t vendorVersion = 1;
    // Runs inside every automation message, as a host that echoes it would.
    std::function<void(AEffect*, int32_t, float)> onAutomate;

    std::vector<Automation> automation;
    // Every begin, automate and end in order: "begin 3", "automate 3", "end 3".
    std::vector<std::string> edits;
    // Opcodes in order of arrival, including those `answer` has no case for.
    std::vector<int32_t> opcodes;
    int ioChanged = 0;
    int updateDisplay = 0;

    int count(int32_t opcode) const
    {
        int n = 0;
        for (int32_t seen : opcodes)
            n += seen == opcode ? 1 : 0;
        return n;
    }

private:
    intptr_t answer(AEffect* effect, int32_t opcode, int32_t index, intptr_t /*value*/, void* ptr, float opt)
    {
        opcodes.push_back(opcode);
        switch (opcode) {
        case audioMasterVersion:
            return version;
        case audioMasterCurrentId:
            return currentId;
        case audioMasterCanDo:
            // A null text is ruled out before strcmp reads it, and any capability other than
            // "shellCategory" is denied.
            return shellHost && ptr && std::strcmp(static_cast<const char*>(ptr), "shellCategory") == 0 ? 1 : 0;
        case audioMasterGetTime:
            // The plug-in gets the address of the `time` member itself, so later changes to it
            // show through the same pointer.
            return giveTime ? reinterpret_cast<intptr_t>(&time) : 0;
        case audioMasterBeginEdit:
            edits.push_back("begin " + std::to_string(index));
            return 1;
        case audioMasterEndEdit:
            edits.push_back("end " + std::to_string(index));
            return 1;
        case audioMasterAutomate:
            // Recorded before the hook runs: if the hook triggers another report, the outer one
            // still comes first in both lists.
            automation.push_back({index, opt});
            edits.push_back("automate " + std::to_string(index));
            if (onAutomate)
                onAutomate(effect, index, opt);
            return 0;
        case audioMasterIOChanged:
            ++ioChanged;
            return 1;
        case audioMasterUpdateDisplay:
            ++updateDisplay;
            return 1;
        case audioMasterGetProductString:
            // strncpy writes all 63 bytes, padding with zeros, so the buffer needs that much room.
            // It adds no terminator to a `product` of 63 characters or more.
            std::strncpy(static_cast<char*>(ptr), product.c_str(), 63);
            return 1;
        case audioMasterGetVendorVersion:
            return vendorVersion;
        default:
            return 0;
        }
    }

    static inline ScriptedHost* current_ = nullptr;
};

} // namespace adaptertest
