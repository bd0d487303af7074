#pragma once
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"

namespace platform {
class Animator;
class MeshRenderer;
}  // namespace platform

// The held box in the player's view, inactive while nothing is carried. Picking a world box up
// hides it and shows this; while carried the box turns red and hides its put-down control where
// it would sit in something; putting it down leaves a free physics copy in the world.
class BoxHandler : public platform::Component {
    HM_COMPONENT(BoxHandler)

public:
    using Object = platform::Ref<platform::GameObject>;

    platform::LayerMask enemyLayer;  // colliders on these layers block the put-down
    bool isMaterialAdded = false;    // run time: the blocked look is on
    platform::Ref<platform::MeshRenderer> render;
    platform::Asset<platform::Material> red;
    platform::Asset<platform::Material> original;
    Object SimpleBox;   // the held model; template of the placed copy
    Object DropBoxbtn;  // the put-down control
    Object InventoryBtn;
    Object RunBtn;
    Object FightButton;
    Object JumpButton;
    Object ToolBtn;
    Object Highlighter;  // hidden and forgotten at the first put-down
    platform::Ref<platform::Animator> Arms;
    bool Hit = false;      // run time: the last check found a blocking collider
    Object Position;       // not used by the box
    bool Holding = false;  // run time
    static inline BoxHandler* instance = nullptr;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void OnBox(platform::GameObject* Stair);
    void SetBool();
    void DropBox();
    void DropStair2(platform::GameObject* obj);
    void DropStair3(platform::GameObject* obj);

    // The put-down check as it runs every physics step; true when blocked.
    bool CheckBlocked() const;

private:
    void ShowControls(bool shown, bool withTools);
};
