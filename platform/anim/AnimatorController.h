#pragma once
// An animation controller: parameters, and layers of states (a clip, or a 1D blend of clips by a
// float parameter) joined by transitions with conditions on the parameters. A data asset,
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Fire Speed", "type": "Float",
//                     "defaultFloat": 1}],
//     "layers": [{"name": "Base", "defaultState": "Idle", "states": [
//       {"name": "Idle", "clip": "anim/ArmsIdle", "transitions": [{"destination": "Fire",
//         "duration": 0.05, "conditions": [{"parameter": "Fire", "mode": "If"}]}]},
//       {"name": "Fire", "clip": "anim/ArmsFire", "speedParameter": "Fire Speed", "transitions": [
//         {"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}],
//       "anyState": []}]}}
// An override set is a controller that names a base and replaces some of its clips:
//   {"type": "AnimatorController", "fields": {"baseController": "anim/Arms",
//     "overrides": [{"original": "anim/ArmsFire", "override": "anim/PistolFire"}]}}
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

class AnimatorController {
public:
    static constexpr const char* kAssetType = "AnimatorController";

    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
        void Reflect(FieldVisitor& v);
    };

    // If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
        int parameterIndex = -1;  // resolved by Prepare
        void Reflect(FieldVisitor& v);
    };

    struct Transition {
        std::string destination;
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1;                // normalised time of the source state
        float duration = 0.25f;            // cross-fade, seconds
        float offset = 0;                  // normalised start time in the destination
        bool canTransitionToSelf = false;  // any-state transitions only
        int destinationIndex = -1;         // resolved by Prepare
        void Reflect(FieldVisitor& v);
    };

    struct Motion {
        Asset<AnimationClip> clip;
        float threshold = 0;
        void Reflect(FieldVisitor& v);
    };

    struct State {
        std::string name;
        Asset<AnimationClip> clip;   // a single clip, or
        std::string blendParameter;  // a float that blends `blend` by their thresholds
        std::vector<Motion> blend;
        float speed = 1;
        std::string speedParameter;  // a float that multiplies `speed` ("Fire Speed")
        std::vector<Transition> transitions;
        // Resolved by Prepare.
        int speedParameterIndex = -1;
        int blendParameterIndex = -1;
        void Reflect(FieldVisitor& v);
    };

    struct Layer {
        std::string name;
        float weight = 1;  // the first layer always counts fully
        std::string defaultState;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int defaultStateIndex = 0;  // resolved by Prepare
        void Reflect(FieldVisitor& v);
    };

    struct ClipOverride {
        Asset<AnimationClip> original;
        Asset<AnimationClip> override;
        void Reflect(FieldVisitor& v);
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    Asset<AnimatorController> baseController;
    std::vector<ClipOverride> overrides;

    void Reflect(FieldVisitor& v);

    static std::shared_ptr<AnimatorController> LoadAsset(const std::string& path, std::string& error);
    // `base` with each pair's first clip replaced by its second: many items share one controller.
    static std::shared_ptr<AnimatorController> WithOverrides(
        const AnimatorController& base,
        const std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>& pairs);

    // Resolves names to indices and checks them; every loader calls it.
    bool Prepare(std::string& error);

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    bool ApplyBase(std::string& error);
    bool PrepareTransition(Layer& layer, Transition& transition, std::string& error);
};

}  // namespace platform

HM_ENUM_NAMES(platform::AnimatorController::ParameterType, "Float", "Int", "Bool", "Trigger");
HM_ENUM_NAMES(platform::AnimatorController::ConditionMode, "If", "IfNot", "Greater", "Less", "Equals",
              "NotEqual");
