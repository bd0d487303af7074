#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"

// A straight stair of solid steps, climbing along x or z from its foot. Built at creation into one
// static mesh (treads, risers, sides, balustrades) and static colliders: a ramp through the treads
// (on a child object, turned to the slope), balustrades beside it and blocks beneath it. The ramp
// reaches into the wall beside it and the balustrades stay out of the navigation mesh, so that
// agents find a lane up a stair of 1.2 m; the navigation mesh's voxels take slopes up to about 27
// degrees (a going of twice the rise), steeper stairs are for the player only.
class StairBuilder : public platform::Component {
    HM_COMPONENT(StairBuilder)

public:
    platform::Vector3 foot{0};          // the middle of the first step's front edge, on the lower floor
    platform::Vector2 direction{0, 1};  // x, z: the way up, along one axis
    float width = 1;                    // metres
    float rise = 2.8f;                  // metres, floor to floor
    int steps = 14;
    float going = 0.27f;                // metres each tread runs
    int wallSide = 0;      // the wall beside the stair: 1 on the right going up, -1 on the left, 0 none
    bool balustrade = true;  // a solid half-wall along each open side
    platform::Asset<platform::Material> tread;
    platform::Asset<platform::Material> side;  // risers and the flanks

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // False, with the object and the field logged, when the stair cannot be built.
    bool Build();

private:
    const char* Fault() const;
    void AddColliders(const platform::Vector3& up, const platform::Vector3& across, float stepRise);
    bool Open(int side) const { return balustrade && wallSide != side; }
    bool built_ = false;
};
