#pragma once
// One property that an animator's clips write: a transform's position, rotation or scale, an
// object's active flag, or floats of a component's reflected field (a light's intensity, an
// image's colour). Bound once when the animator binds, so a frame does no look-ups by name.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {

class AnimationCurve;
class Material;

struct AnimatedProperty {
    enum class Kind : uint8_t { Position, Rotation, Scale, Active, Floats };

    Kind kind = Kind::Floats;
    int width = 0;       // floats the property holds (a rotation: a quaternion w, x, y, z)
    bool euler = false;  // the curve that bound it keys Euler degrees (converted when sampled)
    Ref<GameObject> object;
    Ref<Component> owner;  // the component whose field is written, alive while `field` is valid
    float* field = nullptr;
    std::shared_ptr<Material> material;  // the renderer's own copy, when a material is written
    float rest[4] = {0, 0, 0, 0};        // the pose found at bind time, written where no clip plays

    // Finds the curve's target below `root`; false with `error` when there is none.
    bool Bind(GameObject& root, const AnimationCurve& curve, std::string& error);
    // True when both write the same thing (their curves then share one property).
    bool SameTarget(const AnimatedProperty& other) const;
    // Reads the target's current value into `out`.
    void Read(float* out) const;
    // Writes `value`, only where it differs from the target's current one.
    void Write(const float* value) const;
};

}  // namespace platform
