/*
 * Maps each Ease value to a Tweeny curve and to a name through two tables indexed by the enum's
 * number. Evaluate handles the end points itself and asks the curve only for progress strictly
 * between 0 and 1.
 */
#include "platform/core/Easing.h"

#include <array>
#include <cmath>
#include <cstdint>  // before Tweeny, whose headers use the fixed-width types without including them

#include <tweeny/easing.h>

namespace platform {

namespace {

using Equation = float (*)(float);

// Only the argument's type matters: it selects the curve whose static run is called from 0 to 1.
// The lambda captures nothing, so it converts to a plain function pointer.
template <class Curve>
constexpr Equation Of(const Curve&) {
    return [](float t) { return Curve::run(t, 0.f, 1.f); };
}

using E = tweeny::easing;
// Indexed by Ease.
// clang-format off
const std::array<Equation, Easing::kCount> kEquations = {
    Of(E::linear),
    Of(E::quadraticIn), Of(E::quadraticOut), Of(E::quadraticInOut),
    Of(E::cubicIn), Of(E::cubicOut), Of(E::cubicInOut),
    Of(E::quarticIn), Of(E::quarticOut), Of(E::quarticInOut),
    Of(E::quinticIn), Of(E::quinticOut), Of(E::quinticInOut),
    Of(E::sinusoidalIn), Of(E::sinusoidalOut), Of(E::sinusoidalInOut),
    Of(E::circularIn), Of(E::circularOut), Of(E::circularInOut),
    Of(E::exponentialIn), Of(E::exponentialOut), Of(E::exponentialInOut),
    Of(E::elasticIn), Of(E::elasticOut), Of(E::elasticInOut),
    Of(E::backIn), Of(E::backOut), Of(E::backInOut),
    Of(E::bounceIn), Of(E::bounceOut), Of(E::bounceInOut),
};

// Must stay in the order of Ease and kEquations, or a name would select another curve.
const std::array<std::string_view, Easing::kCount> kNames = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InCirc", "OutCirc", "InOutCirc",
    "InExpo", "OutExpo", "InOutExpo",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

size_t IndexOf(Ease ease) {
    // A number outside the table, such as 200 cast to Ease, falls back to entry 0, Linear.
    const auto index = static_cast<size_t>(ease);
    return index < kEquations.size() ? index : 0;
}

}  // namespace

// A NaN progress also gives 0, since the first test is written to fail for it.
float Easing::Evaluate(Ease ease, float t) {
    // Several equations (the exponential ones above all) miss the end points by a little.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    return kEquations[IndexOf(ease)](t);
}

std::string_view Easing::Name(Ease ease) {
    return kNames[IndexOf(ease)];
}

// The match is exact and case-sensitive: "OutBounce" is found, "outbounce" gives nullopt.
std::optional<Ease> Easing::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace platform
