/*
 * Builds animation clips, a controller and a matching skeleton without reading asset files.
 * SwingClip makes the motion, To makes the conditional transitions, and ThreeLayerController joins
 * them into states and layers. Rig creates the objects that the clips' bone paths name, so the two
 * must change together. Clips and controllers are made afresh on each call, so a test may alter
 * its own without touching another's.
 */
#pragma once
// A three-layer controller over a small rig (a root with four bones), built in code: the base
// layer blends idle, walk and run by "Speed" and fires on a trigger; the second raises the arms
// while "Aim" is set; the third plays a reload on a trigger and leaves at its exit time.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"

namespace anim_rigs {

// Every bone swings out to its furthest pose at half the length and returns. An amount of 20 turns
// it 20 degrees about x and 10 about y, and lifts its local height from 0.1 to 0.3. First and last
// keys are equal, so a looping clip has no jump at the seam.
inline std::shared_ptr<platform::AnimationClip> SwingClip(const char* name, float length, float amount,
                                                          bool loop, const char* eventFunction = nullptr) {
    using namespace platform;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    // Paths start below the animated root and name every parent on the way, matching the chain
    // that Rig builds.
    const char* bones[] = {"Hips", "Hips/Spine", "Hips/Spine/Arm", "Hips/Spine/Arm/Hand"};
    for (const char* bone : bones) {
        AnimationCurve rotation;
        rotation.path = bone;
        rotation.property = "localEulerAngles";
        rotation.interpolation = AnimationCurve::Interpolation::Smooth;
        rotation.keys = {{0, {0, 0, 0}}, {length / 2, {amount, amount / 2, 0}}, {length, {0, 0, 0}}};
        AnimationCurve position;
        position.path = bone;
        position.property = "localPosition";
        position.keys = {
            {0, {0, 0.1f, 0}}, {length / 2, {0, 0.1f + amount / 100, 0}}, {length, {0, 0.1f, 0}}};
        clip->curves.push_back(rotation);
        clip->curves.push_back(position);
    }
    // The event sits at the middle of the clip, at the peak of the swing.
    if (eventFunction) clip->events.push_back({length / 2, eventFunction, "", 0, 0});
    std::string error;
    // Comes last, once the curves and the event are in the clip.
    clip->Prepare(error);
    return clip;
}

// Makes a transition with a single condition and a blend of duration seconds. For If and IfNot the
// threshold has no meaning and stays 0.
inline platform::AnimatorController::Transition To(const char* state, const char* parameter,
                                                   platform::AnimatorController::ConditionMode mode,
                                                   float threshold = 0, float duration = 0.1f) {
    platform::AnimatorController::Transition transition;
    transition.destination = state;
    transition.duration = duration;
    transition.conditions.push_back({parameter, mode, threshold});
    return transition;
}

inline std::shared_ptr<platform::AnimatorController> ThreeLayerController() {
    using namespace platform;
    using Mode = AnimatorController::ConditionMode;
    using Type = AnimatorController::ParameterType;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "ThreeLayers";
    // "Fire Speed" is given 1 as its starting value because the Fire state names it as its speed
    // parameter.
    controller->parameters = {{"Speed", Type::Float},
                              {"Fire", Type::Trigger},
                              {"Aim", Type::Bool},
                              {"Reload", Type::Trigger},
                              {"Fire Speed", Type::Float, 1}};
    AnimatorController::Layer base;
    base.name = "Base";
    AnimatorController::State move;
    move.name = "Move";
    move.blendParameter = "Speed";
    // The numbers are positions along "Speed": 1.5 lies midway between Walk and Run. The clips
    // differ in length and swing, so a blend can be told from any one of them.
    move.blend = {{Asset<AnimationClip>(SwingClip("Idle", 2, 5, true)), 0},
                  {Asset<AnimationClip>(SwingClip("Walk", 1, 20, true)), 1},
                  {Asset<AnimationClip>(SwingClip("Run", 0.6f, 35, true)), 2}};
    move.transitions.push_back(To("Fire", "Fire", Mode::If, 0, 0.05f));
    AnimatorController::State fire;
    fire.name = "Fire";
    fire.clip = Asset<AnimationClip>(SwingClip("Fire", 0.3f, 10, false));
    fire.speedParameter = "Fire Speed";
    // With no condition, the exit time alone leads out of the state.
    AnimatorController::Transition back;
    back.destination = "Move";
    back.hasExitTime = true;
    back.exitTime = 1;
    fire.transitions.push_back(back);
    base.states = {move, fire};

    AnimatorController::Layer aim;
    aim.name = "Aim";
    aim.weight = 0.7f;
    AnimatorController::State lowered, raised;
    lowered.name = "Lowered";
    // An amount of 0 still writes keys, holding each bone at zero rotation and a height of 0.1.
    lowered.clip = Asset<AnimationClip>(SwingClip("Lowered", 1, 0, true));
    lowered.transitions.push_back(To("Raised", "Aim", Mode::If));
    raised.name = "Raised";
    raised.clip = Asset<AnimationClip>(SwingClip("Raised", 1, 45, true));
    // The opposite test of the same flag, so the two transitions can't both hold and the layer
    // settles in one state.
    raised.transitions.push_back(To("Lowered", "Aim", Mode::IfNot));
    aim.states = {lowered, raised};

    AnimatorController::Layer reload;
    reload.name = "Reload";
    reload.weight = 0.5f;
    AnimatorController::State rest, reloading;
    rest.name = "Rest";
    rest.clip = Asset<AnimationClip>(SwingClip("Rest", 1, 0, true));
    reloading.name = "Reloading";
    reloading.clip = Asset<AnimationClip>(SwingClip("Reloading", 1.5f, 60, false));
    reloading.transitions.push_back(back);
    // push_back stored a copy, so changing the destination here leaves the Fire state's way back
    // to Move alone.
    reloading.transitions.back().destination = "Rest";
    // Hung on the layer and not on Rest, so the trigger isn't tied to one source state.
    reload.anyState.push_back(To("Reloading", "Reload", Mode::If, 0, 0.2f));
    reload.states = {rest, reloading};

    // The layers are copied in, so later changes to base, aim or reload would not reach the
    // controller. Prepare needs the finished set.
    controller->layers = {base, aim, reload};
    std::string error;
    controller->Prepare(error);
    return controller;
}

// Only the root is returned; the bones hang below it in one chain, and a test adds its own
// animator.
inline platform::GameObject* Rig(const char* name) {
    using platform::GameObject;
    GameObject* root = GameObject::Create(name);
    GameObject* hips = GameObject::Create("Hips", root);
    GameObject* spine = GameObject::Create("Spine", hips);
    GameObject* arm = GameObject::Create("Arm", spine);
    GameObject::Create("Hand", arm);
    return root;
}

}  // namespace anim_rigs
