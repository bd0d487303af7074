#pragma once
#include <string>
#include <vector>

#include "framework/actor/SoundPlayer.h"
#include "framework/actor/Value.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/data/EventBinding.h"
#include "platform/physics/Collider.h"

namespace Varnholt {
class Humanoid;
}

namespace Varnholt::Items {

class Outline1;

// Anything the player uses by looking at it and pressing interact: doors, the laptop, the shipping
// bin, boxes, ladders and every item lying in the world. The player's interaction calls the six
// operations below as the aim and the interact control change.
class InteractiveObject : public platform::Component {
    HM_COMPONENT(InteractiveObject)

public:
    struct InteractionAudio {
        SoundPlayer RaycastStartAudio;
        SoundPlayer RaycastEndAudio;
        SoundPlayer InteractionStartAudio;
        SoundPlayer InteractionEndAudio;
        void Reflect(platform::FieldVisitor& v);
    };

    // Seconds the current interaction has lasted.
    Value<float> InteractionProgress{0.f};
    // The prompt the interaction display shows.
    Value<std::string> InteractionText;

    bool InteractionEnabled() const { return m_InteractionEnabled; }
    // Invoked when an interaction starts and when it ends (a door's animation, a screen).
    platform::EventBinding& InteractionEvent() { return m_InteractionEvent; }
    platform::EventBinding& InteractionEndEvent() { return m_InteractionEndEvent; }
    void SetInteractionEnabled(bool enabled) { m_InteractionEnabled = enabled; }

    // Out of the live list even when torn down without being disabled first.
    ~InteractiveObject() override { Unlist(); }

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Unlist(); }

    // The enabled interactive objects of the loaded scenes, so that the aim search walks a flat
    // list instead of asking the physics world for every collider around the player.
    static const std::vector<InteractiveObject*>& Live() { return LiveList(); }
    // The collider on its own object that the aim finds it by; nullptr when it has none.
    platform::Collider* OwnCollider() const { return m_OwnCollider.get(); }

    virtual void OnRaycastStart(Humanoid* humanoid);
    virtual void OnRaycastUpdate(Humanoid* humanoid);
    virtual void OnRaycastEnd(Humanoid* humanoid);
    virtual void OnInteractionStart(Humanoid* humanoid);
    virtual void OnInteractionUpdate(Humanoid* humanoid);
    virtual void OnInteractionEnd(Humanoid* humanoid);

    // A wooden door: its interaction plays "doorwood"; else a metal door plays "doormetal".
    bool woodenDoor = false;
    bool metaldoor = false;
    bool start = false;  // not read
    // A box the player can carry.
    bool Box = false;
    // Read by the door code.
    bool DoorLocked = true;
    // An interaction with it has ended: the outline stays on once when the aim leaves.
    bool Picked = false;

protected:
    bool m_InteractionEnabled = true;
    std::string m_InteractionText;
    InteractionAudio m_InteractionAudio;
    platform::EventBinding m_InteractionEvent;
    platform::EventBinding m_InteractionEndEvent;
    // Game time the current interaction started.
    float m_InteractStart = 0;

private:
    static std::vector<InteractiveObject*>& LiveList();
    void Unlist();
    void SetOutline(bool on);

    platform::Ref<Outline1> m_Outline;
    platform::Ref<platform::Collider> m_OwnCollider;
    int m_LiveSlot = -1;
};

}  // namespace Varnholt::Items
