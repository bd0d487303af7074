/*
 * Measures light by walking every light in the scene once and adding up what reaches the point.
 * Carried lights are set aside first; a directional light then needs a ray towards it, while a
 * lamp is faded by distance and cone before its ray is cast, so that faint ones cost none. Clear
 * casts the rays for both and looks past the carrier's own body.
 */
#include "framework/world/LightExposure.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Ray.h"
#include "platform/render/Light.h"

namespace Varnholt {

namespace {
// Lamps adding less than this are not worth a ray.
constexpr float kNegligible = 0.01f;

bool CarriedBy(const platform::GameObject& object, const platform::GameObject* carrier) {
    return carrier && (&object == carrier || object.IsChildOf(carrier));
}
}  // namespace

float LightExposure::Falloff(float distance, float range) {
    if (!(range > 0)) return 0;
    // At half the range d2 is 0.25, which gives 0.5625 / 3, or about 0.19. The fade reaches
    // exactly 0 at the range, so there is no step there.
    const float d2 = (distance * distance) / (range * range);
    if (d2 >= 1) return 0;
    return (1 - d2) * (1 - d2) / (1 + 8 * d2);
}

float LightExposure::ConeFade(float cosine, float spotAngle) {
    // A 60 degree spot is full up to 22.5 degrees off its axis and dark from 30, with a smooth
    // curve between. The clamp keeps the two cosines apart, so the division below never meets
    // zero.
    const float outer = glm::radians(std::clamp(spotAngle, 1.f, 179.f) * 0.5f);
    const float edge = std::cos(outer), inner = std::cos(outer * 0.75f);
    const float t = std::clamp((cosine - edge) / (inner - edge), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

LightExposure::Reading LightExposure::Measure(const platform::Vector3& point, const platform::GameObject* carrier) {
    Reading reading;
    for (const platform::Light* light : platform::Light::all()) {
        if (!(light->intensity > 0)) continue;
        const platform::Transform& t = light->transform();
        const bool directional = light->type == platform::Light::Type::Directional;
        // Noted before the carrier test, so a carried directional light sets it too.
        reading.sun = reading.sun || directional;
        if (CarriedBy(light->gameObject(), carrier)) {
            reading.carried = std::max(reading.carried, light->intensity);
            continue;
        }
        if (directional) {
            const bool lit = Clear(point, point - t.forward() * SunRayLength, carrier, 0);
            reading.world += light->intensity * (lit ? 1.f : ShadeShare);
            continue;
        }
        const platform::Vector3 offset = t.position() - point;
        const float distance = glm::length(offset);
        float fade = Falloff(distance, light->range);
        // A point practically on the lamp has no usable direction and skips the cone.
        if (light->type == platform::Light::Type::Spot && distance > 1e-4f)
            fade *= ConeFade(glm::dot(-offset / distance, t.forward()), light->spotAngle);
        if (light->intensity * fade < kNegligible) continue;
        if (Clear(point, t.position(), carrier, LampSlack)) reading.world += light->intensity * fade;
    }
    return reading;
}

bool LightExposure::Clear(const platform::Vector3& from, const platform::Vector3& to,
                          const platform::GameObject* carrier, float slack) {
    const platform::Vector3 line = to - from;
    const float length = glm::length(line);
    // Within the slack nothing can hide the lamp; this also keeps a zero length out of the
    // division below.
    if (length <= slack) return true;
    // Several hits are gathered, not just one, because the carrier may itself stand on the line in
    // front of a real obstacle.
    const int count = platform::Physics::RaycastNonAlloc(platform::Ray(from, line / length), m_Hits, length - slack,
                                                         BlockingLayers, platform::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const platform::GameObject* hit = m_Hits[static_cast<size_t>(i)].gameObject;
        if (hit && !CarriedBy(*hit, carrier)) return false;
    }
    return true;
}

}  // namespace Varnholt
