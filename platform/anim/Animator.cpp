/*
 * Plays a controller's layered state machines and writes the blended pose to the objects below the
 * animator. Bind flattens layers, states and clips into index tables and resolves curves and event
 * receivers, so a frame works by index. Advance then runs a fixed order: apply field requests,
 * move each layer's time and take transitions, evaluate the pose, refresh the reflected fields,
 * fire events. The parameters are shared by conditions, blends and speeds, and are addressed by
 * their position in the controller. Layers mix in order, each over the result of those before it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace platform {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Runs during static initialisation and makes these operations callable by name, which is also how
// clip events find their receivers.
const bool registered = TypeRegistry::Add<Animator>()
                            .Method("SetTrigger", &Animator::SetTriggerByName)
                            .Method("ResetTrigger", &Animator::ResetTriggerByName)
                            .Method("Play", &Animator::PlayByName)
                            .Method("Rebind", &Animator::Rebind)
                            .done();

// Time in the clip for a state's normalised time: looping clips wrap, others hold their end.
float ClipTime(const AnimationClip& clip, double normalized) {
    // Subtracting the floor also wraps backward play: -0.25 becomes 0.75. At a normalised 2.25, a
    // looping clip of 2 seconds is sampled at 0.5 s and one that does not loop at 2 s.
    const double fraction =
        clip.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
    return static_cast<float>(fraction) * clip.duration();
}

// Whether the source state passed its exit time between two frames. Below 1 the exit time comes
// round on every loop; from 1 on it holds once reached.
bool ExitTimeReached(double before, double now, float exitTime) {
    // With an exit time of 0.75, going from 1.7 to 1.8 raises the floor from 0 to 1 and counts as
    // reached; going from 1.8 to 1.9 leaves it at 1 and does not.
    if (now < exitTime) return false;
    if (exitTime >= 1) return true;
    return std::floor(now - exitTime) > std::floor(before - exitTime);
}

float Dot4(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

void Normalize4(float* q) {
    const float length = std::sqrt(Dot4(q, q));
    // Opposite rotations can cancel to almost nothing; identity is used then, as a division would
    // give huge or undefined numbers.
    if (length <= 1e-8f) {
        q[0] = 1, q[1] = q[2] = q[3] = 0;
        return;
    }
    for (int c = 0; c < 4; ++c) q[c] /= length;
}

}  // namespace

// The parameters as a record of fields named after them, for the console and the inspector.
class Animator::ParameterFields final : public RecordAccess {
public:
    explicit ParameterFields(Animator& animator) : animator_(animator) {}
    void VisitFields(FieldVisitor& v) override {
        // Brings the values in step with the current controller first, since the loop pairs them
        // with the controller's parameters by index.
        animator_.EnsureParameters();
        if (!animator_.parametersOf_) return;
        for (size_t i = 0; i < animator_.parameters_.size(); ++i) {
            ParameterValue& value = animator_.parameters_[i];
            const std::string& name = animator_.parametersOf_->parameters[i].name;
            switch (value.type) {
                case ParameterType::Float:
                    // The value is passed by reference, so a visitor that writes changes the
                    // parameter directly.
                    Field(v, name, value.floatValue);
                    break;
                case ParameterType::Int:
                    Field(v, name, value.intValue);
                    break;
                default:
                    Field(v, name, value.boolValue);
                    break;
            }
        }
    }

private:
    Animator& animator_;
};

Animator::~Animator() {
    if (system_) system_->Remove(*this);
}

void Animator::Reflect(FieldVisitor& v) {
    Field(v, "controller", controller);
    Field(v, "updateMode", updateMode);
    Field(v, "speed", speed);
    // Run-time values: a changed state plays that state, a changed time jumps there.
    Field(v, "state", stateField_);
    Field(v, "normalizedTime", normalizedTimeField_);
    ParameterFields parameters(*this);
    v.VisitRecord("parameters", parameters);
}

// Parameters are matched by this id alone and not by name. The cast to an unsigned byte gives the
// same hash whether char is signed or not.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash);
}

// ---- Binding ----------------------------------------------------------------------------------

void Animator::EnsureParameters() {
    // Rebuilds the values when the controller has changed, and is cheap otherwise. It works apart
    // from Bind, so parameters can be set before the states are bound. Values keep the order of
    // the controller's parameters, on which the stored parameter indices depend.
    const AnimatorController* current = controller.get();
    if (current == parametersOf_) return;
    std::vector<ParameterValue> previous = std::move(parameters_);
    parameters_.clear();
    // Holding the controller keeps its address from being reused by a new one, which the pointer
    // comparison above would take for the same controller.
    parametersHeld_ = controller.shared();
    parametersOf_ = current;
    if (!current) return;
    for (const AnimatorController::Parameter& parameter : current->parameters) {
        ParameterValue value{StringToHash(parameter.name), parameter.type, parameter.defaultFloat,
                             parameter.defaultInt, parameter.defaultBool};
        // Values survive a change to a controller of the same parameters (an override set).
        for (const ParameterValue& old : previous)
            if (old.id == value.id && old.type == value.type) value = old;
        parameters_.push_back(value);
    }
}

void Animator::ResetParameters() {
    if (!parametersOf_) return;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const AnimatorController::Parameter& parameter = parametersOf_->parameters[i];
        parameters_[i].floatValue = parameter.defaultFloat;
        parameters_[i].intValue = parameter.defaultInt;
        // A trigger comes back unset whatever default was authored.
        parameters_[i].boolValue = parameter.type == ParameterType::Trigger ? false : parameter.defaultBool;
    }
}

// Drops all earlier bindings and builds them anew from the current controller, ending in the
// default states. Parameters keep their values where the new controller has the same ones. Indices
// and references into the old tables are stale afterwards, which the raised serial lets FireEvents
// notice.
void Animator::Bind() {
    ++bindSerial_;
    // The controller is held for as long as it is bound, since bound_ is a raw pointer into it.
    held_ = controller.shared();
    bound_ = held_.get();
    clips_.clear();
    properties_.clear();
    receivers_.clear();
    layerFirstState_.clear();
    stateFirstMotion_.clear();
    motionClips_.clear();
    layers_.clear();
    pending_.clear();
    EnsureParameters();
    if (!bound_) return;
    size_t longestName = 0;
    for (const AnimatorController::Layer& layer : bound_->layers) {
        // Records where the layer's states start in the flat state table. If layer 0 has a
        // single-clip state and a blend of three, stateFirstMotion_ begins 0, 1, 4, and layer 1
        // starts at state 2 and motion 4.
        layerFirstState_.push_back(static_cast<int>(stateFirstMotion_.size()));
        for (const AnimatorController::State& state : layer.states) {
            stateFirstMotion_.push_back(static_cast<int>(motionClips_.size()));
            longestName = std::max(longestName, state.name.size());
            // A state without a blend takes one motion slot, so ForEachMotion finds its clip at
            // the first index.
            if (state.blend.empty()) motionClips_.push_back(BindClip(state.clip.get()));
            for (const AnimatorController::Motion& motion : state.blend)
                motionClips_.push_back(BindClip(motion.clip.get()));
        }
    }
    stateFirstMotion_.push_back(static_cast<int>(motionClips_.size()));
    const size_t count = properties_.size();
    // Four floats are kept per property whatever its width, so p * 4 is the place of property p in
    // both arrays.
    values_.assign(count * 4, 0);
    sums_.assign(count * 4, 0);
    weights_.assign(count, 0);
    touched_.clear();
    // Room is reserved here so that ordinary frames need not allocate; a property enters the list
    // at most once per layer.
    touched_.reserve(count);
    pending_.reserve(16);
    stateField_.reserve(longestName);
    layers_.resize(bound_->layers.size());
    // Comes last, because it needs bound_ and the layer array at its final size.
    Restart();
}

void Animator::Rebind() {
    Bind();
}

int Animator::BindClip(const AnimationClip* clip) {
    // A clip used by several states is bound once and shared through its index, so its curves and
    // events are not resolved again.
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip == clip) return static_cast<int>(i);
    BoundClip bound;
    bound.clip = clip;
    BindCurves(bound);
    BindEvents(bound);
    clips_.push_back(std::move(bound));
    return static_cast<int>(clips_.size()) - 1;
}

// Gives each curve of the clip an entry at the same position, which SampleState relies on to pair
// them. Curves that drive the same target are directed to one property, so that states can blend
// on it.
void Animator::BindCurves(BoundClip& bound) {
    for (const AnimationCurve& curve : bound.clip->curves) {
        CurveTarget target;
        AnimatedProperty property;
        std::string error;
        if (!property.Bind(gameObject(), curve, error)) {
            Warn("clip '" + bound.clip->name + "' animates nothing at", error);
            // A curve that finds no target still takes its place with a negative property; leaving
            // it out would shift the curves after it. The rest of the clip plays on.
            bound.curves.push_back(target);
            continue;
        }
        // Kept per curve and not per property, since one clip may key a rotation in Euler degrees
        // and another as a quaternion.
        target.euler = property.euler;
        for (size_t i = 0; i < properties_.size() && target.property < 0; ++i)
            if (properties_[i].SameTarget(property)) target.property = static_cast<int>(i);
        if (target.property < 0) {
            target.property = static_cast<int>(properties_.size());
            properties_.push_back(std::move(property));
        }
        bound.curves.push_back(target);
    }
}

// Looks up the components that can take each event, now rather than when it fires. Receivers of
// one event lie next to each other, so a first index and a count describe them.
void Animator::BindEvents(BoundClip& bound) {
    for (const AnimationClip::Event& event : bound.clip->events) {
        // An event at 0.3 s in a clip of 1.2 s is stored as 0.25, the unit in which layer time
        // runs.
        BoundEvent bindings{event.time / bound.clip->duration(), static_cast<int>(receivers_.size()), 0};
        for (const auto& component : gameObject().components()) {
            const TypeRegistry::MethodInfo* method =
                TypeRegistry::FindMethod(component->TypeName(), event.function);
            // An event carries a string, a float and an int but no object, so an operation that
            // asks for one is not a receiver.
            if (!method || method->argument == CallArgument::Kind::Object) continue;
            Receiver receiver{component.get(), method, {}};
            receiver.argument.kind = method->argument;
            receiver.argument.stringValue = event.stringParameter;
            receiver.argument.floatValue = event.floatParameter;
            receiver.argument.intValue = event.intParameter;
            // An event has no bool of its own, so a non-zero int stands for true.
            receiver.argument.boolValue = event.intParameter != 0;
            receivers_.push_back(std::move(receiver));
            ++bindings.receiverCount;
        }
        if (bindings.receiverCount == 0)
            Warn("clip '" + bound.clip->name + "' has no receiver for its event", event.function);
        bound.events.push_back(bindings);
    }
}

// Puts the layers back into their default states without touching the parameters. Expects at least
// one layer, because layer 0 feeds the state and time fields.
void Animator::Restart() {
    if (!bound_) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorController::Layer& layer = bound_->layers[l];
        // A from-state of -1 means that no cross-fade runs. The base layer takes weight 1 whatever
        // was authored.
        layers_[l] = LayerState{layer.defaultStateIndex, 0, -1, 0, 0, 0, l == 0 ? 1.f : layer.weight};
    }
    stateField_ = StateAt(0, layers_[0].state).name;
    // Both copies of the time are set together; a difference between them would be read as a
    // request to jump.
    normalizedTimeField_ = lastNormalizedTime_ = 0;
    pending_.clear();
}

// ---- Lifecycle ------------------------------------------------------------------------------

void Animator::OnEnable() {
    if (AnimatorSystem* system = AnimatorSystem::Find())
        system->Add(*this);
    else
        Warn("does not play: the engine runs no", "AnimatorSystem");
    // Binding waits for the first frame (or the first call that needs the states), so that
    // objects made by other components as they wake are found.
    if (restartPending_ && bound_ && controller.get() == bound_) {
        ResetParameters();
        Restart();
    }
    restartPending_ = false;
}

void Animator::OnDisable() {
    // Leaving the system stops the frames; the bindings stay, so enabling again needs no new
    // look-ups.
    if (system_) system_->Remove(*this);
    restartPending_ = true;
}

void Animator::SetController(std::shared_ptr<AnimatorController> replacement) {
    controller = Asset<AnimatorController>(std::move(replacement));
    // Binds at once instead of at the next frame, so the new states can be queried and played
    // right after the call.
    Bind();
}

// ---- Parameters -----------------------------------------------------------------------------

void Animator::Warn(std::string_view what, std::string_view name) {
    // Combines text and name into one key, so a given warning is logged once per animator and not
    // on each frame. Multiplying as unsigned avoids signed overflow.
    const int key = StringToHash(what) ^ static_cast<int>(static_cast<uint32_t>(StringToHash(name)) * 31u);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    const AnimatorController* current = controller.get();
    Log::Warning("Animator '{}' on '{}': {} '{}'", current ? current->name : std::string("(no controller)"),
                 gameObject().Path(), what, name);
}

// Returns null after a warning when the id is unknown or of another type; setters then do nothing
// and getters return zero or false. The pointer goes into parameters_ and is good only until that
// array is rebuilt.
Animator::ParameterValue* Animator::FindParameter(int id, ParameterType type, std::string_view name) {
    EnsureParameters();
    for (ParameterValue& value : parameters_) {
        if (value.id != id) continue;
        if (value.type == type) return &value;
        // A trigger may be read and set as a bool, but a plain bool is not accepted where a
        // trigger is asked for.
        if (type == ParameterType::Bool && value.type == ParameterType::Trigger) return &value;
        Warn("parameter of another type", name.empty() ? std::to_string(id) : std::string(name));
        return nullptr;
    }
    Warn("unknown parameter", name.empty() ? std::to_string(id) : std::string(name));
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Float, name))
        p->floatValue = value;
}
void Animator::SetFloat(int id, float value) {
    if (ParameterValue* p = FindParameter(id, ParameterType::Float, {})) p->floatValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Int, name)) p->intValue = value;
}
void Animator::SetInteger(int id, int value) {
    if (ParameterValue* p = FindParameter(id, ParameterType::Int, {})) p->intValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Bool, name))
        p->boolValue = value;
}
void Animator::SetBool(int id, bool value) {
    if (ParameterValue* p = FindParameter(id, ParameterType::Bool, {})) p->boolValue = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Trigger, name))
        p->boolValue = true;
}
void Animator::SetTrigger(int id) {
    if (ParameterValue* p = FindParameter(id, ParameterType::Trigger, {})) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Trigger, name))
        p->boolValue = false;
}
void Animator::ResetTrigger(int id) {
    if (ParameterValue* p = FindParameter(id, ParameterType::Trigger, {})) p->boolValue = false;
}
float Animator::GetFloat(std::string_view name) {
    const ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Float, name);
    return p ? p->floatValue : 0.f;
}
float Animator::GetFloat(int id) {
    const ParameterValue* p = FindParameter(id, ParameterType::Float, {});
    return p ? p->floatValue : 0.f;
}
int Animator::GetInteger(std::string_view name) {
    const ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Int, name);
    return p ? p->intValue : 0;
}
int Animator::GetInteger(int id) {
    const ParameterValue* p = FindParameter(id, ParameterType::Int, {});
    return p ? p->intValue : 0;
}
bool Animator::GetBool(std::string_view name) {
    const ParameterValue* p = FindParameter(StringToHash(name), ParameterType::Bool, name);
    return p && p->boolValue;
}
bool Animator::GetBool(int id) {
    const ParameterValue* p = FindParameter(id, ParameterType::Bool, {});
    return p && p->boolValue;
}
bool Animator::HasParameter(std::string_view name) {
    EnsureParameters();
    const int id = StringToHash(name);
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [id](const ParameterValue& p) { return p.id == id; });
}

// ---- States ---------------------------------------------------------------------------------

const AnimatorController::State& Animator::StateAt(int layer, int state) const {
    return bound_->layers[layer].states[state];
}

// Takes the layer as input and output: a negative one searches all layers and is replaced by the
// first that has the state. Binds first if the controller has changed, so a state can be played
// before the first frame.
bool Animator::FindStateAnyLayer(std::string_view state, int& layer, int& index) {
    if (controller.get() != bound_) Bind();
    if (!bound_) {
        Warn("has no controller to play", state);
        return false;
    }
    const int first = layer < 0 ? 0 : layer, last = layer < 0 ? layerCount() - 1 : layer;
    // A layer number past the end makes the loop run no rounds, and the call ends in the warning
    // below.
    for (int l = first; l <= last && l < layerCount(); ++l) {
        index = bound_->FindState(l, state);
        if (index >= 0) {
            layer = l;
            return true;
        }
    }
    Warn("unknown state", state);
    return false;
}

// Cuts to the state without a fade. The time is in normalised units, so 0.5 starts halfway
// through.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = -1;
    if (!FindStateAnyLayer(state, layer, index)) return;
    LayerState& current = layers_[layer];
    current.state = index;
    current.time = normalizedTime;
    // Ends a running cross-fade; otherwise the old source would go on blending in.
    current.fromState = -1;
    if (layer == 0) {
        stateField_ = StateAt(0, index).name;
        normalizedTimeField_ = lastNormalizedTime_ = normalizedTime;
    }
}

// The fade length is in seconds while the start time is normalised. A length of zero or less cuts
// over at once.
void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int index = -1;
    if (!FindStateAnyLayer(state, layer, index)) return;
    StartTransition(layer, index, seconds, normalizedTime);
}

// The view points at the name inside the bound controller, so it should not be kept across a
// rebind.
std::string_view Animator::GetCurrentStateName(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return {};
    return StateAt(layer, layers_[layer].state).name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    // The range is tested first because an invalid layer yields an empty name, which would equal
    // an empty query.
    return bound_ && layer >= 0 && layer < layerCount() && GetCurrentStateName(layer) == state;
}

float Animator::GetNormalizedTime(int layer) const {
    return layer >= 0 && layer < layerCount() ? static_cast<float>(layers_[layer].time) : 0.f;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].fromState >= 0;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left out: it carries the whole pose and stays at weight 1.
    if (layer > 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

// Treats a reflected field that differs from what the last frame stored as a request. Runs before
// the layers advance, as Advance overwrites these fields later in the frame.
void Animator::ApplyFieldRequests() {
    if (!stateField_.empty() && stateField_ != GetCurrentStateName(0)) {
        // If the time was changed along with the state, the new state starts there; a time left
        // over from the old state is dropped in favour of 0.
        const float time = normalizedTimeField_ != lastNormalizedTime_ ? normalizedTimeField_ : 0.f;
        Play(stateField_, 0, time);
        // An unknown name leaves the state as it was, so the field goes back to the real one and
        // the request is not repeated next frame.
        if (stateField_ != GetCurrentStateName(0)) stateField_ = GetCurrentStateName(0);
    } else if (normalizedTimeField_ != lastNormalizedTime_) {
        layers_[0].time = normalizedTimeField_;
    }
}

// ---- The frame ------------------------------------------------------------------------------

template <class Visit>
void Animator::ForEachMotion(int layer, int state, Visit&& visit) const {
    // Two tables lead to the clip: layer and state give the flat state slot, and the slot gives
    // the first motion. The weights passed to visit add up to 1, as outside the thresholds the
    // nearest end motion gets the full weight.
    const int slot = layerFirstState_[layer] + state;
    const int first = stateFirstMotion_[slot];
    const AnimatorController::State& s = StateAt(layer, state);
    if (s.blend.empty()) return visit(motionClips_[first], 1.f);
    // A 1D blend: the two motions around the parameter's value share the weight.
    const float value = parameters_[s.blendParameterIndex].floatValue;
    const size_t count = s.blend.size();
    if (value <= s.blend.front().threshold) return visit(motionClips_[first], 1.f);
    if (value >= s.blend.back().threshold) return visit(motionClips_[first + count - 1], 1.f);
    for (size_t i = 0; i + 1 < count; ++i) {
        // Thresholds are expected in ascending order. Two equal ones form an empty interval that
        // the next test skips, so the division cannot be by zero.
        const float low = s.blend[i].threshold, high = s.blend[i + 1].threshold;
        if (value < low || value >= high) continue;
        // With thresholds 0, 2 and 6 and a value of 3, f is 0.25: the second motion gets 0.75 and
        // the third 0.25.
        const float f = (value - low) / (high - low);
        if (f < 1) visit(motionClips_[first + i], 1 - f);
        if (f > 0) visit(motionClips_[first + i + 1], f);
        return;
    }
}

// Averages the clip lengths by blend weight, so blended clips share one normalised time and stay
// in phase. A clip of 1 s at 0.75 and one of 0.6 s at 0.25 give 0.9 s. The lower limit protects
// the division in AdvanceLayer.
float Animator::StateLength(int layer, int state) const {
    float length = 0;
    ForEachMotion(layer, state,
                  [&](int clip, float weight) { length += weight * clips_[clip].clip->duration(); });
    return std::max(length, AnimationClip::kMinimumLength);
}

// Multiplies the state's speed, its optional speed parameter and the animator's speed; one zero
// halts the state, and a negative product plays it backwards.
float Animator::StateSpeed(const AnimatorController::State& state) const {
    const float multiplier =
        state.speedParameterIndex >= 0 ? parameters_[state.speedParameterIndex].floatValue : 1.f;
    return state.speed * multiplier * speed;
}

void Animator::Advance(float deltaTime) {
    // Also catches the very first frame and a controller replaced through its field.
    if (controller.get() != bound_) Bind();
    if (!bound_) return;
    ApplyFieldRequests();
    for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, deltaTime);
    EvaluatePose();
    // The fields are refreshed before events fire, so a receiver reads this frame's state and a
    // field it sets survives until the next frame.
    const std::string_view current = GetCurrentStateName(0);
    if (stateField_ != current) stateField_.assign(current);
    normalizedTimeField_ = lastNormalizedTime_ = static_cast<float>(layers_[0].time);
    FireEvents();
}

void Animator::AdvanceLayer(int l, float deltaTime) {
    LayerState& layer = layers_[l];
    const double before = layer.time;
    // Normalised time moves by seconds over state length: 0.1 s at speed 1 in a state of 0.5 s
    // adds 0.2. It keeps growing past 1, so its whole part counts the loops.
    layer.time += deltaTime * StateSpeed(StateAt(l, layer.state)) / StateLength(l, layer.state);
    // Events are gathered before transitions are tried, so a state that is left in this frame
    // still delivers those it has just passed.
    CollectEvents(l, layer.state, before, layer.time);
    if (layer.fromState >= 0) {
        const double fromBefore = layer.fromTime;
        // The source keeps playing while it fades out, at its own speed and length, and still
        // sends its events.
        layer.fromTime +=
            deltaTime * StateSpeed(StateAt(l, layer.fromState)) / StateLength(l, layer.fromState);
        CollectEvents(l, layer.fromState, fromBefore, layer.fromTime);
        layer.fadeElapsed += deltaTime;
        if (layer.fadeElapsed >= layer.fadeDuration) layer.fromState = -1;
    }
    const AnimatorController::Layer& authored = bound_->layers[l];
    // Any-state transitions come first and may interrupt a running cross-fade.
    if (TryTransitions(l, authored.anyState, true, before)) return;
    // A cross-fade runs to its end before the destination's own transitions are looked at.
    if (layer.fromState < 0) TryTransitions(l, StateAt(l, layer.state).transitions, false, before);
}

bool Animator::TryTransitions(int l, const std::vector<AnimatorController::Transition>& transitions,
                              bool anyState, double before) {
    const LayerState& layer = layers_[l];
    // The order of the list is the priority: the first transition that qualifies is taken, and at
    // most one per call.
    for (const AnimatorController::Transition& transition : transitions) {
        // Keeps a condition that stays true from restarting its own destination on each frame.
        if (anyState && !transition.canTransitionToSelf && transition.destinationIndex == layer.state)
            continue;
        // Without exit time or conditions a transition would be taken every frame.
        if (!transition.hasExitTime && transition.conditions.empty()) continue;
        // An exit time is tested for a state's own transitions; for any-state ones the conditions
        // decide.
        if (transition.hasExitTime && !anyState && !ExitTimeReached(before, layer.time, transition.exitTime))
            continue;
        if (!ConditionsHold(transition)) continue;
        // Triggers are used up only once the transition is certain, so one whose other conditions
        // fail stays set for a later frame.
        ConsumeTriggers(transition);
        StartTransition(l, transition.destinationIndex, transition.duration, transition.offset);
        return true;
    }
    return false;
}

// All conditions have to hold, and an empty list holds at once, which leaves the exit time to
// decide.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const ParameterValue& p = parameters_[condition.parameterIndex];
        // Lets Greater and Less work on either number type.
        const float number = p.type == ParameterType::Int ? static_cast<float>(p.intValue) : p.floatValue;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If:
                holds = p.boolValue;
                break;
            case ConditionMode::IfNot:
                holds = !p.boolValue;
                break;
            case ConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case ConditionMode::Equals:
                // Equality is compared on integers, with the float threshold rounded: 2.0 matches
                // an int value of 2.
                holds = p.intValue == static_cast<int>(std::lround(condition.threshold));
                break;
            case ConditionMode::NotEqual:
                holds = p.intValue != static_cast<int>(std::lround(condition.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorController::Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions)
        if (parameters_[condition.parameterIndex].type == ParameterType::Trigger)
            parameters_[condition.parameterIndex].boolValue = false;
}

// Duration is in seconds and offset is a normalised start time. Does not check the destination
// index; callers pass one found in the controller.
void Animator::StartTransition(int l, int destination, float duration, float offset) {
    LayerState& layer = layers_[l];
    if (duration > 0) {
        // The present state becomes the source even in the middle of a fade, so the older source
        // drops out and a layer blends at most two states. This has to happen before state and
        // time are overwritten below.
        layer.fromState = layer.state;
        layer.fromTime = layer.time;
        layer.fadeElapsed = 0;
        layer.fadeDuration = duration;
    } else {
        layer.fromState = -1;
    }
    layer.state = destination;
    layer.time = offset;
    if (l == 0) {  // the fields follow, or the next frame would take them for a request
        stateField_.assign(StateAt(0, destination).name);
        normalizedTimeField_ = lastNormalizedTime_ = offset;
    }
}

void Animator::CollectEvents(int l, int state, double from, double to) {
    // A state that stands still or runs backwards sends no events.
    if (to <= from) return;
    // Each clip of a blend contributes its events whatever its share of the weight.
    ForEachMotion(l, state, [&](int clip, float) { CollectClipEvents(clip, from, to); });
}

// Events in [from, to) of normalised time; each loop crossed gets its own pass, so an event
// fires once per loop however long the frame. An event at the clip's very end fires as it ends.
void Animator::CollectClipEvents(int clip, double from, double to) {
    const BoundClip& bound = clips_[clip];
    if (bound.events.empty()) return;
    const auto collect = [&](double low, double high) {
        for (size_t e = 0; e < bound.events.size(); ++e) {
            const double at = bound.events[e].normalizedTime;
            // The upper bound is open so that an event exactly there waits for the next frame. An
            // event at 1 has no next frame in its pass and is therefore taken when the pass
            // reaches the end.
            if (at >= low && (at < high || (at >= 1 && high >= 1)))
                pending_.push_back({clip, static_cast<int>(e)});
        }
    };
    if (!bound.clip->loop) {
        // Once the time is past the end both bounds clamp to 1, so a finished clip does not send
        // its last event again.
        const double low = std::clamp(from, 0.0, 1.0), high = std::clamp(to, 0.0, 1.0);
        if (low < high) collect(low, high);
        return;
    }
    constexpr int kMostLoopsAFrame = 8;
    // Limits the passes for a very long frame; events of loops beyond the limit are dropped.
    const double first = std::floor(from), last = std::min(std::floor(to), first + kMostLoopsAFrame);
    for (double loop = first; loop <= last; ++loop) {
        // From 0.9 to 1.2 the first pass covers 0.9 to 1 and the second 0 to 0.2. When the time
        // stops exactly on a loop's start, that pass is empty and begins next frame.
        const double low = std::max(from - loop, 0.0), high = std::min(to - loop, 1.0);
        if (low < high) collect(low, high);
    }
}

// Builds the pose in values_ from the rest pose upwards and writes it to the objects at the very
// end, so intermediate mixes are not seen by them.
void Animator::EvaluatePose() {
    const size_t count = properties_.size();
    // Starting from rest in each frame returns a property to its bind-time value when no playing
    // clip drives it.
    for (size_t p = 0; p < count; ++p) std::copy_n(properties_[p].rest, 4, &values_[p * 4]);
    for (int l = 0; l < layerCount(); ++l) {
        const LayerState& layer = layers_[l];
        if (layer.weight <= 0) continue;
        touched_.clear();
        if (layer.fromState >= 0) {
            // The duration is above zero here, as StartTransition sets a from-state only for a
            // positive one.
            const float f = std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.f, 1.f);
            SampleState(l, layer.fromState, layer.fromTime, 1 - f);
            SampleState(l, layer.state, layer.time, f);
        } else {
            SampleState(l, layer.state, layer.time, 1);
        }
        FinishLayer(layer.weight);
    }
    for (size_t p = 0; p < count; ++p) properties_[p].Write(&values_[p * 4]);
}

// Adds one state's clips to the layer's sums. The state's weight is multiplied by each clip's
// share, so a state at 0.5 with a motion at 0.25 contributes 0.125.
void Animator::SampleState(int l, int state, double time, float weight) {
    if (weight <= 0) return;
    ForEachMotion(l, state, [&](int clip, float share) {
        const BoundClip& bound = clips_[clip];
        // Clips of different lengths are sampled at the same normalised time, which keeps them in
        // step.
        const float at = ClipTime(*bound.clip, time);
        for (size_t c = 0; c < bound.curves.size(); ++c) {
            const CurveTarget& target = bound.curves[c];
            if (target.property < 0) continue;
            float sample[4] = {0, 0, 0, 0};
            bound.clip->curves[c].Sample(at, sample);
            // Angles become quaternions before summing, since blending Euler angles would not take
            // the short way and could not mix with quaternion curves.
            if (target.euler) {
                const Quaternion q = math::Euler(sample[0], sample[1], sample[2]);
                sample[0] = q.w, sample[1] = q.x, sample[2] = q.y, sample[3] = q.z;
            }
            Accumulate(target.property, sample, weight * share);
        }
    });
}

// May flip the signs in the caller's sample, which must therefore be a scratch copy.
void Animator::Accumulate(int p, float* sample, float weight) {
    if (weight <= 0) return;
    float* sum = &sums_[p * 4];
    // A weight of zero marks the first contribution in this layer; FinishLayer resets it so that
    // the mark works for the next layer.
    if (weights_[p] == 0) {
        touched_.push_back(p);
    } else if (properties_[p].kind == AnimatedProperty::Kind::Rotation && Dot4(sum, sample) < 0) {
        for (int c = 0; c < 4; ++c) sample[c] = -sample[c];
    }
    for (int c = 0; c < 4; ++c) sum[c] += weight * sample[c];
    weights_[p] += weight;
}

// Mixes the layer's result over the pose below it: where the layer's clips cover less than the
// whole weight (a cross-fade into a state that leaves a property alone), the pose below fills in.
void Animator::FinishLayer(float layerWeight) {
    for (const int p : touched_) {
        float* value = &values_[p * 4];
        float* sum = &sums_[p * 4];
        const float covered = weights_[p];
        const bool rotation = properties_[p].kind == AnimatedProperty::Kind::Rotation;
        // Turns the pose below to the side of the sum for the same reason; the rotation it stands
        // for does not change.
        if (rotation && Dot4(sum, value) < 0)
            for (int c = 0; c < 4; ++c) value[c] = -value[c];
        float mixed[4];
        // A state at fade weight 0.25 with value 8 leaves a sum of 2; over a pose of 4 that gives
        // 2 + 0.75 * 4 = 5, and a layer weight of 0.5 then gives 4.5. A coverage above 1, from two
        // curves on one property, is averaged instead.
        for (int c = 0; c < 4; ++c)
            mixed[c] = covered >= 1 ? sum[c] / covered : sum[c] + (1 - covered) * value[c];
        for (int c = 0; c < 4; ++c) value[c] += (mixed[c] - value[c]) * layerWeight;
        // A weighted sum of unit quaternions is shorter than unit length, so it is scaled back
        // before the next layer or the write uses it.
        if (rotation) Normalize4(value);
        // Clears the sums of touched properties as it goes, so the next layer starts from zero
        // without wiping the whole array.
        std::fill_n(sum, 4, 0.f);
        weights_[p] = 0;
    }
}

// Calls the receivers of the events gathered in this frame. Runs last in Advance, because a
// receiver may change states, bindings or the animator itself.
void Animator::FireEvents() {
    const uint32_t serial = bindSerial_;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const BoundEvent& event = clips_[pending_[i].clip].events[pending_[i].event];
        for (int r = event.firstReceiver; r < event.firstReceiver + event.receiverCount; ++r) {
            // These references point into tables that Bind clears, so after a call the state is
            // checked before either is used again.
            const Receiver& receiver = receivers_[r];
            // The component may have been destroyed since binding; its call is skipped then.
            if (Component* component = receiver.component.get())
                receiver.method->call(*component, receiver.argument);
            // A receiver may rebind, restart or switch off this animator; the rest is stale then.
            if (serial != bindSerial_ || pending_.empty() || !isActiveAndEnabled()) {
                pending_.clear();
                return;
            }
        }
    }
    pending_.clear();
}

}  // namespace platform
