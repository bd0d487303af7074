#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/RenderList.h"

namespace platform {

// A light. Directional lights shine along the object's forward axis (the brightest one casts
// the shadow map); point and spot lights fade to nothing at `range`. Disabling the component
// switches the light off.
class Light : public Component {
    HM_COMPONENT(Light)

public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;      // metres (point, spot)
    float spotAngle = 30;  // full cone angle, degrees
    bool shadows = true;   // directional only

    void Reflect(FieldVisitor& v) override;

    static const std::vector<Light*>& all() { return RenderList<Light>::all(); }

protected:
    void OnEnable() override { RenderList<Light>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<Light>::Remove(*this, renderSlot_); }

private:
    friend class RenderList<Light>;
    int renderSlot_ = -1;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Light::Type, "Directional", "Point", "Spot");
