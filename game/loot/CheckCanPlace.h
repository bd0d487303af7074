#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"

namespace platform {
class Animator;
class MeshRenderer;
}  // namespace platform

// The held ladder in the player's view, inactive while nothing is carried. While carried, a ray
// along the ladder from `Position` tells whether it can stand here: blocked turns it red and hides
// the put-down control. Put down, it becomes a free physics copy that the player can climb.
class CheckCanPlace : public platform::Component {
    HM_COMPONENT(CheckCanPlace)

public:
    using Object = platform::Ref<platform::GameObject>;

    // Length of the placement ray: the ladder's own length.
    static constexpr float kReach = 3.4f;
    // The layer of placed ladders.
    static constexpr int kPlacedLayer = 16;

    platform::LayerMask enemyLayer;  // colliders on these layers block the put-down
    platform::Ref<platform::Component> boundsCollider;  // a box collider; not used
    bool isMaterialAdded = false;  // run time
    platform::Ref<platform::MeshRenderer> render;
    platform::Asset<platform::Material> red;
    platform::Asset<platform::Material> original;
    platform::Asset<platform::Material> HighlighterMat;  // the look while it can be put down
    Object SimpleStair;   // the held ladder; template of the placed copy
    Object DropStairbtn;  // the put-down control
    Object InventoryBtn;
    Object RunBtn;
    Object FightButton;
    Object JumpButton;
    Object ToolBtn;
    Object Highlighter;
    platform::Ref<platform::Animator> Arms;
    bool Hit = false;  // run time: the last check was blocked
    Object Position;   // origin and direction of the placement ray
    std::vector<Object> Stairs;  // run time: the ladders placed so far

    void Reflect(platform::FieldVisitor& v) override;
    void OnDestroy() override;
    void Update() override;

    void OnStair(platform::GameObject* stair);
    void SetBool();
    void DropStair();
    void DropStair2(platform::GameObject* obj);
    void DropStair3(platform::GameObject* obj);

    bool CheckBlocked() const;
    // A ladder is in the player's hands.
    static bool Carrying() { return carrying_ != nullptr; }

private:
    void ShowControls(bool shown, bool withTools);
    void EndCarry();

    static inline CheckCanPlace* carrying_ = nullptr;
};
