#pragma once
#include <memory>

#include "framework/actor/Humanoid.h"
#include "framework/actor/RaycastInfo.h"

namespace Varnholt {

// The one humanoid driven by the local user.
class Player : public Humanoid {
    HM_COMPONENT(Player)

public:
    // Forced on and off by the pause menu.
    Activity Pause;
    // Progress 0..1 through the current step.
    Value<float> MoveCycle{0.f};
    // Sent once per completed step.
    Message<> MoveCycleEnded;
    // What the interaction ray aims at; empty when nothing.
    Value<std::shared_ptr<Varnholt::RaycastInfo>> RaycastInfo;
    Value<platform::Ref<platform::Collider>> ObjectInProximity;
    // True while the item wheel holds the view.
    Value<bool> ViewLocked{false};
    Value<float> Stamina{100.f};
    Value<platform::Vector2> MoveInput;
    Value<platform::Vector2> LookInput;
    Value<float> ScrollValue{0.f};
    Attempt<> DestroyEquippedItem;
    Attempt<> ChangeUseMode;
    Activity Swimming;
    Activity OnLadder;
    Activity Sliding;

private:
    ForwardRef<PlayerCamera> m_PlayerCamera{"PlayerCamera"};

public:
    // The game's guide line to a destination; the career and loot parts show and hide it.
    ForwardRef<::NavmeshPathDraw> PathDraw{"NavmeshPathDraw"};

    const ForwardRef<PlayerCamera>& Camera() const { return m_PlayerCamera; }

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace Varnholt
