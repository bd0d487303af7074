#pragma once
// One animated property of one object below an animator: keys over time, each key a value of one
// to four floats (a position three, a rotation as Euler degrees three or as a quaternion four, an
// alpha one).
#include <string>
#include <vector>

#include "platform/data/FieldVisitor.h"

namespace platform {

class AnimationCurve {
public:
    enum class Interpolation { Linear, Smooth, Step };
    struct Key {
        float time = 0;            // seconds
        std::vector<float> value;  // as wide as the property
        void Reflect(FieldVisitor& v);
    };

    // Child path from the animator's object ("Hinge/Door"); empty for the object itself.
    std::string path;
    // "localPosition", "localEulerAngles" (degrees), "localRotation" (quaternion w, x, y, z),
    // "localScale", "active", or a component's reflected field: "Light.intensity",
    // "CanvasGroup.alpha", "Image.fillAmount", "Image.color.a", "MeshRenderer.material.color".
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Key> keys;

    void Reflect(FieldVisitor& v);

    // Sorts the keys and fixes the tangents; false when the keys are empty or of mixed widths.
    bool Prepare(std::string& error);
    // Keys built in code, flat (glTF): `values` holds width floats per time. Cubic keys pass
    // in-tangent, value, out-tangent per time, as glTF stores them.
    void SetKeys(std::vector<float> times, const std::vector<float>& values, int width, Interpolation mode);

    int width() const { return width_; }
    float endTime() const { return times_.empty() ? 0.f : times_.back(); }
    // Writes width() floats at `time` seconds, held at the first and last key outside them.
    void Sample(float time, float* out) const;

private:
    void ComputeSmoothTangents();
    void AlignQuaternions();

    int width_ = 0;
    std::vector<float> times_;
    std::vector<float> values_;       // width_ per key
    std::vector<float> inTangents_;   // per second, width_ per key (Smooth)
    std::vector<float> outTangents_;  // per second, width_ per key (Smooth)
};

}  // namespace platform

HM_ENUM_NAMES(platform::AnimationCurve::Interpolation, "Linear", "Smooth", "Step");
