#pragma once
// Noises the agents can hear: the player's footsteps and landings, shots, breaking glass. Whoever
// makes a noise calls Emit; every listening agent within both the noise's reach and its own
// hearing radius hears it at once.
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

enum class NoiseKind { Footstep, Landing, Shot, Glass, Other };

struct Noise {
    Vector3 position{0};
    float radius = 0;  // metres the noise carries
    NoiseKind kind = NoiseKind::Other;
};

class NpcNoiseListener {
public:
    virtual ~NpcNoiseListener() = default;
    virtual void HearNoise(const Noise& noise) = 0;
};

class NpcNoise {
public:
    static void Emit(const Vector3& position, float radius, NoiseKind kind);
    // A listener is told every noise until removed (agents listen while enabled).
    static void AddListener(NpcNoiseListener& listener);
    static void RemoveListener(NpcNoiseListener& listener);

private:
    static std::vector<NpcNoiseListener*>& listeners();
};

}  // namespace platform

HM_ENUM_NAMES(platform::NoiseKind, "Footstep", "Landing", "Shot", "Glass", "Other");
