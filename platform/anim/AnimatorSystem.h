#pragma once
// The animation service: advances every enabled animator once a frame, after the Update phase
// and before tweens and LateUpdate, in game time or (UnscaledTime animators) real time.
// Create one after the engine (`platform::AnimatorSystem animators;`); it adds itself to the
// engine's services and adopts the animators that already exist.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    explicit AnimatorSystem(Engine& engine = Engine::current());
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // The service of the current engine, or nullptr.
    static AnimatorSystem* Find();

    void AfterUpdate() override;

    // For animators, as they are enabled and disabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    int count() const { return count_; }

private:
    void Compact();

    Engine* engine_;
    std::vector<Animator*> animators_;  // null where one left during a frame
    int count_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
