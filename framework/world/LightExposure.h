#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace Varnholt {

// How much light falls on a point, as an onlooker would judge it: the sun where nothing stands
// between (a share of it in shade or indoors, from the sky and the windows), and every point and
// spot light within reach with a clear line to the point, faded as the renderer fades them.
// Lights carried by the measured object (a torch, a muzzle flash) are reported on their own: they
// show their carrier to every eye, wherever they point. Reuses one hit buffer: a measurement
// allocates nothing once it has grown.
class LightExposure {
public:
    struct Reading {
        float world = 0;    // the sun and the lamps at the point, in light intensity
        float carried = 0;  // the brightest light the carrier holds
        bool sun = false;   // a directional light is lit
    };

    float ShadeShare = 0.3f;   // share of sunlight left in shade or indoors
    float SunRayLength = 80;   // metres towards the sun searched for cover
    float LampSlack = 0.4f;    // metres at a lamp's end of the line that do not hide it (its fitting)
    int BlockingLayers = platform::Physics::DefaultRaycastLayers;

    Reading Measure(const platform::Vector3& point, const platform::GameObject* carrier);

    // The renderer's fade of a point light `distance` away: 1 at the light, 0 at `range` and beyond.
    static float Falloff(float distance, float range);
    // The renderer's fade across a spot's cone at `cosine` of the angle off its axis.
    static float ConeFade(float cosine, float spotAngle);

private:
    // Whether nothing but the carrier stands on the line, short of `slack` before its end.
    bool Clear(const platform::Vector3& from, const platform::Vector3& to, const platform::GameObject* carrier,
               float slack);

    std::vector<platform::RaycastHit> m_Hits;
};

}  // namespace Varnholt
