/*
 * Turns one hour into the lighting of the whole scene. Apply does all the work: ElevationAt gives
 * the sun's height, Daylight turns that into a blend from 0 to 1, and the blend drives the light's
 * strength and the mix of the two looks. Start, SetHour and OnAfterLoad all end in Apply. Nothing
 * here moves the hour on by itself.
 */
#include "framework/world/TimeOfDay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<TimeOfDay>().done();

constexpr float kPi = 3.14159265f;

struct Look {
    platform::Color zenith, horizon, fog, ambientSky, ambientGround;
    float ambient;
};
// A clear afternoon, and a moonlit night that still shows the streets' shapes.
constexpr Look kDay{{0.26f, 0.46f, 0.78f, 1}, {0.72f, 0.8f, 0.88f, 1}, {0.7f, 0.77f, 0.84f, 1},
                    {0.58f, 0.64f, 0.74f, 1}, {0.34f, 0.31f, 0.25f, 1}, 0.62f};
constexpr Look kNight{{0.02f, 0.03f, 0.08f, 1}, {0.07f, 0.09f, 0.16f, 1}, {0.05f, 0.06f, 0.11f, 1},
                      {0.22f, 0.28f, 0.45f, 1}, {0.08f, 0.08f, 0.1f, 1}, 0.35f};

// A `t` of 0 gives `a` and 1 gives `b`; it is not clamped here, so callers pass 0 to 1. Alpha is
// set to 1 whatever the inputs hold.
platform::Color Mix(const platform::Color& a, const platform::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
}  // namespace

void TimeOfDay::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Hour", Hour);
    platform::Field(v, "Azimuth", Azimuth);
    platform::Field(v, "MaxElevation", MaxElevation);
    platform::Field(v, "DayIntensity", DayIntensity);
}

// Before the first frame the object's other components may not be read yet: Start applies then.
void TimeOfDay::OnAfterLoad() {
    if (isActiveAndEnabled()) Apply();
}

void TimeOfDay::Start() { Apply(); }

void TimeOfDay::SetHour(float hour) {
    Hour = hour;
    Apply();
}

float TimeOfDay::ElevationAt(float hour) const {
    // Wraps any hour into one day: 25 becomes 1, and the added 24 turns -1 into 23.
    const float h = std::fmod(std::fmod(hour, 24.f) + 24.f, 24.f);
    // A sine with its zero at 6 and its peak at 12. With a MaxElevation of 55, hour 14 gives about
    // 47.6 and midnight gives -55.
    return MaxElevation * std::sin((h - 6.f) / 12.f * kPi);
}

float TimeOfDay::Daylight(float elevation) {
    // Twilight runs from 3 degrees below the horizon to 12 above, eased at both ends: at 0 degrees
    // t is 0.2 and the result about 0.1.
    const float t = std::clamp((elevation + 3.f) / 15.f, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

void TimeOfDay::Apply() {
    const float elevation = ElevationAt(Hour);
    transform().SetEulerAngles({elevation, Azimuth, 0});
    const float day = Daylight(elevation);
    if (auto* light = GetComponent<platform::Light>()) {
        // Low sun is warm; below the horizon the light goes out (and with it the shadow pass).
        const float warm = 1.f - std::clamp(elevation / 25.f, 0.f, 1.f);
        light->color = Mix({1, 0.96f, 0.88f, 1}, {1, 0.7f, 0.45f, 1}, warm);
        light->intensity = DayIntensity * day;
        // The cut-off falls about 1.7 degrees below the horizon, where the light is already very
        // faint.
        light->SetEnabled(day > 0.02f);
    }
    platform::RenderSettings* settings = platform::RenderSettings::Find();
    // Without settings in the scene the sun has still been turned and lit above.
    if (!settings) return;
    settings->skyZenith = Mix(kNight.zenith, kDay.zenith, day);
    settings->skyHorizon = Mix(kNight.horizon, kDay.horizon, day);
    settings->fogColor = Mix(kNight.fog, kDay.fog, day);
    settings->ambientSky = Mix(kNight.ambientSky, kDay.ambientSky, day);
    settings->ambientGround = Mix(kNight.ambientGround, kDay.ambientGround, day);
    settings->ambientIntensity = kNight.ambient + (kDay.ambient - kNight.ambient) * day;
}

}  // namespace Varnholt
