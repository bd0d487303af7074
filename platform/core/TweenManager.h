#pragma once
// The engine's tweens (see Tween.h for building one). The engine owns one manager and ticks it
// once a frame after the Update phase.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Easing.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace platform {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager.
    static TweenManager& current();

    // Advances every tween by the frame's game or unscaled time. Tweens created during the tick
    // (from a completion callback, say) start advancing in the next one.
    void Tick(const Clock& clock);

    // By target (the exact object given when the tween was made) or by id; each returns how many
    // tweens it touched. `complete`: jump to the end value and call the completion callback first.
    int Kill(const Object& target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);
    int Restart(const Object& target);
    int Restart(std::string_view id);
    // A tween of `target` that has not finished.
    bool IsTweening(const Object& target) const;
    // Tweens that exist, finished ones kept by auto-kill off included.
    int count() const { return liveCount_; }

private:
    friend class Tween;

    // Which property a tween writes: the transform's own ones without indirection, others through
    // the reader and writer of a value tween.
    enum class Channel : uint8_t { LocalScale, Position, Rotation, Value };

    struct Record {
        Ref<Object> target;
        Channel channel = Channel::Value;
        TweenValue kind = TweenValue::Float;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool live = false;
        bool started = false;   // start value read, after the delay
        bool finished = false;  // reached its end; kept only with auto-kill off
        bool unscaled = false;
        bool autoKill = true;
        int cycles = 1;  // -1: endless
        int cyclesDone = 0;
        float duration = 0;
        float delay = 0;
        float delayLeft = 0;
        float elapsed = 0;  // within the current cycle
        uint32_t serial = 0;
        uint64_t bornInTick = 0;
        // For rotations: `from` is the start quaternion and `span` the turn to the end as axis
        // (xyz) and angle (w, radians). For the others: span = to - from.
        Vector4 from{0}, to{0}, span{0};
        std::string id;
        Tween::Reader read;
        Tween::Writer write;
        std::function<void()> onComplete;
    };

    Tween Add(Object& target, Channel channel, TweenValue kind, const Vector4& to, float seconds);
    Record* Find(uint32_t slot, uint32_t serial);
    const Record* Find(uint32_t slot, uint32_t serial) const;

    void Advance(uint32_t slot, float deltaTime);
    void Begin(Record& record);
    // Writes the value at eased fraction `e` of the way from start to end (e may leave 0..1).
    void Apply(Record& record, float e);
    // Writes the exact start (atEnd false) or end value.
    void ApplyEnd(Record& record, bool atEnd);
    // Puts a packed value into the tween's channel of its target.
    static void Write(Record& record, const Vector4& value);
    // Where a tween finishes: the end value, unless a yoyo of an even number of cycles.
    static bool EndsAtEnd(const Record& record);
    void Finish(uint32_t slot);
    void KillSlot(uint32_t slot, bool complete);
    void RestartSlot(Record& record);
    void Free(uint32_t slot);

    template <class Match>
    int KillWhere(Match match, bool complete);

    // A deque keeps records in place while callbacks add tweens; slots are reused.
    std::deque<Record> records_;
    std::vector<uint32_t> freeSlots_;
    int liveCount_ = 0;
    uint64_t tickNumber_ = 0;
    bool ticking_ = false;
};

}  // namespace platform
