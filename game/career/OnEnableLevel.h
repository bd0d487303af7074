#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class NpcAgent;
}

// Sits in a job's world content and resets the job's props each time the content is shown (every
// acceptance). A job with a sleeping figure stages it in place of its enemy: the figure wakes by
// timer once the player sets it off (TurnOnAI), or at once when it is hurt, and the enemy takes
// over where the figure lay.
class OnEnableLevel : public platform::Component {
    HM_COMPONENT(OnEnableLevel)

public:
    static constexpr float kWakeDelay = 240;       // real seconds from TurnOnAI to the figure waking
    static constexpr float kGetUpSeconds = 4;      // real seconds of the figure's "up" animation
    static constexpr float kResetDelay = 1;        // game seconds before the enemy's AI is reset
    static constexpr float kTakeOverDelay = 0.5f;  // game seconds from the switch to the enemy's reset

    platform::Ref<platform::NpcAgent> Enemy;
    platform::Ref<platform::GameObject> Tv;
    platform::Ref<platform::GameObject> GoldVasel;
    platform::Ref<platform::GameObject> Target;
    platform::Ref<platform::GameObject> Window;
    platform::Ref<platform::GameObject> window2;
    platform::Ref<platform::GameObject> window3;
    platform::Ref<platform::GameObject> weapontuorail;
    platform::Ref<platform::GameObject> Staris;
    platform::Ref<platform::GameObject> PickItems;
    platform::Ref<platform::GameObject> carkey;
    platform::Ref<platform::GameObject> StairPos;
    platform::Ref<platform::GameObject> Dummy;  // with an animator; stands in for the enemy until it wakes
    bool AI = false;                            // the job stages the figure-to-enemy switch by a timer
    platform::Vector3 pos2{0};                  // the enemy's local position for the switch; zero: none
    platform::Vector3 rot2{0};                  // its local euler angles, degrees
    bool InProgress = false;                    // run time
    platform::RoutineHandle co;                 // run time: the running wake routine

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;

    void TurnOnAI();
    // The figure gets up after `delay` real seconds and the enemy takes its place.
    platform::Routine OnAI(float delay);
    // Wakes the figure now instead of when the timer says.
    void WakeNow();

    void WeaponTutorail();
    void OnAgain();

private:
    void ShowProps();
    void ResetLadder();
    void StageFigure();
};
