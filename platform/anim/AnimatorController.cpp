/*
 * Turns controller data into a graph that can be run by index. The Reflect functions expose the
 * authored fields by name; loading reads them from a data asset and then runs Prepare. That step
 * first merges in a base controller and swaps overridden clips, then checks the layers and
 * resolves parameter and state names to indices in the parameter and state vectors. The first
 * problem stops it with a message, to which each caller adds its own context. A controller built
 * at run time from another goes through the same step.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/data/DataAssetFile.h"

namespace platform {

void AnimatorController::Parameter::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "type", type);
    Field(v, "defaultFloat", defaultFloat);
    Field(v, "defaultInt", defaultInt);
    Field(v, "defaultBool", defaultBool);
}

void AnimatorController::Condition::Reflect(FieldVisitor& v) {
    Field(v, "parameter", parameter);
    Field(v, "mode", mode);
    Field(v, "threshold", threshold);
}

// The resolved destinationIndex is not visited, because PrepareTransition derives it from the
// name. The same holds for the other index members of conditions, states and layers.
void AnimatorController::Transition::Reflect(FieldVisitor& v) {
    Field(v, "destination", destination);
    Field(v, "conditions", conditions);
    Field(v, "hasExitTime", hasExitTime);
    Field(v, "exitTime", exitTime);
    Field(v, "duration", duration);
    Field(v, "offset", offset);
    Field(v, "canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::Motion::Reflect(FieldVisitor& v) {
    Field(v, "clip", clip);
    Field(v, "threshold", threshold);
}

void AnimatorController::State::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "clip", clip);
    Field(v, "blendParameter", blendParameter);
    Field(v, "blend", blend);
    Field(v, "speed", speed);
    Field(v, "speedParameter", speedParameter);
    Field(v, "transitions", transitions);
}

void AnimatorController::Layer::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "weight", weight);
    Field(v, "defaultState", defaultState);
    Field(v, "states", states);
    Field(v, "anyState", anyState);
}

void AnimatorController::ClipOverride::Reflect(FieldVisitor& v) {
    Field(v, "original", original);
    Field(v, "override", override);
}

void AnimatorController::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "parameters", parameters);
    Field(v, "layers", layers);
    Field(v, "baseController", baseController);
    Field(v, "overrides", overrides);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& path,
                                                                  std::string& error) {
    // A base chain that comes back to itself would load forever.
    static int depth = 0;
    // The count is 0 for the outermost load, so nine nested loads (0 to 8) pass and a tenth is
    // refused. A loop therefore ends in an error that each enclosing load turns into its own
    // failure.
    if (depth > 8) {
        error = "its chain of base controllers is too long or loops";
        return nullptr;
    }
    // Held across both reading and preparing, since Prepare reaches the base through
    // baseController.get(). It is lowered before any of the returns below, so a failed load leaves
    // the count as it was.
    ++depth;
    std::shared_ptr<AnimatorController> controller = DataAssetFile::Load<AnimatorController>(path, error);
    const bool ready = controller && controller->Prepare(error);
    --depth;
    if (!controller) return nullptr;
    if (!ready) {
        error = path + ": " + error;
        return nullptr;
    }
    if (controller->name.empty()) controller->name = path;
    return controller;
}

namespace {

// Compares the loaded clip objects, not their paths. Two references that both hold no clip do not
// match, so an override without an original never applies to a state without a clip.
bool SameClip(const Asset<AnimationClip>& a, const Asset<AnimationClip>& b) {
    return a.get() && a.get() == b.get();
}

}  // namespace

// Copies the base and runs Prepare on the copy, leaving the base untouched. Originals are matched
// against the clips the base plays now: if it already replaced A with B, a pair must name B to
// have an effect.
std::shared_ptr<AnimatorController> AnimatorController::WithOverrides(
    const AnimatorController& base,
    const std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>& pairs) {
    auto controller = std::make_shared<AnimatorController>(base);
    // The copy already has layers, and ApplyBase rejects a controller that has both layers and a
    // base. The base's own overrides are already applied to those layers, so they are dropped too.
    controller->baseController = Asset<AnimatorController>();
    controller->overrides.clear();
    for (const auto& [original, replacement] : pairs) {
        ClipOverride pair;
        pair.original = Asset<AnimationClip>(original);
        pair.override = Asset<AnimationClip>(replacement);
        controller->overrides.push_back(std::move(pair));
    }
    std::string error;
    controller->Prepare(error);  // the base was prepared; only the clips change
    return controller;
}

// Fills in parameters and layers from the base, then applies the overrides to every state clip and
// blend motion. With a base set this works once per object: a second run would find the layers it
// copied and fail.
bool AnimatorController::ApplyBase(std::string& error) {
    if (!baseController.empty()) {
        const AnimatorController* base = baseController.get();
        if (!base) {
            error = "its base controller '" + baseController.path() + "' could not be loaded";
            return false;
        }
        if (!layers.empty() || !parameters.empty()) {
            error = "a controller with a base names only clip overrides";
            return false;
        }
        parameters = base->parameters;
        layers = base->layers;
    }
    // Pairs run in order on the clip as replaced so far, so A to B followed by B to C turns A into
    // C. A pair whose replacement has no clip leaves the original playing.
    const auto replace = [this](Asset<AnimationClip>& clip) {
        for (const ClipOverride& pair : overrides)
            if (SameClip(clip, pair.original) && pair.override.get()) clip.CopyFrom(pair.override);
    };
    for (Layer& layer : layers)
        for (State& state : layer.states) {
            replace(state.clip);
            for (Motion& motion : state.blend) replace(motion.clip);
        }
    return true;
}

bool AnimatorController::PrepareTransition(Layer& layer, Transition& transition, std::string& error) {
    // The layer's index comes from its address, so `layer` must be an element of `layers`, not a
    // copy. The destination is looked up in that layer alone; a transition cannot cross layers.
    transition.destinationIndex = FindState(static_cast<int>(&layer - layers.data()), transition.destination);
    if (transition.destinationIndex < 0) {
        error = "a transition goes to the unknown state '" + transition.destination + "'";
        return false;
    }
    for (Condition& condition : transition.conditions) {
        condition.parameterIndex = FindParameter(condition.parameter);
        if (condition.parameterIndex < 0) {
            error = "a condition names the unknown parameter '" + condition.parameter + "'";
            return false;
        }
        const ParameterType type = parameters[condition.parameterIndex].type;
        const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
        // If and IfNot need a bool or trigger, Greater and Less a number, and the remaining modes
        // an int. Testing a float for equality is thus refused.
        const bool fits = condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot ? flag
                          : condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less
                              ? !flag
                              : type == ParameterType::Int;
        if (!fits) {
            error = "the condition on '" + condition.parameter + "' does not fit the parameter's type";
            return false;
        }
    }
    // A negative duration such as -0.5 becomes 0.
    transition.duration = std::max(0.f, transition.duration);
    return true;
}

bool AnimatorController::Prepare(std::string& error) {
    // Must come first: a controller with a base has no layers or parameters of its own until this
    // copies them.
    if (!ApplyBase(error)) return false;
    if (layers.empty()) {
        error = "a controller has at least one layer";
        return false;
    }
    // FindParameter returns the first match, so a repeated name gives itself away: if entries 1
    // and 3 share one, looking up entry 3 yields 1.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (FindParameter(parameters[i].name) != static_cast<int>(i)) {
            error = "two parameters are named '" + parameters[i].name + "'";
            return false;
        }
    // Gives -1 both for an unknown name and for a parameter of another type, so callers report the
    // two alike.
    const auto floatParameter = [this](const std::string& name) {
        const int index = FindParameter(name);
        return index >= 0 && parameters[index].type == ParameterType::Float ? index : -1;
    };
    for (size_t l = 0; l < layers.size(); ++l) {
        Layer& layer = layers[l];
        if (layer.states.empty()) {
            error = "layer '" + layer.name + "' has no states";
            return false;
        }
        // Without a named default the layer starts in its first state.
        layer.defaultStateIndex =
            layer.defaultState.empty() ? 0 : FindState(static_cast<int>(l), layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            error = "layer '" + layer.name + "': no default state '" + layer.defaultState + "'";
            return false;
        }
        for (State& state : layer.states) {
            const std::string where = "state '" + state.name + "': ";
            if (FindState(static_cast<int>(l), state.name) != &state - layer.states.data()) {
                error = "layer '" + layer.name + "' has two states named '" + state.name + "'";
                return false;
            }
            // A state with blend motions does not need a clip of its own; each motion must have
            // one instead.
            if (state.blend.empty() && !state.clip.get()) {
                error = where + "its clip '" + state.clip.path() + "' could not be loaded";
                return false;
            }
            for (const Motion& motion : state.blend)
                if (!motion.clip.get()) {
                    error = where + "the blended clip '" + motion.clip.path() + "' could not be loaded";
                    return false;
                }
            // Puts motions in ascending threshold order whatever the order in the data; equal
            // thresholds keep their authored order. No index into `blend` has been stored, so
            // reordering is harmless here, unlike for states or parameters.
            std::stable_sort(state.blend.begin(), state.blend.end(),
                             [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
            state.blendParameterIndex = state.blend.empty() ? -1 : floatParameter(state.blendParameter);
            if (!state.blend.empty() && state.blendParameterIndex < 0) {
                error = where + "a blend needs a float parameter, not '" + state.blendParameter + "'";
                return false;
            }
            // An index of -1 means no speed parameter is set; a name that does not resolve to a
            // float is an error rather than being ignored.
            state.speedParameterIndex =
                state.speedParameter.empty() ? -1 : floatParameter(state.speedParameter);
            if (!state.speedParameter.empty() && state.speedParameterIndex < 0) {
                error = where + "its speed parameter '" + state.speedParameter + "' is not a float parameter";
                return false;
            }
            // A destination may be a state further down the list that this loop has not checked
            // yet, since the lookup needs only its name.
            for (Transition& transition : state.transitions)
                if (!PrepareTransition(layer, transition, error)) {
                    // Messages grow outwards: PrepareTransition gives the bare reason, this adds
                    // "state 'Fire': ", and LoadAsset puts the path in front.
                    error = where + error;
                    return false;
                }
        }
        for (Transition& transition : layer.anyState)
            if (!PrepareTransition(layer, transition, error)) {
                error = "layer '" + layer.name + "', any state: " + error;
                return false;
            }
    }
    return true;
}

// Exact, case-sensitive match; the first of equal names wins, which the duplicate check in Prepare
// relies on. Returns -1 when nothing matches.
int AnimatorController::FindParameter(std::string_view wanted) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == wanted) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view wanted) const {
    // A layer index out of range gives the same -1 as an unknown state, so callers need no check
    // of their own.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const std::vector<State>& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == wanted) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
