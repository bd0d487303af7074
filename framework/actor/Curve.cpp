/*
 * Builds simple two-key curves and evaluates any curve by finding the segment around a time and
 * blending its end values and slopes.
 */
#include "framework/actor/Curve.h"

namespace Varnholt {

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    // Keys at the same time would divide by zero, so they get a flat slope.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.f;
    return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
    return Curve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t next = 1;
    while (keys[next].time < time) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Slopes are per unit of time, hence the factor span below. Easing from 0 to 1 over one second
    // gives 0.15625 at 0.25.
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

}  // namespace Varnholt
