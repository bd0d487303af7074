#include "platform/physics/CharacterStepUp.h"

namespace platform {

namespace {
// Ledges at the step offset exactly are steps too, despite rounding in the sweeps.
constexpr float kStepTolerance = 1e-3f;
constexpr float kMinTravel = 1e-5f;
}  // namespace

CharacterStepUp::CharacterStepUp(float feet, float stepOffset, float skin)
    : top_(feet + stepOffset + skin + kStepTolerance) {}

bool CharacterStepUp::Allowed(bool grounded, const Vector3& motion, float stepOffset) {
    const bool walking = glm::length(Vector3(motion.x, 0, motion.z)) > kMinTravel;
    return grounded && walking && stepOffset > 0;
}

}  // namespace platform
