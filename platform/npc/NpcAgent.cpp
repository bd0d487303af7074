/*
 * Runs one agent's senses, state machine, attacks and death, while the crowd of the active
 * NavMeshSurface does the steering. Each Update first copies the crowd's position to the
 * transform, then looks for the target, then lets the current state ask for a destination, a turn
 * or a strike. Noises and damage come in through their own calls and change the state or the place
 * to go. The states share lastSeen_, noise_, looking_ and a set of timers. A transform version
 * other than writtenVersion_ means that other code has moved the agent.
 */
#include "platform/npc/NpcAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/npc/NpcDamageReceiver.h"
#include "platform/npc/NpcFigure.h"
#include "platform/npc/NpcVisibility.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NpcAgent>()
                            .Method("ResetAI", &NpcAgent::ResetAI)
                            .Method("TakeDamage", &NpcAgent::DamageFromConsole)
                            .done();

constexpr float kArriveDistance = 0.5f;    // metres from a destination that count as there
constexpr float kRepathDistance = 0.5f;    // a moving destination is re-requested after this much
constexpr float kTurnToNoiseSeconds = 0.8f;
constexpr float kStuckSeconds = 5;         // standing still this long on the way counts as arrived
constexpr float kAttackFacing = 30;        // degrees off the target at which an attack may start
constexpr float kLookAroundDegrees = 70;   // each way
constexpr float kDeathLift = 0.3f;         // share of the push that lifts the body

// Depth first, the object before its children, so the first match in hierarchy order wins. An
// inactive match is passed over.
GameObject* FindTagged(const GameObject& object, std::string_view tag) {
    if (object.CompareTag(tag) && object.activeInHierarchy()) return const_cast<GameObject*>(&object);
    for (const auto& child : object.children())
        if (GameObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}

// Degrees around the vertical axis: 0 along +Z, 90 along +X, -90 along -X.
float Yaw(const Vector3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Leaves out the height, so an offset between floor and destination does not keep an agent from
// arriving.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// Looks up the parents as well, so a collider on a limb counts for the agent above it. Anything
// without an agent, null included, is on no team.
bool SameTeam(const GameObject* object, int team) {
    const NpcAgent* other = object ? object->GetComponentInParent<NpcAgent>(true) : nullptr;
    return other && other->team == team;
}
}  // namespace

void NpcAgent::Reflect(FieldVisitor& v) {
    Field(v, "health", health);
    Field(v, "walkSpeed", walkSpeed);
    Field(v, "runSpeed", runSpeed);
    Field(v, "turnSpeed", turnSpeed);
    Field(v, "viewAngle", viewAngle);
    Field(v, "viewRange", viewRange);
    Field(v, "eyeHeight", eyeHeight);
    Field(v, "hearingRadius", hearingRadius);
    Field(v, "damage", damage);
    Field(v, "attackRange", attackRange);
    Field(v, "attackCooldown", attackCooldown);
    Field(v, "attackKind", attackKind);
    Field(v, "loseSightTime", loseSightTime);
    Field(v, "searchTime", searchTime);
    Field(v, "lookAroundTime", lookAroundTime);
    Field(v, "patrol", patrol);
    Field(v, "team", team);
    Field(v, "blockingLayers", blockingLayers);
    Field(v, "target", target);
    Field(v, "radius", radius);
    Field(v, "height", height);
    Field(v, "deathSound", deathSound);
    Field(v, "OnDeath", OnDeath);
}

// ---- Lifecycle --------------------------------------------------------------------------------

void NpcAgent::Awake() {
    CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
    // An authored capsule keeps its own size. One added here is centred at half its height (0.9
    // for 1.8), because the transform stands at the feet.
    if (!capsule) {
        capsule = gameObject().AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        capsule->center = {0, height * 0.5f, 0};
    }
    capsule_ = capsule;
    NpcFigure* figure = GetComponent<NpcFigure>();
    figure_ = figure ? figure : gameObject().AddComponent<NpcFigure>();
    health_ = health;
}

void NpcAgent::OnEnable() {
    NpcNoise::AddListener(*this);
    listening_ = true;
    // On the first enable begun_ is still false and Start does the joining; later ones leave it to
    // the next FollowCrowd.
    joinPending_ = begun_;  // left the crowd when it was hidden
}

void NpcAgent::OnDisable() {
    if (listening_) NpcNoise::RemoveListener(*this);
    listening_ = false;
    ragdoll_.RemoveJoints();
    LeaveCrowd();
}

void NpcAgent::OnDestroy() {
    ragdoll_.RemoveJoints();
}

void NpcAgent::Start() {
    WarnAboutSettings();
    begun_ = true;
    // Home is where Idle walks back to and where ResetAI puts the agent.
    homePosition_ = transform().position();
    homeRotation_ = transform().rotation();
    initialState_ = patrol.empty() ? NpcState::Idle : NpcState::Patrol;
    FindTarget();
    Enter(initialState_);
    JoinCrowd();
}

// Only reports; the values stay in use as they are.
void NpcAgent::WarnAboutSettings() const {
    const char* name = gameObject().name().c_str();
    if (health <= 0) Log::Warning("NpcAgent '{}': health {} leaves it dead from the start", name, health);
    if (viewAngle <= 0 || viewAngle > 360) Log::Warning("NpcAgent '{}': a view angle of {} degrees sees nothing sensible", name, viewAngle);
    if (attackRange <= 0) Log::Warning("NpcAgent '{}': an attack range of {} never reaches anyone", name, attackRange);
    for (const NpcPatrolPoint& point : patrol)
        if (point.wait < 0) Log::Warning("NpcAgent '{}': a patrol point waits {} s; it will not wait there", name, point.wait);
}

// The authored target wins; otherwise the first active object tagged Player is taken, scene by
// scene. With neither, target_ stays empty and Sense sees nobody. The visibility component is kept
// beside it so that the sight checks need not search for it each frame.
void NpcAgent::FindTarget() {
    target_ = target.get();
    if (!target_.get() && Engine::exists()) {
        for (const auto& scene : Engine::current().scenes()) {
            for (const auto& root : scene->roots()) {
                if (GameObject* found = FindTagged(*root, "Player")) {
                    target_ = found;
                    break;
                }
            }
            if (target_.get()) break;
        }
    }
    GameObject* found = target_.get();
    targetVisibility_ = found ? found->GetComponentInChildren<NpcVisibility>(true) : nullptr;
}

// ---- Crowd ------------------------------------------------------------------------------------

void NpcAgent::JoinCrowd() {
    // Drops any old membership first, so that joining twice does not leave a second agent in the
    // crowd.
    LeaveCrowd();
    joinPending_ = false;
    NavMeshSurface* surface = NavMeshSurface::Active();
    surface_ = surface;
    if (!surface) return;
    // While the mesh is being built joinPending_ stays set and FollowCrowd tries again each frame.
    // A finished mesh with nothing walkable clears it, which ends the attempts.
    if (!surface->Ready()) {
        joinPending_ = surface->building();  // waits for a build spread over frames
        return;
    }
    crowd_ = &surface->crowd();
    crowdGeneration_ = surface->generation();
    crowdAgent_ = crowd_->AddAgent(transform().position(), NavCrowdAgentParams{radius, height, walkSpeed, 10});
    // Clearing crowd_ turns the movement calls into no-ops, while the senses and states go on
    // working where the agent stands.
    if (crowdAgent_ < 0) {
        Log::Warning("NpcAgent '{}' is not on the navigation mesh and will not move", gameObject().name());
        crowd_ = nullptr;
    }
    moving_ = false;
    // Records the place it joined at as its own, so FollowCrowd does not take it for a move by
    // other code.
    writtenVersion_ = transform().version();
}

void NpcAgent::LeaveCrowd() {
    NavMeshSurface* surface = surface_.get();
    // A full build destroys the crowd, so crowd_ may point at nothing by now; a matching
    // generation shows that it is still the one joined. Otherwise the handle is just forgotten,
    // since its agent went with the old crowd.
    if (surface && crowd_ && crowdAgent_ >= 0 && surface->generation() == crowdGeneration_)
        crowd_->RemoveAgent(crowdAgent_);
    crowd_ = nullptr;
    crowdAgent_ = -1;
    moving_ = false;
}

void NpcAgent::FollowCrowd() {
    NavMeshSurface* surface = surface_.get();
    const bool rebuilt = crowd_ && (!surface || surface->generation() != crowdGeneration_);
    // Moved by someone else (a job staging its enemy, a script): start from there, and take it
    // as the place a reset returns to.
    const bool teleported = transform().version() != writtenVersion_;
    if (teleported) {
        homePosition_ = transform().position();
        homeRotation_ = transform().rotation();
    }
    // Each case needs a new agent: the crowd was replaced, the agent's place in it is out of date,
    // or an earlier join had to wait. Joining starts from the transform's position, so the
    // SetPosition below does not pull a moved agent back.
    if (rebuilt || teleported || joinPending_) JoinCrowd();
    if (!crowd_) return;
    transform().SetPosition(crowd_->position(crowdAgent_));
}

void NpcAgent::MoveTo(const Vector3& destination, float speed) {
    if (!crowd_) return;
    // Measured from the last place requested, not the last one passed in, so small steps add up: a
    // target creeping 0.2 m a frame is requested again on the third, at 0.6 m. Until then the
    // stuck timer runs on.
    if (moving_ && glm::distance(destination, destination_) < kRepathDistance && speed == speed_) return;
    if (speed != speed_) crowd_->SetMaxSpeed(crowdAgent_, speed);
    speed_ = speed;
    destination_ = destination;
    // A refused request leaves moving_ false, which Arrived reads as being there, so a patrol or
    // search goes on.
    moving_ = crowd_->RequestMove(crowdAgent_, destination);
    stuckTime_ = 0;
}

void NpcAgent::StopMoving() {
    if (crowd_ && moving_) crowd_->Stop(crowdAgent_);
    moving_ = false;
}

bool NpcAgent::Arrived() const {
    // An agent outside the crowd therefore waits and looks around on the spot.
    if (!crowd_ || !moving_) return true;
    // A destination that cannot be reached counts as reached at the end of the partial path.
    Vector3 end;
    if (crowd_->PathEnd(crowdAgent_, end) && FlatDistance(transform().position(), end) < kArriveDistance) return true;
    return stuckTime_ > kStuckSeconds;
}

// ---- Senses -----------------------------------------------------------------------------------

Vector3 NpcAgent::eye() const {
    return transform().position() + Vector3(0, eyeHeight, 0);
}

Vector3 NpcAgent::AimPoint(const GameObject& candidate) const {
    const NpcVisibility* visibility =
        &candidate == target_.get() ? targetVisibility_.get() : candidate.GetComponentInChildren<NpcVisibility>(true);
    // Stance 1 aims 1.3 m above the feet and 0.5 at 0.65 m; below about 0.23 the minimum of 0.3 m
    // holds. Without an NpcVisibility the candidate counts as standing.
    const float stance = visibility ? std::clamp(visibility->stance, 0.f, 1.f) : 1.f;
    // The middle of the body, lower as the target crouches or lies down.
    return candidate.transform().position() + Vector3(0, std::max(0.3f, 1.3f * stance), 0);
}

// A ray reports the object that carries the collider, which may be a child of the one meant.
bool NpcAgent::IsPartOf(const GameObject& object, const GameObject& candidate) const {
    return &object == &candidate || object.IsChildOf(&candidate);
}

bool NpcAgent::CanSee(const GameObject& candidate) const {
    if (!candidate.activeInHierarchy()) return false;
    const NpcVisibility* visibility =
        &candidate == target_.get() ? targetVisibility_.get() : candidate.GetComponentInChildren<NpcVisibility>(true);
    const float factor = visibility ? visibility->factor() : 1.f;
    const Vector3 from = eye(), to = AimPoint(candidate);
    const Vector3 line = to - from;
    const float distance = glm::length(line);
    // The factor scales the range: 20 m with a factor of 0.5 ends at 10 m.
    if (distance > viewRange * factor) return false;
    const Vector2 facing(transform().forward().x, transform().forward().z);
    const Vector2 towards(line.x, line.z);
    // The angle is taken on the ground plane, so height does not count. A target straight above or
    // below has no direction there and skips the test.
    if (glm::length(towards) > 1e-3f && glm::length(facing) > 1e-3f) {
        const float cosine = glm::dot(glm::normalize(facing), glm::normalize(towards));
        // viewAngle is the whole cone: 120 lets in 60 degrees to either side. Rounding can take
        // the cosine past 1, where acos gives NaN; the comparison would then be false and let the
        // target through, hence the clamp.
        if (glm::degrees(std::acos(std::clamp(cosine, -1.f, 1.f))) > viewAngle * 0.5f) return false;
    }
    const RaycastHit* hit = FirstHit(from, to);
    // Hitting the candidate itself is a clear view too, as its own collider may lie before the aim
    // point.
    return !hit || IsPartOf(*hit->gameObject, candidate);
}

// Returns the first entry, in the order Physics gives them, that is not part of this agent. The
// pointer leads into hits_, so it holds only until the next call.
const RaycastHit* NpcAgent::FirstHit(const Vector3& from, const Vector3& to) const {
    const Vector3 line = to - from;
    const float length = glm::length(line);
    if (length < 1e-4f) return nullptr;
    const int count = Physics::RaycastNonAlloc(Ray(from, line / length), hits_, length, blockingLayers,
                                               QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits_[static_cast<size_t>(i)];
        // Its own capsule and ragdoll are no cover.
        if (hit.gameObject && !IsPartOf(*hit.gameObject, gameObject())) return &hit;
    }
    return nullptr;
}

bool NpcAgent::CanHear(const Noise& noise) const {
    // Measured from half the body's height. Both radii must reach: a noise of radius 20 is missed
    // at 15 m by an agent with a hearingRadius of 12.
    const float distance = glm::distance(noise.position, transform().position() + Vector3(0, height * 0.5f, 0));
    return distance <= noise.radius && distance <= hearingRadius;
}

void NpcAgent::HearNoise(const Noise& noise) {
    if (dead() || !isActiveAndEnabled() || !CanHear(noise)) return;
    // A sound does not break off a chase. With the target out of sight it only shifts the place
    // being run to; unseenTime_ runs on, so noise alone does not put off the search.
    if (state_ == NpcState::Chase || state_ == NpcState::Attack) {
        if (!seesTarget_) lastSeen_ = noise.position;  // running after the sound of it
        return;
    }
    noise_ = noise.position;
    // Going through Enter again would make it stop and turn once more; with looking_ cleared the
    // next Think walks on.
    if (state_ == NpcState::Suspicious && stateTime_ >= kTurnToNoiseSeconds) {
        looking_ = false;  // already on its feet: straight to the new sound
        return;
    }
    Enter(NpcState::Suspicious);
}

void NpcAgent::Sense(float dt) {
    GameObject* seen = target_.get();
    seesTarget_ = seen && CanSee(*seen);
    if (seesTarget_) {
        lastSeen_ = seen->transform().position();
        unseenTime_ = 0;
    } else {
        unseenTime_ += dt;
    }
}

// ---- Behaviour --------------------------------------------------------------------------------

void NpcAgent::Update() {
    if (dead()) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Comes before the senses, so that they look from this frame's position and a replaced crowd
    // is joined before its velocity is read.
    FollowCrowd();
    // One faster frame starts the count towards kStuckSeconds again.
    if (moving_ && crowd_ && glm::length(crowd_->velocity(crowdAgent_)) < 0.05f)
        stuckTime_ += dt;
    else
        stuckTime_ = 0;
    Sense(dt);
    Think(dt);
    stateTime_ += dt;
    if (NpcFigure* figure = figure_.get()) {
        const Vector3 velocity = crowd_ ? crowd_->velocity(crowdAgent_) : Vector3(0);
        figure->SetLocomotionSpeed(glm::length(Vector2(velocity.x, velocity.z)));
    }
    // Taken last, after the agent's own moves and turns, so that a later difference is the work of
    // other code.
    writtenVersion_ = transform().version();
}

// Restarts the timers even when the state stays the same, which is how a second noise restarts the
// turn in Suspicious. The crowd's request is left alone, so a state that must stand still calls
// StopMoving itself.
void NpcAgent::Enter(NpcState state) {
    state_ = state;
    stateTime_ = 0;
    lookTime_ = 0;
    looking_ = false;
    waitTime_ = 0;
}

void NpcAgent::Think(float dt) {
    const bool engaged = state_ == NpcState::Chase || state_ == NpcState::Attack;
    // Sight interrupts the calm states, and Chase already runs in this frame. Engaged states are
    // left out, since entering Chase each frame would undo Attack.
    if (seesTarget_ && !engaged) Enter(NpcState::Chase);
    switch (state_) {
        case NpcState::Idle: Idle(dt); break;
        case NpcState::Patrol: Patrol(dt); break;
        case NpcState::Suspicious: Suspicious(dt); break;
        case NpcState::Chase: Chase(dt); break;
        case NpcState::Attack: Attack(dt); break;
        case NpcState::Search: Search(dt); break;
        case NpcState::Dead: break;
    }
}

void NpcAgent::Idle(float dt) {
    // This is also the way back after a search: ReturnToRoutine only sets the state, and the walk
    // home happens here.
    if (FlatDistance(transform().position(), homePosition_) > kArriveDistance) {
        MoveTo(homePosition_, walkSpeed);
        FaceMovement(dt);
        return;
    }
    StopMoving();
    // FaceTowards takes a point, so the home facing is turned into one ahead of the agent.
    FaceTowards(transform().position() + homeRotation_ * math::kForward, dt);
}

void NpcAgent::Patrol(float dt) {
    if (patrol.empty()) {
        Enter(NpcState::Idle);
        return;
    }
    // Keeps the index valid if the list has become shorter: 3 in a list of two becomes 1.
    patrolIndex_ %= static_cast<int>(patrol.size());
    const NpcPatrolPoint& point = patrol[static_cast<size_t>(patrolIndex_)];
    if (!looking_) {
        MoveTo(point.position, walkSpeed);
        FaceMovement(dt);
        if (Arrived()) {
            StopMoving();
            looking_ = true;  // waiting at the point
            waitTime_ = 0;
        }
        return;
    }
    waitTime_ += dt;
    // A wait of 0 or less moves on in the frame after arriving. moving_ is false by then, so
    // MoveTo requests the next point even if it lies within kRepathDistance.
    if (waitTime_ >= point.wait) {
        patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(patrol.size());
        looking_ = false;
    }
}

// Three phases, told apart by stateTime_ and looking_: turn to the noise, walk there, look around.
void NpcAgent::Suspicious(float dt) {
    if (stateTime_ < kTurnToNoiseSeconds) {
        StopMoving();
        FaceTowards(noise_, dt);
        return;
    }
    if (!looking_) {
        MoveTo(noise_, walkSpeed);
        FaceMovement(dt);
        if (Arrived()) StartLookingAround();
        return;
    }
    LookAround(dt);
    if (lookTime_ >= lookAroundTime) ReturnToRoutine();
}

void NpcAgent::Chase(float dt) {
    GameObject* chased = target_.get();
    // Needs sight as well as range, so the agent does not stop to attack through a wall.
    if (seesTarget_ && chased && glm::distance(transform().position(), chased->transform().position()) <= attackRange) {
        Enter(NpcState::Attack);
        return;
    }
    // Until loseSightTime is over it keeps running to lastSeen_, the place where the target
    // vanished unless a noise or a blow has shifted it.
    if (!seesTarget_ && unseenTime_ > loseSightTime) {
        Enter(NpcState::Search);
        return;
    }
    MoveTo(lastSeen_, runSpeed);
    FaceMovement(dt);
}

void NpcAgent::Attack(float dt) {
    GameObject* attacked = target_.get();
    StopMoving();
    // Lets go only past 1.15 times the range, so a target at the edge does not flip it between
    // states: with a range of 2 m it starts at 2 and gives up beyond 2.3.
    if (!attacked || !seesTarget_ ||
        glm::distance(transform().position(), attacked->transform().position()) > attackRange * 1.15f) {
        Enter(NpcState::Chase);
        return;
    }
    const float off = FaceTowards(attacked->transform().position(), dt);
    if (off <= kAttackFacing && Time::time() >= nextAttackTime_) Strike();
}

// Like Suspicious, but without the pause to turn. searchTime counts from the arrival, not from the
// start of the walk.
void NpcAgent::Search(float dt) {
    if (!looking_) {
        MoveTo(lastSeen_, walkSpeed);
        FaceMovement(dt);
        if (Arrived()) StartLookingAround();
        return;
    }
    LookAround(dt);
    if (lookTime_ >= searchTime) ReturnToRoutine();
}

// patrolIndex_ is left as it is, so a patrol resumes at the point it was heading for.
void NpcAgent::ReturnToRoutine() {
    StopMoving();
    Enter(initialState_);
}

void NpcAgent::StartLookingAround() {
    StopMoving();
    looking_ = true;
    lookTime_ = 0;
    // The middle of the sweep is fixed once; taking the current yaw each frame would let the
    // swings add up.
    lookYaw_ = Yaw(transform().forward());
}

void NpcAgent::LookAround(float dt) {
    lookTime_ += dt;
    // Left, right and back again, about once every three seconds.
    const float yaw = lookYaw_ + kLookAroundDegrees * std::sin(lookTime_ * 2.1f);
    // The swing is widest, 70 degrees off lookYaw_, after about 0.75 s and back in the middle at
    // 1.5 s.
    transform().SetRotation(math::Euler(0, yaw, 0));
}

// Turns by at most turnSpeed * dt and returns the degrees still missing, which Attack compares
// with kAttackFacing. At 200 degrees a second, 0.02 s allows 4: 33 off becomes 29, and an attack
// may start.
float NpcAgent::FaceTowards(const Vector3& point, float dt) {
    const Vector3 line = point - transform().position();
    // A point at its own place or straight above has no direction; 0 tells the caller that it is
    // faced already.
    if (glm::length(Vector2(line.x, line.z)) < 1e-3f) return 0;
    const float current = Yaw(transform().forward()), wanted = Yaw(line);
    // Takes the short way round: from 170 to -170 the plain difference is -340, the remainder 20.
    float delta = std::remainder(wanted - current, 360.f);
    const float step = turnSpeed * dt;
    const float turned = std::clamp(delta, -step, step);
    transform().SetRotation(math::Euler(0, current + turned, 0));
    return std::abs(delta - turned);
}

void NpcAgent::FaceMovement(float dt) {
    if (!crowd_) return;
    const Vector3 velocity = crowd_->velocity(crowdAgent_);
    // Following the direction of a very slow drift would make a nearly still agent twitch.
    if (glm::length(Vector2(velocity.x, velocity.z)) > 0.1f) FaceTowards(transform().position() + velocity, dt);
}

void NpcAgent::Strike() {
    GameObject* attacked = target_.get();
    if (!attacked) return;
    // Set before the shot is tested, so a miss costs the cooldown too.
    nextAttackTime_ = Time::time() + attackCooldown;
    if (NpcFigure* figure = figure_.get()) figure->PlayAttack();
    const Vector3 aim = AimPoint(*attacked);
    GameObject* reached = attacked;
    Vector3 hitPoint = aim;
    if (attackKind == NpcAttackKind::Shot) {
        const Vector3 from = eye();
        // Reaches a fifth past the aim point (12 m for one 10 m away), so a collider surface
        // behind that point is still hit. Unlike in CanSee, hitting nothing is a miss.
        const RaycastHit* hit = FirstHit(from, from + (aim - from) * 1.2f);
        if (!hit || !IsPartOf(*hit->gameObject, *attacked)) return;  // the shot went into something else
        reached = hit->gameObject;
        hitPoint = hit->point;
    }
    if (SameTeam(reached, team)) return;
    // The ray may have met a limb, so the receiver is looked for there and upwards.
    NpcDamageReceiver* receiver = reached->GetComponentInParent<NpcDamageReceiver>(true);
    if (!receiver) {
        static bool told = false;
        if (!told) Log::Warning("NpcAgent: '{}' has no NpcDamageReceiver, so the agents' attacks do nothing to it",
                                attacked->name());
        told = true;
        return;
    }
    receiver->TakeNpcDamage(NpcHit{damage, &transform(), hitPoint});
}

// ---- Damage and death ---------------------------------------------------------------------------

void NpcAgent::Damage(float amount, NpcAttackerKind attackerKind, const Transform* attacker, float ragdollForce,
                      bool critical) {
    if (dead() || amount <= 0) return;
    // Only blows from agents are filtered by team; other kinds of attacker always count.
    if (attackerKind == NpcAttackerKind::Npc && attacker && SameTeam(&attacker->gameObject(), team)) return;
    health_ -= critical ? amount * 2 : amount;
    if (NpcFigure* figure = figure_.get()) figure->PlayHit();
    if (health_ <= 0) {
        health_ = 0;
        Die(attacker, ragdollForce);
        return;
    }
    if (!attacker) return;
    // Hurt: it knows where the blow came from and goes for it.
    lastSeen_ = attacker->position();
    // Gives it the full loseSightTime to run to the attacker's place, even if it sees nobody.
    unseenTime_ = 0;
    if (state_ != NpcState::Chase && state_ != NpcState::Attack) Enter(NpcState::Chase);
}

void NpcAgent::Die(const Transform* attacker, float ragdollForce) {
    // StopMoving needs the crowd that LeaveCrowd then forgets.
    StopMoving();
    LeaveCrowd();
    state_ = NpcState::Dead;
    stateTime_ = 0;
    seesTarget_ = false;
    // Left on, the upright capsule would go on catching rays above the fallen body.
    if (CapsuleCollider* capsule = capsule_.get()) capsule->SetEnabled(false);
    Vector3 away = -transform().forward();
    if (attacker) {
        const Vector3 line = transform().position() - attacker->position();
        if (glm::length(Vector2(line.x, line.z)) > 1e-3f) away = glm::normalize(Vector3(line.x, 0, line.z));
    }
    // Normalised after the lift is added, so the push is as long as ragdollForce: 100 gives about
    // 96 along the ground and 29 up. A negative force counts as none.
    const Vector3 push = glm::normalize(away + Vector3(0, kDeathLift, 0)) * std::max(ragdollForce, 0.f);
    if (NpcFigure* figure = figure_.get()) {
        ragdoll_.Activate(gameObject(), *figure, push);
        figure->SetVisible(false);
    }
    if (const auto clip = deathSound.shared()) AudioSource::PlayClipAtPoint(clip, transform().position());
    // OnDeath goes out once per life, until ResetAI clears the flag. It comes last, so listeners
    // find the agent dead and out of the crowd.
    if (deathRaised_) return;
    deathRaised_ = true;
    OnDeath.Invoke();
}

void NpcAgent::ResetAI() {
    // Placed by other code since it last moved itself, and not yet seen to be: that is where it
    // belongs now.
    if (begun_ && transform().version() != writtenVersion_) {
        homePosition_ = transform().position();
        homeRotation_ = transform().rotation();
    }
    ragdoll_.Clear();
    if (NpcFigure* figure = figure_.get()) {
        figure->SetVisible(true);
        figure->ResetPose();
    }
    if (CapsuleCollider* capsule = capsule_.get()) capsule->SetEnabled(true);
    health_ = health;
    deathRaised_ = false;
    seesTarget_ = false;
    unseenTime_ = 0;
    // Forgets the cooldown, so a reset agent may strike at its first chance.
    nextAttackTime_ = 0;
    patrolIndex_ = 0;
    state_ = initialState_;
    Enter(initialState_);
    if (!begun_) return;  // Start will take the place as it is then
    // Must come before JoinCrowd, which adds the agent at the transform's position. A disabled
    // agent joins after its next OnEnable instead.
    transform().SetPositionAndRotation(homePosition_, homeRotation_);
    if (isActiveAndEnabled()) JoinCrowd();
}

}  // namespace platform
