#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Light.h"

namespace Varnholt {

// Drives the lights below it (a muzzle flash, a fire, a flashlight): fades in and out, pulses
// once or in a loop, and flickers with noise.
class LightEffect : public platform::Component {
    HM_COMPONENT(LightEffect)

public:
    enum class PlayMode { Once, Loop };

    struct PulseSettings {
        bool Enabled = false;
        PlayMode Mode = PlayMode::Once;
        float Duration = 1;  // seconds of one rise and fall
        platform::Color Color{1, 1, 1, 1};
        float IntensityAmplitude = 0;
        float RangeAmplitude = 0;
        float ColorWeight = 0;
        void Reflect(platform::FieldVisitor& v);
    };
    struct NoiseSettings {
        bool Enabled = false;
        float Intensity = 0.05f;
        float Speed = 1;
        void Reflect(platform::FieldVisitor& v);
    };

    // Scales the intensity given to the lights; 1 at creation.
    float IntensityMultiplier = 1;

    bool IsPlaying() const { return m_IsPlaying; }
    void Play(bool fadeIn);
    void Stop(bool fadeOut);

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void Pulse(float& intensity, float& range, platform::Color& color);
    void Fade();
    void SetLightsOn(bool on);

    bool m_PlayOnAwake = false;
    float m_Intensity = 1;
    float m_Range = 1;
    platform::Color m_Color{1.f, 0.9216f, 0.0157f, 1.f};
    float m_FadeInTime = 0.5f;
    float m_FadeOutTime = 0.5f;
    PulseSettings m_Pulse;
    NoiseSettings m_Noise;

    bool m_IsPlaying = false;
    bool m_LightsEnabled = false;
    float m_Weight = 0;
    bool m_FadingIn = false;
    bool m_FadingOut = false;
    std::vector<platform::Ref<platform::Light>> m_Lights;
    bool m_PulseActive = false;
    float m_PulseTimer = 0;
};

}  // namespace Varnholt

HM_ENUM_NAMES(Varnholt::LightEffect::PlayMode, "Once", "Loop");
