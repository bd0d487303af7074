#pragma once
// Tweens: a value of a target object animated from where it is to a given end over a duration.
//
//   Tween::Scale(row.transform(), 1.25f, 0.5f)
//       .SetEase(Ease::OutBounce)
//       .SetUnscaledTime()
//       .OnComplete([this] { ShowTick(); });
//
// Every tween has a target (a Transform, any component or object). Its start value is read from the
// target when it starts, that is after its delay. It advances once a frame, after the Update phase,
// on game time or on unscaled time; it ends at exactly its end value, then calls its completion
// callback once. When the target is destroyed the tween dies silently, without the callback.
//
// Other value kinds are a getter and a setter on the target (float, Vector2, Vector3, Color,
// Quaternion). A widget module adds its tweens as helpers on top of To, for example:
//
//   inline Tween MoveAnchored(RectTransform& rect, const Vector2& to, float seconds) {
//       return Tween::To(rect, to, seconds, [](RectTransform& r) { return r.anchoredPosition(); },
//                        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
//   }
//   inline Tween Fill(Image& image, float to, float seconds) {
//       return Tween::To(image, to, seconds, [](Image& i) { return i.fillAmount(); },
//                        [](Image& i, float v) { i.SetFillAmount(v); });
//   }
//
// The lambdas get the target itself, so they capture nothing and hold no pointer across frames.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Easing.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Transform;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // every second cycle runs back, easing mirrored in time
};

// The kind of value a tween animates, as it is packed in a Vector4.
enum class TweenValue : uint8_t { Float, Vector2, Vector3, Color, Quaternion };

// A handle to a tween of the current engine's TweenManager. It reads as inactive once the tween
// is killed or done (unless auto-kill is off), and every call on an inactive handle does nothing.
// The setters return the handle so that a tween is built in one expression.
class Tween {
public:
    Tween() = default;

    // ---- Creation, on the current engine's manager ----
    // Local scale, uniform or per axis.
    static Tween Scale(Transform& target, float to, float seconds);
    static Tween Scale(Transform& target, const Vector3& to, float seconds);
    // World position.
    static Tween Move(Transform& target, const Vector3& to, float seconds);
    // World rotation, always the shortest way round (350 to 10 degrees passes through 0).
    static Tween Rotate(Transform& target, const Vector3& eulerDegrees, float seconds);
    static Tween Rotate(Transform& target, const Quaternion& to, float seconds);
    // Any value of `target`: get(Target&) -> Value, set(Target&, Value).
    template <class Target, class Value, class Get, class Set>
    static Tween To(Target& target, const Value& to, float seconds, Get get, Set set);

    // ---- Options ----
    // OutQuad unless set, as tweening packages commonly do.
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts, on the tween's own time base.
    Tween& SetDelay(float seconds);
    // Runs on unscaled time, so it plays on while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // `cycles` plays in all (1 plays once); -1 loops until killed and never completes by itself.
    Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // A name to kill or restart it by (several tweens may share one).
    Tween& SetId(std::string_view id);
    // With auto-kill off a finished tween stays, holding its end value, so that it can be
    // restarted; it still dies with its target.
    Tween& SetAutoKill(bool autoKill);

    // ---- Control ----
    // `complete`: jump to the end value and call the completion callback first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Back to the start value and the beginning of the delay.
    void Restart();
    bool IsActive() const;   // exists (running, delayed, or finished with auto-kill off)
    bool IsPlaying() const;  // exists and not finished

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t slot, uint32_t serial)
        : manager_(manager), slot_(slot), serial_(serial) {}

    using Reader = std::function<Vector4(Object&)>;
    using Writer = std::function<void(Object&, const Vector4&)>;
    static Tween AddValue(Object& target, TweenValue kind, const Vector4& to, float seconds, Reader read,
                          Writer write);

    template <class Value>
    static constexpr TweenValue KindOf();
    template <class Value>
    static Vector4 Pack(const Value& value);
    template <class Value>
    static Value Unpack(const Vector4& packed);

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

// ---- Implementation of the typed helpers ----

template <class Value>
constexpr TweenValue Tween::KindOf() {
    if constexpr (std::is_same_v<Value, float>)
        return TweenValue::Float;
    else if constexpr (std::is_same_v<Value, Vector2>)
        return TweenValue::Vector2;
    else if constexpr (std::is_same_v<Value, Vector3>)
        return TweenValue::Vector3;
    else if constexpr (std::is_same_v<Value, Color>)
        return TweenValue::Color;
    else if constexpr (std::is_same_v<Value, Quaternion>)
        return TweenValue::Quaternion;
    else
        static_assert(!sizeof(Value), "tweens animate float, Vector2, Vector3, Color or Quaternion");
}

template <class Value>
Vector4 Tween::Pack(const Value& value) {
    if constexpr (std::is_same_v<Value, float>)
        return {value, 0, 0, 0};
    else if constexpr (std::is_same_v<Value, Vector2>)
        return {value.x, value.y, 0, 0};
    else if constexpr (std::is_same_v<Value, Vector3>)
        return {value.x, value.y, value.z, 0};
    else if constexpr (std::is_same_v<Value, Color>)
        return {value.r, value.g, value.b, value.a};
    else
        return {value.x, value.y, value.z, value.w};
}

template <class Value>
Value Tween::Unpack(const Vector4& packed) {
    if constexpr (std::is_same_v<Value, float>)
        return packed.x;
    else if constexpr (std::is_same_v<Value, Vector2>)
        return {packed.x, packed.y};
    else if constexpr (std::is_same_v<Value, Vector3>)
        return {packed.x, packed.y, packed.z};
    else if constexpr (std::is_same_v<Value, Color>)
        return {packed.x, packed.y, packed.z, packed.w};
    else
        return Quaternion(packed.w, packed.x, packed.y, packed.z);
}

template <class Target, class Value, class Get, class Set>
Tween Tween::To(Target& target, const Value& to, float seconds, Get get, Set set) {
    static_assert(std::is_base_of_v<Object, Target>, "a tween's target is an engine object");
    constexpr TweenValue kind = KindOf<Value>();
    return AddValue(
        target, kind, Pack(to), seconds,
        [get = std::move(get)](Object& object) { return Pack<Value>(get(static_cast<Target&>(object))); },
        [set = std::move(set)](Object& object, const Vector4& value) {
            set(static_cast<Target&>(object), Unpack<Value>(value));
        });
}

}  // namespace platform
