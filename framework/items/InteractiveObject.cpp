/*
 * Carries an object through being aimed at and used: aim callbacks switch the outline and the pick
 * button, interaction callbacks invoke the authored events, play sounds and time the use. Picked
 * links the two halves, since the end of an interaction changes what the next loss of aim does.
 * Enabled objects also keep themselves in a shared list, where each remembers its own slot so that
 * it can leave without a search.
 */
#include "framework/items/InteractiveObject.h"

#include "framework/items/ItemGameLink.h"
#include "framework/items/Outline1.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Varnholt::Items {

namespace {
// Registration happens as a side effect of initialising this constant; no function here has to be
// called for it.
const bool registered = platform::TypeRegistry::Add<InteractiveObject>().done();
constexpr auto kExcludeLast = ItemSelection::Method::RandomExcludeLast;
}  // namespace

void InteractiveObject::InteractionAudio::Reflect(platform::FieldVisitor& v) {
    Field(v, "RaycastStartAudio", RaycastStartAudio);
    Field(v, "RaycastEndAudio", RaycastEndAudio);
    Field(v, "InteractionStartAudio", InteractionStartAudio);
    Field(v, "InteractionEndAudio", InteractionEndAudio);
}

void InteractiveObject::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_InteractionEnabled", m_InteractionEnabled);
    Field(v, "m_InteractionText", m_InteractionText);
    Field(v, "m_InteractionAudio", m_InteractionAudio);
    Field(v, "m_InteractionEvent", m_InteractionEvent);
    Field(v, "m_InteractionEndEvent", m_InteractionEndEvent);
    Field(v, "woodenDoor", woodenDoor);
    Field(v, "metaldoor", metaldoor);
    Field(v, "start", start);
    Field(v, "Box", Box);
    Field(v, "DoorLocked", DoorLocked);
}

void InteractiveObject::Awake() {
    InteractionText.Set(m_InteractionText);
    // Looked up once: the aim turns it on and off every time it passes.
    m_Outline = GetComponent<Outline1>();
}

std::vector<InteractiveObject*>& InteractiveObject::LiveList() {
    static std::vector<InteractiveObject*> live;
    return live;
}

void InteractiveObject::OnEnable() {
    // Looked up here rather than at creation: a pickup adds its trigger sphere while it wakes.
    m_OwnCollider = GetComponent<platform::Collider>();
    // A slot of 0 or more means already listed. A second entry for the same object would outlive
    // its removal and leave a dangling pointer.
    if (m_LiveSlot >= 0) return;
    m_LiveSlot = static_cast<int>(LiveList().size());
    LiveList().push_back(this);
}

// Removes in constant time by moving the last entry into the freed slot. With four entries and
// slot 1 leaving, the object from slot 3 moves to slot 1 and is told so, then the list shrinks to
// three. List order is therefore not stable, and a loop over the list must not disable objects as
// it goes.
void InteractiveObject::Unlist() {
    if (m_LiveSlot < 0) return;
    auto& live = LiveList();
    InteractiveObject* last = live.back();
    live[static_cast<size_t>(m_LiveSlot)] = last;
    last->m_LiveSlot = m_LiveSlot;
    live.pop_back();
    // Has to come last: when this object is itself the last entry, the lines above write its old
    // slot back. The -1 also makes the destructor's call harmless after OnDisable.
    m_LiveSlot = -1;
}

void InteractiveObject::SetOutline(bool on) {
    if (m_Outline && m_Outline->enabled() != on) m_Outline->SetEnabled(on);
}

void InteractiveObject::OnRaycastStart(Humanoid*) {
    ItemGameLink& game = ItemGameLink::Current();
    // With a box already in hand, another box gives no outline, button or sound.
    if (Box && game.IsCarryingBox()) return;
    SetOutline(true);
    game.SetPickButtonVisible(true);
    m_InteractionAudio.RaycastStartAudio.Play2D(kExcludeLast, 1);
}

void InteractiveObject::OnRaycastUpdate(Humanoid*) {}

void InteractiveObject::OnRaycastEnd(Humanoid*) {
    ItemGameLink::Current().SetPickButtonVisible(false);
    // The flag is used up here: the first loss of aim after an interaction leaves the outline
    // alone, the next one turns it off.
    if (Picked)
        Picked = false;
    else
        SetOutline(false);
    m_InteractionAudio.RaycastEndAudio.Play2D(kExcludeLast, 1);
}

void InteractiveObject::OnInteractionStart(Humanoid*) {
    m_InteractionEvent.Invoke();
    m_InteractionAudio.InteractionStartAudio.Play2D(kExcludeLast, 1);
    m_InteractStart = platform::Time::time();
    if (woodenDoor)
        ItemGameLink::Current().PlaySound("doorwood");
    else if (metaldoor)
        ItemGameLink::Current().PlaySound("doormetal");
}

void InteractiveObject::OnInteractionUpdate(Humanoid*) {
    // Game time, so progress stands still while game time does.
    InteractionProgress.Set(platform::Time::time() - m_InteractStart);
}

void InteractiveObject::OnInteractionEnd(Humanoid*) {
    m_InteractionEndEvent.Invoke();
    // The laptop's and the shipping bin's screens keep the pick button.
    if (m_InteractionText != "Laptop" && m_InteractionText != "Shipping Bin")
        ItemGameLink::Current().SetPickButtonVisible(false);
    InteractionProgress.Set(0);
    m_InteractionAudio.InteractionEndAudio.Play2D(kExcludeLast, 1);
    Picked = true;
}

}  // namespace Varnholt::Items
