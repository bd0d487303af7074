/*
 * Advances registered animators once per frame, after Update, with scaled or unscaled delta time.
 * Each animator stores its slot in the shared list, so Remove needs no search. It only nulls that
 * slot and marks the list dirty; AfterUpdate closes the gaps once its loop is done.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(&engine) {
    engine.AddSystem(*this);
    std::vector<Animator*> existing;
    engine.FindObjectsOfType(existing);
    for (Animator* animator : existing) Add(*animator);
}

AnimatorSystem::~AnimatorSystem() {
    // Animators can outlive the service, and Add calls Remove through system_, so the back
    // pointers must not stay behind.
    for (Animator* animator : animators_)
        if (animator) animator->system_ = nullptr, animator->systemSlot_ = -1;
    // engine_ is only compared until it proves to be the current engine, as the engine may already
    // be gone.
    if (Engine::exists() && &Engine::current() == engine_) engine_->RemoveSystem(*this);
}

AnimatorSystem* AnimatorSystem::Find() {
    return Engine::exists() ? Engine::current().GetSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.system_ == this) return;
    if (animator.system_) animator.system_->Remove(animator);
    animator.system_ = this;
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
    ++count_;
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.system_ != this) return;
    // Erasing here would shift the slots under a running AfterUpdate loop.
    animators_[animator.systemSlot_] = nullptr;
    animator.system_ = nullptr;
    animator.systemSlot_ = -1;
    --count_;
    dirty_ = true;
}

void AnimatorSystem::AfterUpdate() {
    const Clock& clock = engine_->clock();
    // Animators enabled by an event during the pass start in the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (!animator || animator->destroyRequested()) continue;
        const bool unscaled = animator->updateMode == Animator::UpdateMode::UnscaledTime;
        animator->Advance(unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    if (dirty_) Compact();
}

void AnimatorSystem::Compact() {
    dirty_ = false;
    std::erase(animators_, nullptr);
    // Erasing moved later animators down, so their stored slots are rewritten.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot_ = static_cast<int>(i);
}

}  // namespace platform
