#include "framework/world/StreetLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Light.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<StreetLights>().done();
}  // namespace

void StreetLights::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Sun", Sun);
    platform::Field(v, "SwitchOnElevation", SwitchOnElevation);
    platform::Field(v, "NightOnly", NightOnly);
}

float StreetLights::SunElevation(const platform::GameObject& sun) {
    // The light shines along its forward axis: pointing down means the sun stands above.
    const float down = -sun.transform().forward().y;
    return std::asin(std::clamp(down, -1.f, 1.f)) * 57.2957795f;
}

void StreetLights::Start() {
    std::vector<platform::Light*> lights;
    gameObject().GetComponentsInChildren(lights, true);
    for (platform::Light* light : lights)
        if (light->type != platform::Light::Type::Directional && &light->gameObject() != &gameObject())
            m_Lamps.push_back(&light->gameObject());
    Switch(ShouldBeLit());  // whatever the lamps were authored as
}

void StreetLights::Update() {
    const bool on = ShouldBeLit();
    if (on != m_Lit) Switch(on);
}

bool StreetLights::ShouldBeLit() const {
    // Without a sun there is no day: the lamps burn.
    return !Sun || SunElevation(*Sun) < SwitchOnElevation;
}

void StreetLights::Switch(bool on) {
    m_Lit = on;
    for (platform::GameObject* lamp : m_Lamps) lamp->SetActive(on);
    for (const auto& object : NightOnly)
        if (object) object->SetActive(on);
}

}  // namespace Varnholt
