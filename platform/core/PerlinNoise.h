#pragma once

namespace platform {

// Ken Perlin's improved gradient noise in 2D on his fixed permutation, so every run and platform gives
// the same values. Results lie in [0, 1], 0.5 on integer lattice points, and change smoothly.
class PerlinNoise {
public:
    static float Sample(float x, float y);
    // One-dimensional noise of the same kind, for wobbles over time.
    static float Sample(float x);
};

}  // namespace platform
