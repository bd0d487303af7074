#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"

class MeshBuilder;

// The walls of one storey from a floor plan: straight runs along x or z between two points of the
// plan (x, z in the object's frame), each with its door and window openings. At creation it
// builds one static mesh (outside face, inside face, window glass and frames) and a box collider per solid
// piece, in time for the navigation mesh, which is built from the static colliders before the
// first frame.
class WallBuilder : public platform::Component {
    HM_COMPONENT(WallBuilder)

public:
    struct Opening {
        float at = 0;        // metres from the run's start to the opening's middle
        float width = 1;     // metres
        float height = 2.1f; // metres
        float sill = 0;      // metres above the storey's floor; 0 is a door, more a window
        void Reflect(platform::FieldVisitor& v);
        bool window() const { return sill > 0; }
    };
    struct Wall {
        platform::Vector2 from{0};  // x, z
        platform::Vector2 to{0};
        bool interior = false;  // a partition: inside finish on both faces
        std::vector<Opening> openings;
        void Reflect(platform::FieldVisitor& v);
    };

    float baseHeight = 0;     // metres: the storey's floor level in the object's frame
    float height = 2.6f;      // metres, floor to ceiling
    float thickness = 0.2f;   // metres
    platform::Asset<platform::Material> outside;  // the face away from the plan's middle
    platform::Asset<platform::Material> inside;
    platform::Asset<platform::Material> glass;    // window panes; none: open windows
    platform::Asset<platform::Material> trim;     // window frames and sills; none: bare openings
    std::vector<Wall> walls;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

    // Builds the mesh and colliders; false, with the object and the field logged, for a plan that
    // cannot be built (the runs that can are built all the same).
    bool Build();

private:
    bool Check(size_t index, const Wall& wall) const;
    void BuildWall(const Wall& wall, const platform::Vector2& middle, MeshBuilder& mesh);
    void Piece(const Wall& wall, float start, float end, float bottom, float top, bool outsideLeft,
               MeshBuilder& mesh);
    void Pane(const Wall& wall, const Opening& opening, MeshBuilder& mesh);
    void Frame(const Wall& wall, const Opening& opening, bool outsideLeft, MeshBuilder& mesh);
    // A box of the run: `start` to `end` along it, `near` to `far` across it from its middle line
    // (positive to its left), `bottom` to `top` up.
    static void Block(const Wall& wall, float start, float end, float near, float far, float bottom, float top,
                      int subMesh, MeshBuilder& mesh);
    int glassMesh_ = -1, trimMesh_ = -1;
    void Report(const std::string& field, const std::string& problem) const;

    bool built_ = false;
};
