#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"

// Floors and ceilings as slabs: rectangles of the plan (x, z in the object's frame) whose top is
// walked on and whose underside is the ceiling of the storey below. A stair well is left open by
// laying the slabs around it. Built at creation into one static mesh (top, underside) and a box
// collider per slab.
class FloorBuilder : public platform::Component {
    HM_COMPONENT(FloorBuilder)

public:
    struct Slab {
        platform::Vector2 min{0};  // x, z
        platform::Vector2 max{0};
        float top = 0;             // metres: the walked-on face
        float thickness = 0.2f;
        void Reflect(platform::FieldVisitor& v);
    };

    platform::Asset<platform::Material> floor;    // the top face
    platform::Asset<platform::Material> ceiling;  // the underside and the edges
    std::vector<Slab> slabs;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // False, with the object and the field logged, when a slab cannot be built.
    bool Build();

private:
    bool built_ = false;
};
