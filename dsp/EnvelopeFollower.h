#pragma once

// One-pole follower: each step moves towards the input by the attack share when rising
// and the release share when falling. The tiny constant keeps the value off denormals.
struct EnvelopeFollower {
    float value = 0.0f;
    float attack = 0.5f;
    float release = 0.5f;

    float step(float input) noexcept
    {
        value = value + (input > value ? attack : release) * (input - value) + 1e-19f;
        return value;
    }
};
