#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class FieldVisitor;
}

namespace Varnholt::UserInterface {

// Colours at times 0..1, blended linearly between keys; without keys, white.
class ColorGradient {
public:
    struct Key {
        float time = 0;
        platform::Color color{1, 1, 1, 1};
        void Reflect(platform::FieldVisitor& v);
    };

    std::vector<Key> keys;

    platform::Color Evaluate(float time) const;
    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::UserInterface
