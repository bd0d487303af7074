#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/actor/PlayerComponent.h"
#include "framework/actor/Value.h"
#include "framework/items/InteractControlLabel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace Varnholt {
class RaycastInfo;
}

namespace Varnholt::Items {

class InteractiveObject;

// Decides which interactive object the player aims at (the one the view ray hits, else the one
// nearest the view direction within reach and in sight), tells objects when the aim enters and
// leaves them, and starts and ends interactions as the interact control is pressed and released.
class PlayerInteraction : public PlayerComponent {
    HM_COMPONENT(PlayerInteraction)

public:
    enum class LoopingMethod : int32_t { EveryFrame = 0, EveryFrameFixed = 1, Periodically = 2 };

    // The prompt of the aimed object with the control to press: "[E] Take CLOCK"; empty when the
    // aim is on nothing interactive.
    Value<std::string> Prompt;

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    // One aim update (the frame's work; public for the benchmark and the console).
    void UpdateInteraction();
    InteractiveObject* ClosestObject() const { return m_ClosestObject.get(); }
    InteractiveObject* InteractedObject() const { return m_InteractedObject.get(); }

private:
    struct Candidate {
        float angle;
        int index;
        InteractiveObject* object;
    };

    platform::Routine C_Update();
    void OnDeath();
    void OnInteractChanged(bool pressed);
    // The nearest hit along the ray that is not the player itself.
    bool FirstHitPastPlayer(const platform::Vector3& origin, const platform::Vector3& direction,
                            float distance, platform::QueryTriggerInteraction triggers,
                            platform::RaycastHit& hit);
    // The object the view ray hits directly, or nullptr.
    InteractiveObject* DirectHit(const platform::Vector3& origin, const platform::Vector3& forward);
    // The candidate in sight nearest the view direction; its angle in `angle`.
    InteractiveObject* ClosestInSight(const platform::Vector3& origin, const platform::Vector3& forward,
                                      float& angle);
    void ApplyAim(const std::shared_ptr<RaycastInfo>& previous);
    void RefreshPrompt();
    platform::Transform* Camera();

    platform::LayerMask m_LayerMask{platform::LayerMask::kDefaultRaycastLayers};
    LoopingMethod m_LoopingMethod = LoopingMethod::EveryFrame;
    float m_UpdateTime = 0.03f;
    float m_InteractionDistance = 2;
    float m_MaxInteractionAngle = 30;
    platform::Ref<InteractiveObject> m_InteractedObject;
    platform::Ref<InteractiveObject> m_ClosestObject;
    std::vector<platform::Collider*> m_CollidersInRange;
    platform::Ref<platform::Transform> m_WorldCamera;
    int m_ClosestObjectIndex = -1;
    float m_SmallestAngle = 1000;

    std::vector<Candidate> m_Candidates;
    std::vector<platform::RaycastHit> m_Hits;
    bool m_Listening = false;
    InteractControlLabel m_ControlLabel;
    // What the prompt was made from, so it is rebuilt only when one of them changes.
    const std::string* m_PromptControl = nullptr;
    std::string m_PromptText;
    platform::Ref<InteractiveObject> m_PromptObject;
};

}  // namespace Varnholt::Items

HM_ENUM_NAMES(Varnholt::Items::PlayerInteraction::LoopingMethod, "EveryFrame", "EveryFrameFixed",
              "Periodically");
