/*
 * Runs tweens kept as records in reusable slots. Add fills a slot and returns a handle made of
 * slot and serial. Tick walks the slots, frees those whose target is gone and passes the others to
 * Advance, which uses up the delay, has Begin read the start value, and writes eased values
 * through Apply and Write. Finish writes the end value and runs the callback. Callbacks may add,
 * kill or restart tweens during a tick, which is why serials, tick numbers and the order of steps
 * in Finish matter.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

Quaternion UnpackRotation(const Vector4& packed) {
    return Quaternion(packed.w, packed.x, packed.y, packed.z);
}
Vector4 PackRotation(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// A destroyed target, or one whose destruction is due at the end of this frame.
Object* LiveTarget(const Ref<Object>& target) {
    Object* object = target.get();
    return object && !object->destroyRequested() ? object : nullptr;
}

}  // namespace

TweenManager& TweenManager::current() {
    return Engine::current().tweens();
}

// ---- Records --------------------------------------------------------------------------------

Tween TweenManager::Add(Object& target, Channel channel, TweenValue kind, const Vector4& to, float seconds) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
        freeSlots_.reserve(records_.size());  // so that freeing never allocates during a tick
    }
    Record& record = records_[slot];
    // The serial outlives the reset. If a tween with serial 3 is freed, the slot moves on to 4,
    // and the old handle no longer matches the new tween.
    const uint32_t serial = record.serial;
    record = Record{};
    record.serial = serial;
    record.live = true;
    record.target = Ref<Object>(&target);
    record.channel = channel;
    record.kind = kind;
    record.to = to;
    // A negative duration counts as 0, which finishes a tween with limited cycles on its first
    // advance after the delay.
    record.duration = std::max(0.f, seconds);
    // A tween added by a callback may land in a slot the running tick has yet to reach. This mark
    // makes Tick pass over it, so it doesn't use up frame time from before it existed.
    record.bornInTick = ticking_ ? tickNumber_ : 0;
    ++liveCount_;
    return Tween(this, slot, serial);
}

TweenManager::Record* TweenManager::Find(uint32_t slot, uint32_t serial) {
    if (slot >= records_.size()) return nullptr;
    Record& record = records_[slot];
    return record.live && record.serial == serial ? &record : nullptr;
}

const TweenManager::Record* TweenManager::Find(uint32_t slot, uint32_t serial) const {
    return const_cast<TweenManager*>(this)->Find(slot, serial);
}

void TweenManager::Free(uint32_t slot) {
    Record& record = records_[slot];
    record.live = false;
    // Makes every handle to this tween stale at once.
    ++record.serial;
    // Let go of the target and of whatever the callbacks hold now, not when the slot is reused.
    record.target.reset();
    record.read = nullptr;
    record.write = nullptr;
    record.onComplete = nullptr;
    freeSlots_.push_back(slot);
    --liveCount_;
}

// ---- The frame ------------------------------------------------------------------------------

void TweenManager::Tick(const Clock& clock) {
    ++tickNumber_;
    ticking_ = true;
    // Fixed before the loop, so slots appended by callbacks wait for the next tick.
    const auto count = static_cast<uint32_t>(records_.size());
    for (uint32_t slot = 0; slot < count; ++slot) {
        Record& record = records_[slot];
        if (!record.live || record.bornInTick == tickNumber_) continue;
        // Checked before the finished test, so a finished tween that was kept is freed with its
        // target too.
        if (!LiveTarget(record.target)) {
            Free(slot);
            continue;
        }
        if (record.finished) continue;
        Advance(slot, record.unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    ticking_ = false;
}

void TweenManager::Advance(uint32_t slot, float deltaTime) {
    Record& record = records_[slot];
    if (record.delayLeft > 0) {
        record.delayLeft -= deltaTime;
        if (record.delayLeft > 0) return;
        // With 0.02 s of delay left and a frame of 0.05 s, the tween starts 0.03 s in, so its
        // timing doesn't depend on the frame rate.
        deltaTime = -record.delayLeft;  // the part of the frame after the delay ran out
        record.delayLeft = 0;
    }
    // Still set after a restart, so a restarted tween keeps its first start value.
    if (!record.started) Begin(record);

    record.elapsed += deltaTime;
    if (record.elapsed >= record.duration) {
        // The cycles this frame completes; an endless loop of zero length counts one a frame.
        float rest = 0;
        int whole = 1;
        if (record.duration > 0) {
            // A long frame can span several cycles: elapsed 1.2 with duration 0.5 leaves a rest of
            // 0.2 and 2 whole cycles. Rounding absorbs float error in the division, and the cap
            // keeps the cast within int.
            rest = std::fmod(record.elapsed, record.duration);
            const float cycles = std::round((record.elapsed - rest) / record.duration);
            whole = static_cast<int>(std::min(cycles, 1e9f));
        }
        const bool endless = record.cycles < 0;
        // With 3 cycles and 1 done, 2 more whole cycles finish the tween. Finish may free the
        // slot, so the record is not used after it.
        if (!endless && (record.duration <= 0 || whole >= record.cycles - record.cyclesDone)) {
            record.cyclesDone = record.cycles;
            Finish(slot);
            return;
        }
        // Only the parity of an endless loop's count matters (the yoyo direction).
        record.cyclesDone = endless ? (record.cyclesDone + whole) % 2 : record.cyclesDone + whole;
        record.elapsed = rest;
    }
    // On odd yoyo cycles t is mirrored before easing: a quarter of the way back evaluates the
    // curve at 0.75.
    const bool forward = record.loopType == LoopType::Restart || record.cyclesDone % 2 == 0;
    // Only endless tweens of zero length get here without a duration. They show the end value, or
    // with yoyo switch between end and start each frame.
    const float t = record.duration > 0 ? record.elapsed / record.duration : 1.f;
    Apply(record, Easing::Evaluate(record.ease, forward ? t : 1.f - t));
}

// Needs an existing target, which Tick and KillSlot check first. The span computed here is what
// Apply scales.
void TweenManager::Begin(Record& record) {
    Object& target = *record.target.get();
    switch (record.channel) {
        case Channel::LocalScale:
            record.from = Vector4(static_cast<Transform&>(target).localScale(), 0);
            break;
        case Channel::Position:
            record.from = Vector4(static_cast<Transform&>(target).position(), 0);
            break;
        case Channel::Rotation:
            record.from = PackRotation(static_cast<Transform&>(target).rotation());
            break;
        case Channel::Value:
            record.from = record.read(target);
            break;
    }
    if (record.kind == TweenValue::Quaternion) {
        const Quaternion from = glm::normalize(UnpackRotation(record.from));
        // This is the turn in the start rotation's own frame, so start times turn gives the end.
        // It is stored as an axis in x, y, z and an angle in w.
        Quaternion turn = glm::inverse(from) * glm::normalize(UnpackRotation(record.to));
        // A quaternion and its negative are the same rotation. A negative w means a turn above 180
        // degrees, so 340 degrees one way becomes 20 the other way.
        if (turn.w < 0) turn = -turn;  // the shorter of the two ways round
        record.span = Vector4(glm::axis(turn), glm::angle(turn));
    } else {
        record.span = record.to - record.from;
    }
    record.started = true;
}

void TweenManager::Write(Record& record, const Vector4& value) {
    Object& target = *record.target.get();
    switch (record.channel) {
        case Channel::LocalScale:
            static_cast<Transform&>(target).SetLocalScale(Vector3(value));
            break;
        case Channel::Position:
            static_cast<Transform&>(target).SetPosition(Vector3(value));
            break;
        case Channel::Rotation:
            static_cast<Transform&>(target).SetRotation(UnpackRotation(value));
            break;
        case Channel::Value:
            record.write(target, value);
            break;
    }
}

void TweenManager::Apply(Record& record, float e) {
    Vector4 value;
    if (record.kind == TweenValue::Quaternion) {
        // Only the angle is scaled, about a fixed axis: halfway through a 20 degree turn gives 10
        // degrees.
        const Quaternion turn = glm::angleAxis(record.span.w * e, Vector3(record.span));
        value = PackRotation(UnpackRotation(record.from) * turn);
    } else {
        // The factor isn't clamped, so an easing result outside 0 to 1 carries the value past its
        // ends.
        value = record.from + record.span * e;
    }
    Write(record, value);
}

// Writes the stored value itself, without going through easing, so no rounding is left at the end.
void TweenManager::ApplyEnd(Record& record, bool atEnd) {
    Write(record, atEnd ? record.to : record.from);
}

bool TweenManager::EndsAtEnd(const Record& record) {
    // A yoyo of 2 cycles ends back at the start value, one of 3 at the end value. An endless one
    // counts as ending at the end value when it is completed by hand.
    return !(record.loopType == LoopType::Yoyo && record.cycles > 0 && record.cycles % 2 == 0);
}

void TweenManager::Finish(uint32_t slot) {
    Record& record = records_[slot];
    ApplyEnd(record, EndsAtEnd(record));
    record.finished = true;
    // Moved out before the slot is freed, because Free clears the record's callback and the
    // callback may reuse the slot for a new tween.
    std::function<void()> callback = std::move(record.onComplete);
    record.onComplete = nullptr;
    if (record.autoKill) {
        Free(slot);
        if (callback) callback();
        return;
    }
    if (!callback) return;
    // Kept: the callback may kill or restart its own tween, so it runs from outside the record
    // and goes back afterwards (records stay in place in the deque).
    const uint32_t serial = record.serial;
    callback();
    Record& after = records_[slot];
    // Put back only if the same tween still lives and the callback hasn't set another one, so a
    // later restart can call it again.
    if (after.live && after.serial == serial && !after.onComplete) after.onComplete = std::move(callback);
}

// ---- Control --------------------------------------------------------------------------------

void TweenManager::KillSlot(uint32_t slot, bool complete) {
    Record& record = records_[slot];
    // A tween that has already finished goes straight to Free, so its callback doesn't run a
    // second time. A dead target is likewise freed without a callback.
    if (complete && !record.finished && LiveTarget(record.target)) {
        // A tween killed during its delay has no start value yet, and an even yoyo needs it as its
        // final value.
        if (!record.started) Begin(record);
        // Makes Finish free the slot even for a tween that was to be kept.
        record.autoKill = true;
        Finish(slot);
        return;
    }
    Free(slot);
}

void TweenManager::RestartSlot(Record& record) {
    // A tween that never started hasn't changed its target, so there is nothing to put back.
    if (record.started && LiveTarget(record.target)) ApplyEnd(record, false);
    record.elapsed = 0;
    record.cyclesDone = 0;
    record.delayLeft = record.delay;
    record.finished = false;
    // Restarted from a callback, the tween waits for the next tick before it advances.
    record.bornInTick = ticking_ ? tickNumber_ : 0;
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    // Free runs no completion callbacks, so tweens can be dropped while walking the slots.
    if (!complete) {
        int killed = 0;
        for (uint32_t slot = 0; slot < records_.size(); ++slot) {
            if (!records_[slot].live || !match(records_[slot])) continue;
            Free(slot);
            ++killed;
        }
        return killed;
    }
    // Completion callbacks may add or kill tweens, so pick the tweens first.
    std::vector<std::pair<uint32_t, uint32_t>> picked;
    for (uint32_t slot = 0; slot < records_.size(); ++slot)
        if (records_[slot].live && match(records_[slot])) picked.emplace_back(slot, records_[slot].serial);
    for (const auto& [slot, serial] : picked)
        if (Find(slot, serial)) KillSlot(slot, true);
    return static_cast<int>(picked.size());
}

int TweenManager::Kill(const Object& target, bool complete) {
    return KillWhere([&](const Record& record) { return record.target.get() == &target; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillWhere([&](const Record& record) { return record.id == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
    KillWhere([](const Record&) { return true; }, complete);
}

int TweenManager::Restart(const Object& target) {
    int restarted = 0;
    for (Record& record : records_) {
        // Finished tweens kept with auto-kill off are live, so they restart too.
        if (!record.live || record.target.get() != &target) continue;
        RestartSlot(record);
        ++restarted;
    }
    return restarted;
}

int TweenManager::Restart(std::string_view id) {
    int restarted = 0;
    for (Record& record : records_) {
        if (!record.live || record.id != id) continue;
        RestartSlot(record);
        ++restarted;
    }
    return restarted;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (const Record& record : records_)
        if (record.live && !record.finished && record.target.get() == &target) return true;
    return false;
}

}  // namespace platform
