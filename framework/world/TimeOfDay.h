#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// Sets the hour on the sun's object: turns it to the sun's place in the sky, dims and warms its
// light towards the horizon, puts it out below, and moves the sky, the fog and the ambient light of
// the scene's RenderSettings between day and night. Setting `Hour` from the console takes effect
// at once.
class TimeOfDay : public platform::Component {
    HM_COMPONENT(TimeOfDay)

public:
    float Hour = 14;          // 0 .. 24; the sun rises at 6 and sets at 18
    float Azimuth = -30;      // degrees of yaw the sun shines along
    float MaxElevation = 55;  // the sun's height at noon, degrees
    float DayIntensity = 1.1f;

    void Reflect(platform::FieldVisitor& v) override;
    void OnAfterLoad() override;
    void Start() override;

    // Moves the day to `hour` at once (sun, sky, fog and ambient).
    void SetHour(float hour);

    // The sun's height above the horizon at `hour`, degrees (negative at night).
    float ElevationAt(float hour) const;
    // 0 at night .. 1 in full day, from the sun's height.
    static float Daylight(float elevation);

private:
    void Apply();
};

}  // namespace Varnholt
