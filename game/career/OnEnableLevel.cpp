#include "game/career/OnEnableLevel.h"

#include "game/career/LevelManager.h"
#include "game/loot/DataHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcAgent.h"

namespace {
const bool registered = platform::TypeRegistry::Add<OnEnableLevel>()
                            .Method("TurnOnAI", &OnEnableLevel::TurnOnAI)
                            .Method("WakeNow", &OnEnableLevel::WakeNow)
                            .done();

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void OnEnableLevel::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Enemy", Enemy);
    platform::Field(v, "Tv", Tv);
    platform::Field(v, "GoldVasel", GoldVasel);
    platform::Field(v, "Target", Target);
    platform::Field(v, "Window", Window);
    platform::Field(v, "window2", window2);
    platform::Field(v, "window3", window3);
    platform::Field(v, "weapontuorail", weapontuorail);
    platform::Field(v, "Staris", Staris);
    platform::Field(v, "PickItems", PickItems);
    platform::Field(v, "carkey", carkey);
    platform::Field(v, "StairPos", StairPos);
    platform::Field(v, "Dummy", Dummy);
    platform::Field(v, "AI", AI);
    platform::Field(v, "pos2", pos2);
    platform::Field(v, "rot2", rot2);
    platform::Field(v, "InProgress", InProgress);
}

void OnEnableLevel::OnEnable() {
    InProgress = true;
    if (weapontuorail) Invoke(&OnEnableLevel::WeaponTutorail, kResetDelay);
    // Without `AI` no timed switch is coming, so the enemy is reset shortly after enabling; with
    // it, the reset is left to the end of OnAI.
    if (!AI) Invoke(&OnEnableLevel::OnAgain, kResetDelay);
    ShowProps();
    if (Staris) ResetLadder();
    // A zero `pos2` leaves figure and enemy untouched, so the local origin itself cannot be used
    // as the enemy's place.
    if (pos2 != platform::Vector3(0)) StageFigure();
}

void OnEnableLevel::ShowProps() {
    for (const auto* prop : {&Tv, &Window, &window2, &window3, &GoldVasel, &Target}) SetActive(*prop, true);
    SetActive(carkey, false);
    SetActive(PickItems, false);
}

void OnEnableLevel::ResetLadder() {
    if (StairPos) {
        Staris->transform().SetLocalPosition(StairPos->transform().position());
        Staris->transform().SetLocalRotation(StairPos->transform().rotation());
    }
    // Ladders the player placed during an earlier try go; the job's own comes back.
    if (LevelManager::instance) {
        for (const auto& ladder : LevelManager::instance->Stairs)
            if (ladder) platform::Engine::current().Destroy(ladder.get());
        // Emptied along with the destruction, so the next reset does not go over the same ladders
        // again.
        LevelManager::instance->Stairs.clear();
    }
    Staris->SetActive(true);
}

void OnEnableLevel::StageFigure() {
    // With no figure to stand in for it the enemy is awake from the start: hidden, nothing would
    // ever show it again and its kill task could not be done. It is only put back in its place.
    if (Enemy) Enemy->gameObject().SetActive(!Dummy);
    if (Dummy) {
        // Off and on again, so the figure's animation starts from its first frame.
        if (auto* animator = Dummy->GetComponent<platform::Animator>()) {
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
        Dummy->SetActive(true);
    }
    if (Enemy) {
        // Done while the enemy may still be hidden, so it is already in place when OnAI shows it.
        Enemy->transform().SetLocalPosition(pos2);
        Enemy->transform().SetLocalEulerAngles(rot2);
    }
}

void OnEnableLevel::TurnOnAI() {
    // Lets one call through per enabling. A second countdown would overwrite `co`, and WakeNow
    // could then stop only the later one.
    if (!AI || !InProgress) return;
    InProgress = false;
    co = StartRoutine(OnAI(kWakeDelay));
}

void OnEnableLevel::WakeNow() {
    // Left running, the earlier countdown would repeat the whole switch when its time came.
    StopRoutine(co);
    co = StartRoutine(OnAI(0));
}

// From TurnOnAI the figure starts to rise after 240 s and the enemy appears at 244 s; from WakeNow
// it appears after 4 s. These waits ignore the game's time scale.
platform::Routine OnEnableLevel::OnAI(float delay) {
    co_await platform::WaitForSecondsRealtime{delay};
    if (Dummy)
        if (auto* animator = Dummy->GetComponent<platform::Animator>()) animator->SetTrigger("up");
    co_await platform::WaitForSecondsRealtime{kGetUpSeconds};
    // No wait stands between hiding the figure and showing the enemy, so the two change over in
    // the same step.
    SetActive(Dummy, false);
    if (Enemy) Enemy->gameObject().SetActive(true);
    Invoke(&OnEnableLevel::OnAgain, kTakeOverDelay);
}

void OnEnableLevel::WeaponTutorail() {
    // The object is tested again because this runs a delay after OnEnable checked it.
    if (!DataHandler::Instance || !weapontuorail) return;
    const DataHandler::AllData& data = DataHandler::Instance->record();
    // Both conditions must hold: with GameLevels at 1 or 3, or the flag unset, the object is left
    // as it was.
    if (data.GameLevels == 2 && data.WeaponTutorail) weapontuorail->SetActive(false);
}

void OnEnableLevel::OnAgain() {
    if (Enemy) Enemy->ResetAI();
}
