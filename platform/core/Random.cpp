#include "platform/core/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace platform {

Random::Random(uint32_t seed) : engine_(seed) {}

void Random::Seed(uint32_t seed) {
    engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may step just past a bound.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    // Dividing by the largest output (not by 2^32) makes 1 reachable, as the range promises.
    constexpr double kLargest = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(engine_()) / kLargest);
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the points uniform over the volume.
    for (;;) {
        const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 point = InsideUnitSphere();
        const float lengthSquared = glm::dot(point, point);
        if (lengthSquared > 1e-6f) return point / std::sqrt(lengthSquared);
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

Random& Random::Shared() {
    static Random shared(std::random_device{}());
    return shared;
}

}  // namespace platform
