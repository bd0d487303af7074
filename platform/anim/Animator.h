#pragma once
// Plays an AnimatorController on its object and the objects below it. Game code drives it through
// parameters by name (or by StringToHash ids): SetFloat("Fire Speed", 1.5), SetTrigger("Fire").
// The AnimatorSystem advances every enabled animator once a frame after the Update phase, so
// LateUpdate sees the animated pose. Disabling and enabling an animator restarts it: parameters
// back to their defaults, every layer in its default state at time 0.
//
// Where a property is animated by no playing clip, its pose from bind time is written, so leaving
// a state puts back what it moved.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/CallArgument.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

class AnimatorSystem;

class Animator final : public Component {
    HM_COMPONENT(Animator)

public:
    enum class UpdateMode { Normal, UnscaledTime };

    Asset<AnimatorController> controller;        // "anim/Arms"
    UpdateMode updateMode = UpdateMode::Normal;  // UnscaledTime plays on while the game is paused
    float speed = 1;                             // multiplies every state's speed

    ~Animator() override;
    void Reflect(FieldVisitor& v) override;

    // A fixed id for a parameter or state name, for callers that keep ids instead of names.
    static int StringToHash(std::string_view name);

    // Parameters. An unknown name or a name of another type logs a warning once and does nothing.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    bool HasParameter(std::string_view name);

    // Jumps to a state of a layer (-1: the first layer that has it) at a normalised time.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Fades from the current state into another over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);
    // Finds the objects and fields the clips animate again (after the tree below changed), takes
    // their current pose as the rest pose and restarts the default states. Parameters are kept.
    void Rebind();
    // Plays another controller from now on (an override set built by game code); null stops.
    void SetController(std::shared_ptr<AnimatorController> replacement);
    const AnimatorController* runtimeController() const { return bound_; }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Empty when the layer does not exist.
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    // The current state's time in lengths of it: 0.5 halfway, 2.25 a quarter into its third loop.
    float GetNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // One-argument forms registered as "SetTrigger", "ResetTrigger" and "Play", for persistent
    // event bindings and the console's `call PATH Animator.SetTrigger Fire`.
    void SetTriggerByName(std::string name) { SetTrigger(std::string_view(name)); }
    void ResetTriggerByName(std::string name) { ResetTrigger(std::string_view(name)); }
    void PlayByName(std::string state) { Play(std::string_view(state)); }

    // Advances by `deltaTime` seconds and writes the pose; the AnimatorSystem calls it.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        int id = 0;
        AnimatorController::ParameterType type = AnimatorController::ParameterType::Float;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
    struct LayerState {
        int state = 0;
        double time = 0;     // normalised
        int fromState = -1;  // the state faded out of during a cross-fade
        double fromTime = 0;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };
    // A clip's curves mapped to the animator's properties, and its events to their receivers.
    struct CurveTarget {
        int property = -1;   // -1: the curve found no target
        bool euler = false;  // keys are Euler degrees for a rotation
    };
    struct Receiver {
        Ref<Component> component;
        const TypeRegistry::MethodInfo* method = nullptr;
        CallArgument argument;
    };
    struct BoundEvent {
        float normalizedTime = 0;
        int firstReceiver = 0;
        int receiverCount = 0;
    };
    struct BoundClip {
        const AnimationClip* clip = nullptr;
        std::vector<CurveTarget> curves;
        std::vector<BoundEvent> events;
    };
    struct PendingEvent {
        int clip;
        int event;
    };
    class ParameterFields;

    // Binding
    void EnsureParameters();
    void Bind();
    int BindClip(const AnimationClip* clip);
    void BindCurves(BoundClip& bound);
    void BindEvents(BoundClip& bound);
    void Restart();
    void ResetParameters();

    // Parameters and states by name
    ParameterValue* FindParameter(int id, AnimatorController::ParameterType type, std::string_view name);
    void Warn(std::string_view what, std::string_view name);
    bool FindStateAnyLayer(std::string_view state, int& layer, int& index);
    void ApplyFieldRequests();

    // The frame
    void AdvanceLayer(int layer, float deltaTime);
    bool TryTransitions(int layer, const std::vector<AnimatorController::Transition>& transitions,
                        bool anyState, double previousTime);
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    void ConsumeTriggers(const AnimatorController::Transition& transition);
    void StartTransition(int layer, int destination, float duration, float offset);
    float StateSpeed(const AnimatorController::State& state) const;
    // Calls `visit(clipIndex, weight)` for each clip the state plays with a weight above 0.
    template <class Visit>
    void ForEachMotion(int layer, int state, Visit&& visit) const;
    const AnimatorController::State& StateAt(int layer, int state) const;
    float StateLength(int layer, int state) const;
    void CollectEvents(int layer, int state, double from, double to);
    void CollectClipEvents(int clip, double from, double to);
    void EvaluatePose();
    void SampleState(int layer, int state, double time, float weight);
    void Accumulate(int property, float* sample, float weight);
    void FinishLayer(float layerWeight);
    void FireEvents();

    // Held, so that a controller replaced through the field stays valid until the next bind.
    std::shared_ptr<AnimatorController> held_, parametersHeld_;
    const AnimatorController* bound_ = nullptr;
    const AnimatorController* parametersOf_ = nullptr;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerState> layers_;
    std::vector<BoundClip> clips_;
    std::vector<int> layerFirstState_;   // per layer: its first entry in stateFirstMotion_
    std::vector<int> stateFirstMotion_;  // per state of every layer, plus one past the end
    std::vector<int> motionClips_;       // the clip of each state's motions, in order
    std::vector<AnimatedProperty> properties_;
    std::vector<Receiver> receivers_;
    // Per property, per frame.
    std::vector<float> values_;   // 4 each: the pose being built
    std::vector<float> sums_;     // 4 each: the current layer's weighted sum
    std::vector<float> weights_;  // the current layer's summed weight
    std::vector<int> touched_;    // properties the current layer wrote
    std::vector<PendingEvent> pending_;
    std::vector<int> warned_;
    // Run-time values shown to the console and inspector; a changed one is a request.
    std::string stateField_;
    float normalizedTimeField_ = 0;
    float lastNormalizedTime_ = 0;
    bool restartPending_ = false;
    uint32_t bindSerial_ = 0;
    AnimatorSystem* system_ = nullptr;
    int systemSlot_ = -1;
    friend class AnimatorSystem;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Animator::UpdateMode, "Normal", "UnscaledTime");
