#pragma once

#include "orvek/ParameterProperty.h"

#include <atomic>

namespace Velmo {

class Velmo_MiniDial;

// A value of the modulator pages that the effect may derive from another one: while its
// link amount is not 0 the main dial shows the derived value, read-only, on a shadow of
// the value's parameter (same names, unit kind, range, default and curve), and the root
// dial edits the set value; while it is 0 the main dial edits the value and the root dial
// is inactive.
//
// The display feed stores the derived value from any thread (store); apply, on the GUI
// thread, puts it into the shadow, so the shadow's listeners never run on the audio
// thread. follow and apply change dials: GUI thread only.
class CLinkedDialPair {
public:
    CLinkedDialPair() = default;
    CLinkedDialPair(const CLinkedDialPair&) = delete;
    CLinkedDialPair& operator=(const CLinkedDialPair&) = delete;
    // The main dial leaves the shadow before it goes.
    ~CLinkedDialPair();

    // Shapes the shadow after `value` and follows the link amount at once.
    void setUp(Orvek::ParameterProperty* value, Orvek::ParameterProperty* linkAmount, Velmo_MiniDial* mainDial,
               Velmo_MiniDial* rootDial, float initialFed);

    // Rebinds the dials when the link state changed (always with force); answers whether
    // it did.
    bool follow(bool force = false);
    // Any thread.
    void store(float derived) noexcept { fed_.store(derived, std::memory_order_relaxed); }
    // While linked: the stored value into the shadow (when it changed).
    void apply();

    bool isLinked() const noexcept { return linked_; }
    bool isLinkAmount(const Orvek::ParameterProperty* parameter) const noexcept
    {
        return parameter && parameter == linkAmount_;
    }
    float fed() const noexcept { return fed_.load(std::memory_order_relaxed); }
    Orvek::ParameterProperty& shadow() noexcept { return shadow_; }
    Velmo_MiniDial* mainDial() const noexcept { return mainDial_; }
    Velmo_MiniDial* rootDial() const noexcept { return rootDial_; }

private:
    Orvek::ParameterProperty shadow_;
    Orvek::ParameterProperty* value_ = nullptr;
    Orvek::ParameterProperty* linkAmount_ = nullptr;
    Velmo_MiniDial* mainDial_ = nullptr;
    Velmo_MiniDial* rootDial_ = nullptr;
    bool linked_ = false;
    std::atomic<float> fed_{0.0f};
    // GUI side: what the shadow was last given; NaN forces the next apply.
    float applied_ = 0.0f;
};

} // namespace Velmo
