#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The standard easing equations. The order (Linear, then quadratic, cubic, quartic, quintic, sine,
// circular, exponential, elastic, back and bounce, each In, Out, InOut) is the numbering 0..30 the
// framework's easing functions use, so a number authored for one names the same curve here.
// clang-format off
enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InCirc, OutCirc, InOutCirc,
    InExpo, OutExpo, InOutExpo,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

class Easing {
public:
    static constexpr int kCount = 31;

    // The eased fraction at progress t: exactly 0 for t <= 0 and exactly 1 for t >= 1; back and
    // elastic curves leave 0..1 in between.
    static float Evaluate(Ease ease, float t);
    // "OutBounce", "InOutSine", ... as written in scene files and on the console.
    static std::string_view Name(Ease ease);
    static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace platform
