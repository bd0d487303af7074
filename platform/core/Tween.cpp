/*
 * Turns typed requests into records of the TweenManager and edits those records through handles.
 * Each factory picks a channel and a value kind and packs the end value into a Vector4 for Add. A
 * handle holds only a slot and a serial, so each option looks its record up again and does nothing
 * when the tween is gone.
 */
#include "platform/core/Tween.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"

namespace platform {

namespace {
// The order x, y, z, w must match the unpacking in Tween::Unpack and in the manager.
Vector4 PackRotation(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
}  // namespace

Tween Tween::Scale(Transform& target, float to, float seconds) {
    return Scale(target, Vector3(to), seconds);
}

Tween Tween::Scale(Transform& target, const Vector3& to, float seconds) {
    return TweenManager::current().Add(target, TweenManager::Channel::LocalScale, TweenValue::Vector3,
                                       Vector4(to, 0), seconds);
}

Tween Tween::Move(Transform& target, const Vector3& to, float seconds) {
    return TweenManager::current().Add(target, TweenManager::Channel::Position, TweenValue::Vector3,
                                       Vector4(to, 0), seconds);
}

Tween Tween::Rotate(Transform& target, const Vector3& eulerDegrees, float seconds) {
    return Rotate(target, math::Euler(eulerDegrees), seconds);
}

Tween Tween::Rotate(Transform& target, const Quaternion& to, float seconds) {
    // Normalized here because the manager writes this end value to the target unchanged when the
    // tween finishes.
    return TweenManager::current().Add(target, TweenManager::Channel::Rotation, TweenValue::Quaternion,
                                       PackRotation(glm::normalize(to)), seconds);
}

Tween Tween::AddValue(Object& target, TweenValue kind, const Vector4& to, float seconds, Reader read,
                      Writer write) {
    TweenManager& manager = TweenManager::current();
    Tween tween = manager.Add(target, TweenManager::Channel::Value, kind, to, seconds);
    // The record was made on the line before, so Find succeeds. Add doesn't read the target, which
    // leaves time to set both functions before the tween first advances.
    TweenManager::Record& record = *manager.Find(tween.slot_, tween.serial_);
    record.read = std::move(read);
    record.write = std::move(write);
    return tween;
}

Tween& Tween::SetEase(Ease ease) {
    // A default handle has no manager, and a freed slot has a newer serial; both give null here.
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) record->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) {
        record->delay = std::max(0.f, seconds);
        // Before the start this begins the whole wait again. On a started tween the new delay
        // counts from the next Restart.
        if (!record->started) record->delayLeft = record->delay;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) record->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int cycles, LoopType type) {
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) {
        // Any negative count becomes -1 for endless, and 0 becomes 1: SetLoops(-3) stores -1,
        // SetLoops(0) stores 1.
        record->cycles = cycles < 0 ? -1 : std::max(cycles, 1);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr)
        record->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) record->id = id;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    // The flag is read at the moment the tween finishes.
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) record->autoKill = autoKill;
    return *this;
}

void Tween::Kill(bool complete) {
    // KillSlot takes no serial, so without this check an old handle would end whichever tween now
    // holds the slot.
    if (manager_ && manager_->Find(slot_, serial_)) manager_->KillSlot(slot_, complete);
}

void Tween::Restart() {
    if (auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr) manager_->RestartSlot(*record);
}

bool Tween::IsActive() const {
    return manager_ && manager_->Find(slot_, serial_);
}

bool Tween::IsPlaying() const {
    const auto* record = manager_ ? manager_->Find(slot_, serial_) : nullptr;
    // A tween still waiting out its delay counts as playing.
    return record && !record->finished;
}

}  // namespace platform
