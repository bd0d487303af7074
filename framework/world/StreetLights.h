#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/core/Object.h"

namespace Varnholt {

// Lights the lamps under its object while the sun is low and puts them out when it rises. A lamp
// is the object that carries a point or spot light: it is shown or hidden whole, so the glowing
// bulb drawn beside the light goes with it. `NightOnly` objects (lit windows) come and go with them.
class StreetLights : public platform::Component {
    HM_COMPONENT(StreetLights)

public:
    platform::Ref<platform::GameObject> Sun;  // the directional light's object
    float SwitchOnElevation = 4;               // degrees of sun above the horizon below which lamps burn
    std::vector<platform::Ref<platform::GameObject>> NightOnly;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool lit() const { return m_Lit; }
    // The sun's height above the horizon in degrees: 90 straight down, negative below the horizon.
    static float SunElevation(const platform::GameObject& sun);

private:
    void Switch(bool on);
    bool ShouldBeLit() const;

    std::vector<platform::GameObject*> m_Lamps;
    bool m_Lit = false;
};

}  // namespace Varnholt
