#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/LayerMask.h"

namespace platform {
class LineRenderer;
}

// The player's guide line along the walkable ground to a destination. Job code points it with
// `destination` and shows or hides its scene object; the line follows the navigation path from
// where its object stands, redrawn every `recalculationTime` seconds. Once its object is within
// `arrivalDistance` of the destination the line goes out, until it is pointed somewhere else.
class NavmeshPathDraw : public platform::Component {
    HM_COMPONENT(NavmeshPathDraw)

public:
    static constexpr const char* kMaterial = "material/path_mat";

    platform::Vector3 destination{0};  // world position; all zero means no target
    bool recalculatePath = true;
    float recalculationTime = 0.5f;  // seconds
    platform::LayerMask groundLayers{platform::LayerMask::kDefaultRaycastLayers};
    float offsetHeight = 0.15f;                // metres the line floats above the path
    float arrivalDistance = 1.5f;              // metres, on the ground; 0: the line stays to the end
    platform::NavMeshPath path;                // run time
    platform::Ref<platform::LineRenderer> lr;  // run time: the renderer on this object
    float time = 0;                            // run time: seconds since the last draw
    bool stopped = false;                      // run time

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // Drawn at once whenever it is shown, not a recalculation later.
    void OnEnable() override { Draw(); }
    void Update() override;

    void Draw();
    void Stop();

    // Straight below `point` onto the ground: the height of the origin of whatever is hit there.
    platform::Vector3 Grounded(const platform::Vector3& point) const;

private:
    platform::Vector3 stoppedFor_{0};  // the destination it was stopped at; a new one draws again
};
