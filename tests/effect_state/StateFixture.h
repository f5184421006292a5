/*
 * Provides the shared base for state tests: a minimal host, an isolated home folder and helpers
 * that create effects, reach their parameters and copy out their state. Tests own the effects they
 * make, while the fixture owns the host those effects point to.
 */
#pragma once

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/OrvekCallback.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace statetest {

// The host side: every service at its harmless default; display updates are counted.
class TestHost : public Orvek::OrvekCallback {
public:
    int32_t updateDisplay() override
    {
        ++displayUpdates;
        return 1;
    }

    int displayUpdates = 0;
};

// An instance as a host makes one, with every user folder in a temporary home.
class StateTest : public ::testing::Test {
protected:
    std::unique_ptr<CZentra> makeEffect()
    {
        auto effect = std::make_unique<CZentra>(&host);
        effect->setSampleRate(44100.0f);
        effect->setBlockSize(512);
        return effect;
    }

    // Returns a reference, so the index must belong to an existing parameter.
    static Orvek::ParameterProperty& parameter(CZentra& effect, int32_t index)
    {
        Orvek::ParameterProperty* p = effect.findParameterByIndex(index);
        EXPECT_NE(p, nullptr) << "parameter " << index;
        return *p;
    }

    static std::vector<unsigned char> saveChunk(CZentra& effect)
    {
        // The effect supplies the buffer and only its address comes back; copying the bytes frees
        // the test from depending on how long that buffer stays valid.
        void* data = nullptr;
        const int32_t size = effect.getPresetChunk(&data);
        EXPECT_GT(size, 0);
        const auto* bytes = static_cast<const unsigned char*>(data);
        return {bytes, bytes + size};
    }

    static std::vector<float> values(CZentra& effect)
    {
        std::vector<float> all;
        for (int32_t i = 0; i < ZentraParameter::kParameterCount; ++i)
            all.push_back(parameter(effect, i).value());
        return all;
    }

    // Members outlive the test body's local effects, so the host pointer handed to them stays
    // valid until they are destroyed.
    zxtest::IsolatedHome home;
    TestHost host;
};

} // namespace statetest
