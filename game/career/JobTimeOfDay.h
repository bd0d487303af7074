#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Light;
}

// Sets the time of day for each job as it starts, from an hour per job: one list for the first
// time round the jobs and one for every later round, so that a house done by day comes back by
// night. Between jobs the day goes back to the home's hour. During a job by night the house's
// interior lights are turned down, so that the flashlight earns its place; a light on an object
// tagged `LeftOnTag` stays as authored (a lamp the owners left burning). The first job after
// dark shows the stealth hint at the door, once per installation.
class JobTimeOfDay : public platform::Component {
    HM_COMPONENT(JobTimeOfDay)

public:
    platform::Ref<platform::GameObject> Sun;  // carries the scene's TimeOfDay
    std::vector<float> FirstRoundHours;       // by job index; a job beyond the list keeps the hour
    std::vector<float> LaterRoundHours;       // the same jobs from their second time on
    float HomeHour = 15;                      // between jobs; negative: the hour is left as it is
    float NightElevation = 4;                 // degrees of sun below which a job is a night job
    float NightInteriorLight = 0.12f;         // share of an interior light kept during a night job
    std::string LeftOnTag = "LeftOn";
    std::string NightHint = "Crouch in the dark and they won't see you. A lit flashlight gives you away.";

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The hour authored for `job` on its `round` (0 the first time), or a negative hour if none.
    float HourFor(int job, int round) const;
    // How many times `job` was done before, as far as the record's completed list reaches: 0 on
    // the first round. The list keeps the last ten jobs, so a cycle of up to ten jobs is told apart.
    static int RoundOf(int job);

    // The preference that remembers the hint was shown.
    static constexpr const char* kHintKey = "StealthHint";

private:
    void JobStarted(int job);
    void JobEnded();
    void SetHour(float hour);
    bool IsNight(float hour) const;
    void DimInterior(int job);
    void RestoreInterior();
    void ShowHintOnce();

    struct DimmedLight {
        platform::Ref<platform::Light> light;
        float intensity = 0;  // as authored
    };
    std::vector<DimmedLight> m_Dimmed;
    bool m_Running = false;
    int m_Job = -1;
    bool m_NightJob = false;
    bool m_HintDone = false;  // looked at in this scene: the preference is read once
};
