#pragma once
#include <vector>

#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// An authored curve: keys with in and out slopes, joined by cubic Hermite segments, flat beyond
// its ends (a speed factor by slope, a shake's decay over its life).
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        void Reflect(platform::FieldVisitor& v) {
            Field(v, "time", time);
            Field(v, "value", value);
            Field(v, "inTangent", inTangent);
            Field(v, "outTangent", outTangent);
        }
    };

    std::vector<Key> keys;

    Curve() = default;
    explicit Curve(std::vector<Key> keyList) : keys(std::move(keyList)) {}
    // A straight line between two points.
    static Curve Linear(float time0, float value0, float time1, float value1);
    // Flat at both ends, smooth between.
    static Curve EaseInOut(float time0, float value0, float time1, float value1);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    void Reflect(platform::FieldVisitor& v) { Field(v, "keys", keys); }
};

}  // namespace Varnholt
