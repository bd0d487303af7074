/*
 * Counts damage and wakes the figure at most once per activation; OnEnable refills the health and
 * clears dead, so the object can be used again.
 */
#include "game/career/DummyPlayerHealth.h"

#include "game/career/OnEnableLevel.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<DummyPlayerHealth>()
                            .Method("deductHealth", &DummyPlayerHealth::deductHealth)
                            .done();
}  // namespace

void DummyPlayerHealth::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "health", health);
    platform::Field(v, "dead", dead);
    platform::Field(v, "level", level);
}

void DummyPlayerHealth::OnEnable() {
    health = kFullHealth;
    dead = false;
}

void DummyPlayerHealth::deductHealth(int amount) {
    health -= amount;
    // Exactly 40 also wakes: 60 damage from full health does, while 59 leaves 41 and does not.
    if (health > kWakeThreshold || dead) return;
    dead = true;
    if (level) level->WakeNow();
}
