#pragma once
#include "platform/data/FieldVisitor.h"

namespace Varnholt {

// The thirty standard easing equations, numbered as authored data numbers them.
class Easings {
public:
    // clang-format off
    enum class Function {
        Linear,
        QuadraticEaseIn, QuadraticEaseOut, QuadraticEaseInOut,
        CubicEaseIn, CubicEaseOut, CubicEaseInOut,
        QuarticEaseIn, QuarticEaseOut, QuarticEaseInOut,
        QuinticEaseIn, QuinticEaseOut, QuinticEaseInOut,
        SineEaseIn, SineEaseOut, SineEaseInOut,
        CircularEaseIn, CircularEaseOut, CircularEaseInOut,
        ExponentialEaseIn, ExponentialEaseOut, ExponentialEaseInOut,
        ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut,
        BackEaseIn, BackEaseOut, BackEaseInOut,
        BounceEaseIn, BounceEaseOut, BounceEaseInOut,
    };
    // clang-format on

    // The eased fraction at progress t: exactly 0 at t <= 0 and 1 at t >= 1.
    static float Interpolate(float t, Function function);
};

// An easing equation and how long it takes.
struct EasingOptions {
    Easings::Function Function = Easings::Function::Linear;
    float Duration = 0.3f;  // seconds

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt

// clang-format off
HM_ENUM_NAMES(Varnholt::Easings::Function, "Linear",
    "QuadraticEaseIn", "QuadraticEaseOut", "QuadraticEaseInOut",
    "CubicEaseIn", "CubicEaseOut", "CubicEaseInOut",
    "QuarticEaseIn", "QuarticEaseOut", "QuarticEaseInOut",
    "QuinticEaseIn", "QuinticEaseOut", "QuinticEaseInOut",
    "SineEaseIn", "SineEaseOut", "SineEaseInOut",
    "CircularEaseIn", "CircularEaseOut", "CircularEaseInOut",
    "ExponentialEaseIn", "ExponentialEaseOut", "ExponentialEaseInOut",
    "ElasticEaseIn", "ElasticEaseOut", "ElasticEaseInOut",
    "BackEaseIn", "BackEaseOut", "BackEaseInOut",
    "BounceEaseIn", "BounceEaseOut", "BounceEaseInOut");
// clang-format on
