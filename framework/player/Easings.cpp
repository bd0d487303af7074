/*
 * Evaluates an easing function by casting its number to the platform's own enum.
 */
#include "framework/player/Easings.h"

#include "platform/core/Easing.h"

namespace Varnholt {

// Both tables list the equations in the same order.
static_assert(static_cast<int>(Easings::Function::BounceEaseInOut) == platform::Easing::kCount - 1);
// Checks an entry inside the list too, since a matching last number alone would not reveal two
// swapped groups.
static_assert(static_cast<int>(Easings::Function::ElasticEaseIn) ==
              static_cast<int>(platform::Ease::InElastic));

float Easings::Interpolate(float t, Function function) {
    return platform::Easing::Evaluate(static_cast<platform::Ease>(function), t);
}

void EasingOptions::Reflect(platform::FieldVisitor& v) {
    Field(v, "Function", Function);
    Field(v, "Duration", Duration);
}

}  // namespace Varnholt
