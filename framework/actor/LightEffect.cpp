/*
 * Drives a set of lights with one shared intensity, range and color. Play and Stop only set flags,
 * the pulse timer and the fade weight; the work happens in Update. Each frame starts from the
 * authored values, lets the pulse replace them, adds noise, advances the fade and then writes the
 * result to the lights. The lights are switched on by an update that finds the effect playing, and
 * off when a fade-out reaches zero.
 */
#include "framework/actor/LightEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/PerlinNoise.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<LightEffect>().done();

// Linear in each channel, alpha included: t = 0 gives `a`, t = 1 gives `b`.
platform::Color Blend(const platform::Color& a, const platform::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void LightEffect::PulseSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "Mode", Mode);
    Field(v, "Duration", Duration);
    Field(v, "Color", Color);
    Field(v, "IntensityAmplitude", IntensityAmplitude);
    Field(v, "RangeAmplitude", RangeAmplitude);
    Field(v, "ColorWeight", ColorWeight);
}

void LightEffect::NoiseSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "Enabled", Enabled);
    Field(v, "Intensity", Intensity);
    Field(v, "Speed", Speed);
}

void LightEffect::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_PlayOnAwake", m_PlayOnAwake);
    Field(v, "m_Intensity", m_Intensity);
    Field(v, "m_Range", m_Range);
    Field(v, "m_Color", m_Color);
    Field(v, "m_FadeInTime", m_FadeInTime);
    Field(v, "m_FadeOutTime", m_FadeOutTime);
    Field(v, "m_Pulse", m_Pulse);
    Field(v, "m_Noise", m_Noise);
}

void LightEffect::Awake() {
    std::vector<platform::Light*> lights;
    gameObject().GetComponentsInChildren(lights, true);
    m_Lights.assign(lights.begin(), lights.end());
    // The handles must be gathered first, because this call walks them. The lights start dark
    // however they were authored.
    SetLightsOn(false);
    IntensityMultiplier = 1;
    if (m_PlayOnAwake) Play(true);
}

void LightEffect::Play(bool fadeIn) {
    // Playing again while already playing restarts neither the pulse nor the fade.
    if (m_IsPlaying) return;
    m_IsPlaying = true;
    m_PulseActive = true;
    m_PulseTimer = 0;
    m_FadingIn = fadeIn;
    m_FadingOut = false;  // a replay during a fade-out would otherwise flicker
    m_Weight = fadeIn ? 0.f : 1.f;
}

void LightEffect::Stop(bool fadeOut) {
    m_IsPlaying = false;
    m_PulseActive = false;
    m_FadingIn = false;  // else a stop without fade during a fade-in leaves the lights on for good
    m_FadingOut = fadeOut;
    // Without a fade the weight drops at once, so the next update writes an intensity of zero.
    if (!fadeOut) m_Weight = 0;
}

void LightEffect::Update() {
    float intensity = m_Intensity;
    float range = m_Range;
    platform::Color color = m_Color;
    if (m_IsPlaying && m_Pulse.Enabled && m_PulseActive) Pulse(intensity, range, color);
    // A pulse played once clears its flag in the call above, and the effect turns into a fade-out
    // in the same frame. A pulse in another mode keeps the flag set and runs until Stop.
    if (m_IsPlaying && m_Pulse.Enabled && !m_PulseActive) {
        m_IsPlaying = false;
        m_FadingOut = true;
    }
    if (m_LightsEnabled && m_Noise.Enabled) {
        // Noise is scaled by the authored values, not the pulsed ones: intensity 2, sample 0.5 and
        // noise intensity 0.4 add 0.4.
        const float n = platform::PerlinNoise::Sample(platform::Time::time() * m_Noise.Speed, 0.f);
        intensity += m_Intensity * n * m_Noise.Intensity;
        range += m_Range * n * m_Noise.Intensity;
    }
    // The fade runs before the lights are written, so they get this frame's weight. It may also
    // switch them off, which is why the enabled flag is tested afterwards.
    Fade();
    if (!m_LightsEnabled && m_IsPlaying) SetLightsOn(true);
    if (!m_LightsEnabled) return;
    for (const auto& handle : m_Lights) {
        platform::Light* light = handle.get();
        if (!light) continue;
        light->intensity = IntensityMultiplier * intensity * m_Weight;
        light->range = range;
        light->color = color;
    }
}

void LightEffect::Pulse(float& intensity, float& range, platform::Color& color) {
    // The floor keeps a duration of zero from dividing by zero below.
    const float duration = std::max(m_Pulse.Duration, 0.001f);
    // The shift of -0.5 makes a pulse begin and end at p = 0. With a duration of 2, time 0 gives
    // sin(-pi/2) = -1 and p = 0, time 1 gives sin(pi/2) = 1 and p = 1, and time 2 is back at 0.
    const float p = (std::sin(std::numbers::pi_v<float> * (2 * m_PulseTimer / duration - 0.5f)) + 1) / 2;
    // The amplitude is a share of the authored value: intensity 2 with amplitude 0.5 peaks at 3.
    intensity = m_Intensity * (1 + m_Pulse.IntensityAmplitude * p);
    range = m_Range * (1 + m_Pulse.RangeAmplitude * p);
    color = Blend(m_Color, m_Pulse.Color, platform::math::Clamp01(m_Pulse.ColorWeight * p));
    m_PulseTimer += platform::Time::deltaTime();
    if (m_PulseTimer > m_Pulse.Duration) {
        if (m_Pulse.Mode == PlayMode::Once) m_PulseActive = false;
        m_PulseTimer = 0;
    }
}

void LightEffect::Fade() {
    const float dt = platform::Time::deltaTime();
    if (m_FadingIn) {
        // The weight runs from 0 to 1, so the step is a share of the fade time: 0.1 s frames and a
        // 0.5 s fade give 0.2 a frame, full after about five. The tiny floor lets a fade time of
        // zero finish in one ordinary frame without dividing by zero.
        m_Weight = platform::math::MoveTowards(m_Weight, 1.f, dt / std::max(m_FadeInTime, 1e-6f));
        if (m_Weight >= 1) m_FadingIn = false;
    } else if (m_FadingOut) {
        m_Weight = platform::math::MoveTowards(m_Weight, 0.f, dt / std::max(m_FadeOutTime, 1e-6f));
        if (m_Weight <= 0) {
            // Switching off waits for zero weight, so the fade stays visible to its end.
            SetLightsOn(false);
            m_FadingOut = false;
        }
    }
}

void LightEffect::SetLightsOn(bool on) {
    m_LightsEnabled = on;
    for (const auto& handle : m_Lights) {
        platform::Light* light = handle.get();
        if (!light) continue;
        light->SetEnabled(on);
        // The intensity is cleared too, so a light that is off does not keep its last written
        // value.
        if (!on) light->intensity = 0;
    }
}

}  // namespace Varnholt
