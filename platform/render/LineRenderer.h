#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

namespace platform {

// A polyline drawn as a flat ribbon that turns to face the camera (the guide line). Width and
// colour run from the first point to the last; the material's texture repeats once per metre.
class LineRenderer : public Component {
    HM_COMPONENT(LineRenderer)

public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // else the points are in this object's space
    float startWidth = 0.1f;    // metres
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    Asset<Material> material;  // none: unlit white

    void Reflect(FieldVisitor& v) override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    // The points in world space.
    Vector3 WorldPosition(int index) const;

    static const std::vector<LineRenderer*>& all() { return RenderList<LineRenderer>::all(); }

protected:
    void OnEnable() override { RenderList<LineRenderer>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<LineRenderer>::Remove(*this, renderSlot_); }

private:
    friend class RenderList<LineRenderer>;
    int renderSlot_ = -1;
};

}  // namespace platform
