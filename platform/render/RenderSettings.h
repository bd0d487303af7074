#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

// The look of the whole scene: ambient light, fog, the sky and the global colour saturation. One
// per scene; the renderer takes the first enabled one, else these defaults.
class RenderSettings : public Component {
    HM_COMPONENT(RenderSettings)

public:
    enum class FogMode { Linear, Exponential };

    Color ambientSky{0.55f, 0.62f, 0.75f, 1};    // ambient light from above
    Color ambientGround{0.3f, 0.27f, 0.22f, 1};  // ... and from below
    float ambientIntensity = 0.6f;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.62f, 0.7f, 0.8f, 1};
    float fogStart = 30;  // metres (linear)
    float fogEnd = 250;
    float fogDensity = 0.01f;  // per metre (exponential)
    Color skyZenith{0.25f, 0.45f, 0.8f, 1};
    Color skyHorizon{0.7f, 0.8f, 0.92f, 1};
    float saturation = 0;  // -100 grey .. 0 unchanged .. 100 doubled

    void Reflect(FieldVisitor& v) override;

    // The settings in force: the first enabled component, else a default instance.
    static const RenderSettings& Active();
    // The first enabled component, or nullptr.
    static RenderSettings* Find();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform

HM_ENUM_NAMES(platform::RenderSettings::FogMode, "Linear", "Exponential");
