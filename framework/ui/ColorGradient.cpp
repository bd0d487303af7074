/*
 * Finds the pair of neighbouring keys around a time and mixes their colours channel by channel,
 * alpha included. Times outside the keys take the nearest end's colour.
 */
#include "framework/ui/ColorGradient.h"

#include <algorithm>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::UserInterface {

void ColorGradient::Key::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "time", time);
    platform::Field(v, "color", color);
}

void ColorGradient::Reflect(platform::FieldVisitor& v) { platform::Field(v, "keys", keys); }

platform::Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (time <= keys.front().time) return keys.front().color;
    // Keys are expected in ascending time; nothing here sorts them. The first key not earlier than
    // `time` closes the segment.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25, a quarter of the way.
        const float t = span > 0 ? (time - a.time) / span : 1;
        const float k = std::clamp(t, 0.f, 1.f);
        return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
    }
    return keys.back().color;
}

}  // namespace Varnholt::UserInterface
