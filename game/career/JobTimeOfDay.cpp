/*
 * Polls LevelManager each frame and turns changes of its running job into a start or an end. A
 * start picks an hour from the job and the number of its completions in the save record, sets the
 * sky, and at night dims the lights inside the house; an end puts lights and hour back. Dimmed
 * lights are kept in a list with their former intensities, which a start, an end and the
 * component's destruction empty through the same restore step.
 */
#include "game/career/JobTimeOfDay.h"

#include <algorithm>

#include "framework/world/TimeOfDay.h"
#include "game/career/JobHouse.h"
#include "game/career/LevelManager.h"
#include "game/career/MessageBanner.h"
#include "game/career/MyGameManager.h"
#include "game/loot/DataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Light.h"

using platform::Field;

namespace {
const bool registered = platform::TypeRegistry::Add<JobTimeOfDay>().done();

Varnholt::TimeOfDay* Sky(const platform::Ref<platform::GameObject>& sun) {
    return sun ? sun->GetComponent<Varnholt::TimeOfDay>() : nullptr;
}
}  // namespace

void JobTimeOfDay::Reflect(platform::FieldVisitor& v) {
    Field(v, "Sun", Sun);
    Field(v, "FirstRoundHours", FirstRoundHours);
    Field(v, "LaterRoundHours", LaterRoundHours);
    Field(v, "HomeHour", HomeHour);
    Field(v, "NightElevation", NightElevation);
    Field(v, "NightInteriorLight", NightInteriorLight);
    Field(v, "LeftOnTag", LeftOnTag);
    Field(v, "NightHint", NightHint);
}

void JobTimeOfDay::Start() {
    // Checked once here because SetHour and IsNight quietly do without a sky: no hour is set and
    // no job counts as night.
    if (!Sky(Sun)) platform::Log::Warning(gameObject().Path() + ": JobTimeOfDay.Sun has no TimeOfDay; the hour stays");
}

void JobTimeOfDay::OnDestroy() { RestoreInterior(); }

// Acceptance and the end of a job are flags of LevelManager; watching them needs no wiring in the
// screens that set them.
void JobTimeOfDay::Update() {
    const LevelManager* levels = LevelManager::instance;
    const bool running = levels && levels->LeveStart;
    // A change of index while running counts as a start too, so going from job 0 straight to job 1
    // needs no idle frame between.
    if (running && (!m_Running || levels->CurrentLevel != m_Job))
        JobStarted(levels->CurrentLevel);
    else if (!running && m_Running)
        JobEnded();
    // Told at the door, where it starts to matter.
    if (m_NightJob && !m_HintDone && levels && levels->EnterInHouse) {
        // Set before the attempt, so a missing banner is not tried again every frame.
        m_HintDone = true;
        ShowHintOnce();
    }
}

float JobTimeOfDay::HourFor(int job, int round) const {
    // A later list that has entries is used alone: with LaterRoundHours {22}, job 1 in round 1
    // gets -1, not its first-round hour.
    const std::vector<float>& hours = round > 0 && !LaterRoundHours.empty() ? LaterRoundHours : FirstRoundHours;
    return job >= 0 && job < static_cast<int>(hours.size()) ? hours[static_cast<size_t>(job)] : -1.f;
}

int JobTimeOfDay::RoundOf(int job) {
    if (!DataHandler::Instance) return 0;
    const auto& done = DataHandler::Instance->record().CompleteLevels;
    return static_cast<int>(std::count_if(done.begin(), done.end(),
                                          [job](const DataHandler::CompleteLevel& d) { return d.LevelNumber == job; }));
}

void JobTimeOfDay::JobStarted(int job) {
    m_Running = true;
    m_Job = job;
    RestoreInterior();  // the lights of a job that ended unseen go back before any are dimmed
    const float hour = HourFor(job, RoundOf(job));
    if (hour >= 0) SetHour(hour);
    const Varnholt::TimeOfDay* sky = Sky(Sun);
    // Reads the hour back from the sky, so a job without an authored hour is still judged by the
    // hour in force.
    m_NightJob = sky && IsNight(sky->Hour);
    if (m_NightJob) DimInterior(job);
}

void JobTimeOfDay::JobEnded() {
    m_Running = false;
    m_Job = -1;
    m_NightJob = false;
    RestoreInterior();
    if (HomeHour >= 0) SetHour(HomeHour);
}

void JobTimeOfDay::SetHour(float hour) {
    if (Varnholt::TimeOfDay* sky = Sky(Sun)) sky->SetHour(hour);
}

bool JobTimeOfDay::IsNight(float hour) const {
    const Varnholt::TimeOfDay* sky = Sky(Sun);
    return sky && sky->ElevationAt(hour) < NightElevation;
}

void JobTimeOfDay::DimInterior(int job) {
    LevelManager* levels = LevelManager::instance;
    const LevelManager::Level* level = levels ? levels->LevelAt(job) : nullptr;
    const JobHouse* house = level ? JobHouse::On(level->House.get()) : nullptr;
    platform::GameObject* interior = house ? house->HouseInterior() : nullptr;
    if (!interior) return;
    std::vector<platform::Light*> lights;
    interior->GetComponentsInChildren(lights, true);
    for (platform::Light* light : lights) {
        if (light->gameObject().CompareTag(LeftOnTag)) continue;
        // Saved before scaling: for a light of 2.0 the list keeps 2.0 while the light drops to
        // 0.24 at the default share.
        m_Dimmed.push_back({light, light->intensity});
        light->intensity *= NightInteriorLight;
    }
}

void JobTimeOfDay::RestoreInterior() {
    for (const DimmedLight& dimmed : m_Dimmed)
        if (platform::Light* light = dimmed.light.get()) light->intensity = dimmed.intensity;
    // Emptied so that a second call cannot write old intensities over lights changed since.
    m_Dimmed.clear();
}

void JobTimeOfDay::ShowHintOnce() {
    if (NightHint.empty() || platform::Preferences::GetInt(kHintKey) != 0) return;
    MyGameManager* game = MyGameManager::instance;
    MessageBanner* banner = game ? game->Banner.get() : nullptr;
    if (!banner) return;
    banner->Show(NightHint);
    // Written only after the banner was shown, so without one the hint stays due for a later
    // scene.
    platform::Preferences::SetInt(kHintKey, 1);
}
