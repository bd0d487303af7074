#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"

class MeshBuilder;

// A pitched roof over a rectangle of the plan (x, z in the object's frame, the walls' outer
// faces): a gable roof with its end walls filled in, or a hip roof sloping on all four sides. Built
// at creation into one static mesh; it has no collider, since nothing walks on it and the top
// ceiling closes the house.
class RoofBuilder : public platform::Component {
    HM_COMPONENT(RoofBuilder)

public:
    platform::Vector2 min{0};  // x, z
    platform::Vector2 max{0};
    float eaves = 2.8f;        // metres: the top of the walls
    float rise = 2;            // metres from the eaves to the ridge
    float overhang = 0.4f;     // metres the roof reaches past the walls
    bool ridgeAlongX = true;
    bool hip = false;
    platform::Asset<platform::Material> roof;
    platform::Asset<platform::Material> gable;  // gable walls and the underside of the eaves

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    // False, with the object and the field logged, when the roof cannot be built.
    bool Build();

private:
    // A point given along the ridge (a), up (y) and across it (c).
    platform::Vector3 Point(float a, float y, float c) const;
    void Face(MeshBuilder& mesh, const std::array<platform::Vector3, 4>& corners) const;

    bool built_ = false;
};
