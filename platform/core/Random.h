#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace platform {

// A seedable source of random numbers. Each owner keeps its own; Shared() is the engine's default,
// seeded from the system at start and re-seeded by tests that need a fixed sequence.
class Random {
public:
    explicit Random(uint32_t seed);

    void Seed(uint32_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float between the two bounds, both included.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both included.
    float Value();

    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::vec2 InsideUnitCircle();

    static Random& Shared();

private:
    std::mt19937 engine_;
};

}  // namespace platform
