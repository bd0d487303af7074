/*
 * Runs the aim update that drives interaction. Depending on the looping method, Update,
 * FixedUpdate or a routine calls UpdateInteraction, which looks for a direct hit, falls back to
 * the closest object in sight, publishes the result in the player's RaycastInfo and then rebuilds
 * the prompt from it. The interact control arrives separately through OnInteractChanged, which
 * acts on the last published aim. The search steps pass their result on through m_CollidersInRange
 * and an index into it, so both must be set together.
 */
#include "framework/items/PlayerInteraction.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/items/InteractiveObject.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Varnholt::Items {

namespace {

const bool registered = platform::TypeRegistry::Add<PlayerInteraction>().done();

using platform::Vector3;
using Q = platform::QueryTriggerInteraction;

constexpr float kNearlyZero = 1e-5f;
// Past the object's centre, so that the line reaches its collider.
constexpr float kLineOvershoot = 0.05f;

// The angle in degrees, or 0 when either vector has practically no length. For (0, 0, 1) and (1,
// 0, 1) the cosine is 1 / 1.414 = 0.707, which gives 45.
float AngleBetween(const Vector3& a, const Vector3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

}  // namespace

void PlayerInteraction::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_LayerMask", m_LayerMask);
    Field(v, "m_LoopingMethod", m_LoopingMethod);
    Field(v, "m_UpdateTime", m_UpdateTime);
    Field(v, "m_InteractionDistance", m_InteractionDistance);
    Field(v, "m_MaxInteractionAngle", m_MaxInteractionAngle);
}

void PlayerInteraction::Start() {
    if (Varnholt::Player* player = Player()) {
        // The death listener lasts from Start to OnDestroy, while the interact listener comes and
        // goes with enabling.
        player->Death.AddListener({this, &PlayerInteraction::OnDeath});
        if (PlayerCamera* camera = player->Camera().get())
            if (platform::Camera* world = camera->WorldCamera()) m_WorldCamera = &world->transform();
    }
    // Room for a crowded room, so the search does not grow its buffers mid-game.
    m_CollidersInRange.reserve(256);
    m_Candidates.reserve(256);
    m_Hits.reserve(16);
    m_PromptText.reserve(64);
}

void PlayerInteraction::OnEnable() {
    Varnholt::Player* player = Player();
    // m_Listening keeps the listener from being added twice and tells OnDisable whether there is
    // one to remove.
    if (player && !m_Listening) {
        player->Interact.AddChangeListener({this, &PlayerInteraction::OnInteractChanged});
        m_Listening = true;
    }
    if (m_LoopingMethod == LoopingMethod::Periodically) StartRoutine(C_Update());
}

void PlayerInteraction::OnDisable() {
    if (Varnholt::Player* player = Player(); player && m_Listening)
        player->Interact.RemoveChangeListener({this, &PlayerInteraction::OnInteractChanged});
    m_Listening = false;
}

void PlayerInteraction::OnDestroy() {
    if (Varnholt::Player* player = Player())
        player->Death.RemoveListener({this, &PlayerInteraction::OnDeath});
}

void PlayerInteraction::OnDeath() {
    // This ends the periodic loop; OnEnable is what starts it again.
    StopAllRoutines();
}

void PlayerInteraction::Update() {
    if (m_LoopingMethod == LoopingMethod::EveryFrame) UpdateInteraction();
}

void PlayerInteraction::FixedUpdate() {
    if (m_LoopingMethod == LoopingMethod::EveryFrameFixed) UpdateInteraction();
}

platform::Routine PlayerInteraction::C_Update() {
    while (isActiveAndEnabled()) {
        UpdateInteraction();
        // The floor of 0.01 seconds keeps a zero or negative setting from looping without a real
        // wait.
        co_await platform::WaitForSeconds{std::max(m_UpdateTime, 0.01f)};
    }
}

platform::Transform* PlayerInteraction::Camera() {
    // Until Start has found a world camera, or when there is none, the component's own transform
    // serves as the eye.
    if (m_WorldCamera) return m_WorldCamera.get();
    return &transform();
}

void PlayerInteraction::UpdateInteraction() {
    Varnholt::Player* player = Player();
    if (!player) return;
    // Copied: setting the player's value below replaces the record.
    const std::shared_ptr<RaycastInfo> previous = player->RaycastInfo.Val();
    m_ClosestObject = nullptr;
    // 1000 stands for "nothing found": a real angle is at most 180, so ApplyAim sees it as beyond
    // the limit.
    m_SmallestAngle = 1000;
    m_ClosestObjectIndex = -1;
    platform::Transform& camera = *Camera();
    const Vector3 origin = camera.position();
    const Vector3 forward = camera.forward();
    if (InteractiveObject* hit = DirectHit(origin, forward)) {
        m_ClosestObject = hit;
        m_SmallestAngle = 0;
        // Index 0 matches the single collider that DirectHit has just put in m_CollidersInRange.
        m_ClosestObjectIndex = 0;
    } else {
        float angle = 1000;
        if (InteractiveObject* closest = ClosestInSight(origin, forward, angle)) {
            m_ClosestObject = closest;
            m_SmallestAngle = angle;
        }
    }
    // The aim is published before the prompt is refreshed, because RefreshPrompt reads it back
    // from the player.
    ApplyAim(previous);
    // A held interaction keeps being updated even when the aim has moved off its object.
    if (InteractiveObject* interacted = m_InteractedObject.get()) interacted->OnInteractionUpdate(player);
    RefreshPrompt();
}

bool PlayerInteraction::FirstHitPastPlayer(const Vector3& origin, const Vector3& direction, float distance,
                                           Q triggers, platform::RaycastHit& hit) {
    // One plain ray settles the usual case; the query for multiple hits runs only when that ray
    // met the player. `hit` is meaningful only when this method returns true, as it may be left
    // holding the player's own collider.
    if (!platform::Physics::Raycast(origin, direction, hit, distance, m_LayerMask, triggers)) return false;
    const platform::GameObject& self = Player()->gameObject();
    if (!hit.collider->gameObject().IsChildOf(&self)) return true;
    // The eye sits inside the player's own capsule, which must not hide what it looks at.
    const int count = platform::Physics::RaycastNonAlloc(platform::Ray(origin, direction), m_Hits, distance,
                                                         m_LayerMask, triggers);
    for (int i = 0; i < count; ++i) {
        // The first hit outside the player is taken, so the result is the nearest one only as long
        // as m_Hits is ordered by distance.
        if (m_Hits[static_cast<size_t>(i)].collider->gameObject().IsChildOf(&self)) continue;
        hit = m_Hits[static_cast<size_t>(i)];
        return true;
    }
    return false;
}

InteractiveObject* PlayerInteraction::DirectHit(const Vector3& origin, const Vector3& forward) {
    platform::RaycastHit hit;
    // Triggers count for the view ray, while the line of sight in ClosestInSight follows the
    // global setting.
    if (!FirstHitPastPlayer(origin, forward, m_InteractionDistance, Q::Collide, hit)) return nullptr;
    auto* object = hit.collider->gameObject().GetComponent<InteractiveObject>();
    // Whatever the ray meets first decides: a wall in front gives no direct hit, and the search by
    // angle takes over.
    if (!object) return nullptr;
    m_CollidersInRange.assign(1, hit.collider);
    return object;
}

InteractiveObject* PlayerInteraction::ClosestInSight(const Vector3& origin, const Vector3& forward,
                                                     float& angle) {
    // The colliders of interactive objects that reach into the sphere of reach. Nearest the view
    // direction first, so that usually one line of sight decides. Objects past the largest angle
    // can never be chosen, and choosing among the rest by angle (ties to the earlier candidate) and
    // then the first in sight picks what checking every one in turn would.
    m_CollidersInRange.clear();
    m_Candidates.clear();
    const float reach = m_InteractionDistance * m_InteractionDistance;
    for (InteractiveObject* object : InteractiveObject::Live()) {
        platform::Collider* collider = object->OwnCollider();
        if (!collider || !collider->isActiveAndEnabled() ||
            !m_LayerMask.Contains(object->gameObject().layer()))
            continue;
        const platform::Bounds bounds = collider->bounds();
        // The point of the box nearest the eye, or the eye itself when it is inside. With a reach
        // of 2, an offset of (1, 1, 1) has squared length 3 and passes, since the limit is 4; (2,
        // 1, 0) gives 5 and is out.
        const Vector3 nearest = glm::clamp(origin, bounds.min(), bounds.max());
        if (glm::dot(nearest - origin, nearest - origin) > reach) continue;
        // Added before the angle test, so a candidate's index refers to this list and not to its
        // place in m_Candidates.
        m_CollidersInRange.push_back(collider);
        const float candidateAngle = AngleBetween(forward, object->transform().position() - origin);
        if (candidateAngle > m_MaxInteractionAngle) continue;
        m_Candidates.push_back({candidateAngle, static_cast<int>(m_CollidersInRange.size() - 1), object});
    }
    std::sort(m_Candidates.begin(), m_Candidates.end(), [](const Candidate& a, const Candidate& b) {
        // std::sort does not keep equal elements in order, so the index has to break ties.
        return a.angle < b.angle || (a.angle == b.angle && a.index < b.index);
    });
    for (const Candidate& candidate : m_Candidates) {
        const Vector3 toObject = candidate.object->transform().position() - origin;
        const float distance = glm::length(toObject);
        // An eye practically at the object's centre gets a zero direction, which avoids dividing
        // by almost nothing.
        const Vector3 direction = distance > kNearlyZero ? toObject / distance : Vector3(0);
        platform::RaycastHit hit;
        // A line that meets nothing also rules the candidate out. An object 1.5 away is tested
        // over 1.55.
        if (!FirstHitPastPlayer(origin, direction, distance + kLineOvershoot, Q::UseGlobal, hit)) continue;
        // Something else in the way hides it.
        if (hit.collider && hit.collider != m_CollidersInRange[static_cast<size_t>(candidate.index)])
            continue;
        angle = candidate.angle;
        m_ClosestObjectIndex = candidate.index;
        return candidate.object;
    }
    return nullptr;
}

void PlayerInteraction::ApplyAim(const std::shared_ptr<RaycastInfo>& previous) {
    Varnholt::Player* player = Player();
    // An angle exactly at the limit takes neither branch and leaves the aim as it was.
    if (m_SmallestAngle < m_MaxInteractionAngle) {
        platform::Collider* collider = m_CollidersInRange[static_cast<size_t>(m_ClosestObjectIndex)];
        // While the aim stays on one collider the record is kept, with IsInteractive as it was
        // when the aim arrived, and no start or end is sent.
        if (previous && previous->Collider == collider) return;
        auto aim = std::make_shared<RaycastInfo>();
        aim->Collider = collider;
        aim->InteractiveObject = m_ClosestObject;
        aim->IsInteractive = m_ClosestObject && m_ClosestObject->InteractionEnabled();
        // The new aim is in place before either object is told, and the old object hears its end
        // before the new one hears its start.
        player->RaycastInfo.Set(aim);
        if (previous && previous->InteractiveObject) previous->InteractiveObject->OnRaycastEnd(player);
        if (aim->IsInteractive) m_ClosestObject->OnRaycastStart(player);
    } else if (m_SmallestAngle > m_MaxInteractionAngle) {
        // `previous` still owns the old record, so its object can be told after this.
        player->RaycastInfo.Set(nullptr);
        if (previous && previous->IsInteractive && previous->InteractiveObject)
            previous->InteractiveObject->OnRaycastEnd(player);
    }
}

void PlayerInteraction::OnInteractChanged(bool pressed) {
    Varnholt::Player* player = Player();
    if (!player) return;
    // Comparing with the previous value picks out the moment of pressing or releasing.
    const bool wasPressed = player->Interact.PrevVal();
    const std::shared_ptr<RaycastInfo>& aim = player->RaycastInfo.Val();
    // An object switched off since the last aim update is not there to use any more.
    if (aim && !wasPressed && pressed && aim->IsInteractive && aim->InteractiveObject &&
        aim->InteractiveObject->isActiveAndEnabled()) {
        aim->InteractiveObject->OnInteractionStart(player);
        m_InteractedObject = aim->InteractiveObject;
    }
    // Release goes to the object the interaction began on, wherever the aim is now.
    if (wasPressed && !pressed && m_InteractedObject) {
        InteractiveObject* interacted = m_InteractedObject.get();
        // Cleared before the call, so InteractedObject() is already null while the object handles
        // the end.
        m_InteractedObject = nullptr;
        interacted->OnInteractionEnd(player);
    }
}

void PlayerInteraction::RefreshPrompt() {
    const std::shared_ptr<RaycastInfo>& aim = Player()->RaycastInfo.Val();
    InteractiveObject* object = aim && aim->IsInteractive ? aim->InteractiveObject.get() : nullptr;
    if (!object) {
        // The empty prompt is sent once when the aim leaves, not on each update.
        if (m_PromptObject) {
            m_PromptObject = nullptr;
            Prompt.Set(std::string());
        }
        return;
    }
    const std::string& control = m_ControlLabel.Current();
    const std::string& text = object->InteractionText.Val();
    // The label is compared by address, which relies on Current() returning a different string
    // object when the label changes. The text is compared by content, since it can change on the
    // same object.
    if (m_PromptObject == object && m_PromptControl == &control && m_PromptText == text) return;
    m_PromptObject = object;
    m_PromptControl = &control;
    m_PromptText = text;
    // Without a control label the text stands alone, with no empty brackets.
    Prompt.Set(control.empty() ? text : "[" + control + "] " + text);
}

}  // namespace Varnholt::Items
