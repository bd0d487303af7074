/*
 * Turns the object each frame by speed times the frame's duration: at speed 5, a 0.02-second frame
 * adds 0.1 degrees.
 */
#include "game/career/moveObstacle.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<moveObstacle>().done();
}  // namespace

void moveObstacle::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "speed", speed);
}

void moveObstacle::Update() {
    const float degrees = speed * platform::Time::deltaTime();
    // Multiplying on the right applies the step in the object's own axes.
    transform().SetLocalRotation(transform().localRotation() * platform::math::Euler(0, degrees, 0));
}
