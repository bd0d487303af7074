/*
 * Picks the job to offer by e-mail and works out when the running one is finished. StartCutScene
 * reads the save record and schedules LoadLevel, which takes the job from the record's GameLevels
 * and creates its mail. Kill and break events then mark tasks complete, pay them and run
 * CheckAllTaskComplete, which derives the shared flags and switches the house's boundary and exit.
 * The record, the UI, the inventory and the game manager are looked up when needed, and their
 * steps are skipped when they are absent.
 */
#include "game/career/LevelManager.h"

#include <algorithm>

#include "game/career/JobInventory.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

using platform::Field;
using platform::GameObject;
using platform::Ref;

namespace {
const bool registered = platform::TypeRegistry::Add<LevelManager>()
                            .Method("Startlevel", &LevelManager::Startlevel)
                            .Method("LoadLevel", &LevelManager::LoadLevel)
                            .Method("SetWeapon", &LevelManager::SetWeapon)
                            .Method("EnemyDeathEvent", &LevelManager::EnemyDeathEvent)
                            .Method("OnObjectDestroyEvent", &LevelManager::OnObjectDestroyEvent)
                            .Method("CheckAllTaskComplete", &LevelManager::CheckAllTaskComplete)
                            .done();

DataHandler::AllData* Record() {
    return DataHandler::Instance ? &DataHandler::Instance->record() : nullptr;
}

void Save() {
    if (DataHandler::Instance) DataHandler::Instance->SaveDatatoJSON();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void CreateMail(LevelManager::Level& level) {
    if (MyUImanager::instance)
        MyUImanager::instance->CreateMail(level);
    else
        platform::Log::Warning("LevelManager: no MyUImanager in the scene; the job e-mail is not shown");
}
}  // namespace

void LevelManager::LevelTask::Reflect(platform::FieldVisitor& v) {
    Field(v, "TaskId", TaskId);
    Field(v, "TasksTitle", TasksTitle);
    Field(v, "TaskItem", TaskItem);
    // Fields marked RunTime hold the state of play, such as completion and list entries, rather
    // than authored scene values.
    Field(v, "Complete", Complete, platform::FieldKind::RunTime);
    Field(v, "TaskObject", TaskObject, platform::FieldKind::RunTime);
    Field(v, "TaskAlert", TaskAlert, platform::FieldKind::RunTime);
    Field(v, "KillAttack", KillAttack);
    Field(v, "BreakAble", BreakAble);
    Field(v, "TaskCash", TaskCash);
    Field(v, "TaskXp", TaskXp);
    Field(v, "Optional", Optional);
    Field(v, "ShhipingTask", ShhipingTask);
}

void LevelManager::Level::Reflect(platform::FieldVisitor& v) {
    Field(v, "HouseAdress", HouseAdress);
    Field(v, "LevelObj", LevelObj);
    Field(v, "LeveInitialWeapon", LeveInitialWeapon);
    Field(v, "InitalWeaponPosition", InitalWeaponPosition);
    Field(v, "EmailName", EmailName);
    Field(v, "CheckEmail", CheckEmail, platform::FieldKind::RunTime);
    Field(v, "EmailDescription", EmailDescription);
    Field(v, "LevelTask", LevelTask);
    Field(v, "House", House);
    Field(v, "HouseBoundry", HouseBoundry);
    Field(v, "HouseBoundryExit", HouseBoundryExit);
    Field(v, "LevelCash", LevelCash);
    Field(v, "LevelXp", LevelXp);
    Field(v, "LevelInProgess", LevelInProgess, platform::FieldKind::RunTime);
}

void LevelManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "Levels", Levels);
    Field(v, "CurrentLevel", CurrentLevel, platform::FieldKind::RunTime);
    Field(v, "LeveStart", LeveStart, platform::FieldKind::RunTime);
    Field(v, "HomeTarget", HomeTarget);
    Field(v, "StairPlayerPos", StairPlayerPos);
    Field(v, "StairTarget", StairTarget);
    Field(v, "yesallcomplete", yesallcomplete, platform::FieldKind::RunTime);
    Field(v, "Stairs", Stairs);
    Field(v, "EnterInHouse", EnterInHouse, platform::FieldKind::RunTime);
    Field(v, "shippingtask", shippingtask, platform::FieldKind::RunTime);
    Field(v, "AllHouseTask", AllHouseTask, platform::FieldKind::RunTime);
    Field(v, "OfferJobsBeforeLaptop", OfferJobsBeforeLaptop);
    Field(v, "CycleLength", CycleLength);
}

void LevelManager::Awake() {
    instance = this;
}

void LevelManager::Start() {
    instance = this;
    StartRoutine(StartCutScene());
}

void LevelManager::OnDestroy() {
    // Cleared only by its owner: if a newer manager has already taken the pointer, destroying the
    // old one must not take it away.
    if (instance == this) instance = nullptr;
}

LevelManager::Level* LevelManager::LevelAt(int index) {
    return index >= 0 && index < static_cast<int>(Levels.size()) ? &Levels[index] : nullptr;
}

LevelManager::Level* LevelManager::currentJob() {
    return LevelAt(CurrentLevel);
}

int LevelManager::IndexOf(const Level& level) const {
    // Compares addresses, so the argument must refer to an element of Levels itself; a copy with
    // equal contents gives -1.
    for (size_t i = 0; i < Levels.size(); ++i)
        if (&Levels[i] == &level) return static_cast<int>(i);
    return -1;
}

int LevelManager::JobsInCycle() const {
    // A length below one (a slip in the scene) would offer nothing: the default stands in.
    const int length = CycleLength > 0 ? CycleLength : kCycleLength;
    // With CycleLength 5 and two jobs this gives 2. An empty list still gives 1, so a caller must
    // check for jobs before indexing with the result.
    return std::max(1, std::min(length, static_cast<int>(Levels.size())));
}

platform::Routine LevelManager::StartCutScene() {
    co_await platform::WaitForSecondsRealtime{0.2f};
    const DataHandler::AllData* data = Record();
    if (!data) co_return;
    // Jobs begin once the laptop stands in the player's home; placing it calls Startlevel.
    if (data->PlaceLaptop) {
        Invoke(&LevelManager::SetWeapon, 0.1f);
        if (OfferJobsBeforeLaptop) Startlevel();
        co_return;
    }
    JobInventory* inventory = JobInventory::Find();
    if (inventory) inventory->AlreadyLaptopOn();
    Invoke(&LevelManager::LoadLevel, 5.f);
    Invoke(&LevelManager::SetWeapon, 0.1f);
    if (platform::Button* tools = inventory ? inventory->ToolsButton() : nullptr) {
        // The two tests are opposites: at level 2 the button is dead and its lock shows, at level
        // 3 it works and the lock is gone.
        tools->interactable = data->Level > 2;
        if (GameObject* lock = tools->gameObject().GetChild(0)) lock->SetActive(data->Level < 3);
    }
}

void LevelManager::Startlevel() {
    Invoke(&LevelManager::LoadLevel, 3.f);
}

void LevelManager::LoadLevel() {
    DataHandler::AllData* data = Record();
    if (!data) return;
    // Checked first because both paths below index Levels without a further test.
    if (Levels.empty()) {
        platform::Log::Warning("LevelManager: no jobs in the scene; none is offered");
        return;
    }
    CurrentLevel = data->GameLevels;
    // While StartGame is set, job 0 is offered whatever GameLevels holds, and the guide line is
    // switched on instead of off.
    if (data->StartGame) {
        CurrentLevel = 0;
        CreateMail(Levels[0]);
        if (MyGameManager* game = MyGameManager::instance) {
            if (HomeTarget) game->PointGuideLineAt(HomeTarget->transform().position());
            game->ShowGuideLine(true);
        }
        return;
    }
    if (MyGameManager::instance) MyGameManager::instance->ShowGuideLine(false);
    // After the last job of a cycle the first comes round again. A shorter list cycles through what
    // it has, and an index that a damaged save put out of range starts the cycle over.
    const int cycle = JobsInCycle();
    // With a cycle of three, GameLevels 0 to 2 pass through. At 3, job 2 has its tasks reset and
    // its world content switched off, and job 0 is offered.
    if (CurrentLevel >= cycle || CurrentLevel < 0) {
        Level& last = Levels[cycle - 1];
        for (LevelTask& task : last.LevelTask) task.Complete = false;
        SetActive(last.LevelObj, false);
        last.CheckEmail = false;
        CurrentLevel = 0;
        data->GameLevels = 0;
        // Saved at once so that a restart finds the wrapped index rather than the spent one.
        Save();
    }
    CurrentLevel = data->GameLevels;
    CreateMail(Levels[CurrentLevel]);
}

void LevelManager::SetWeapon() {
    // Goes through the whole list, not just the current job, so each job's weapon is set out ahead
    // of its offer.
    for (Level& level : Levels)
        if (level.LeveInitialWeapon) PlaceStartingWeapon(level);
}

void LevelManager::PlaceStartingWeapon(Level& level) {
    GameObject* weapon = level.LeveInitialWeapon.get();
    if (!weapon) return;
    JobInventory* inventory = JobInventory::Find();
    if (inventory) inventory->UnlockStartingWeapon(*weapon);
    if (const GameObject* spot = level.InitalWeaponPosition.get()) {
        weapon->transform().SetPosition(spot->transform().position());
        weapon->transform().SetRotation(spot->transform().rotation());
    }
    weapon->SetActive(true);
    // Recorded last, once the weapon has been moved, so the new place is what gets saved. Without
    // a spot object the weapon stays where it is.
    if (inventory) inventory->SaveWeaponPositon(*weapon);
}

void LevelManager::Pay(const LevelTask& task) {
    if (MyGameManager::instance) MyGameManager::instance->AddXpAndCash(task.TaskCash, task.TaskXp, true);
}

void LevelManager::EnemyDeathEvent() {
    // Enemies die outside jobs too (before one is accepted, between jobs): only the running job's
    // kill tasks are paid.
    Level* job = LeveStart ? currentJob() : nullptr;
    if (!job) return;
    for (LevelTask& task : job->LevelTask) {
        if (!task.KillAttack) continue;
        // Marked before the check after the loop, which decides from this flag whether the job is
        // done.
        task.Complete = true;
        if (task.TaskObject) TickOff(task);
        Pay(task);
    }
    // Runs whatever the record's StartGame says: skipping it after the first job left a job whose
    // last open task was a kill with its exit shut for good.
    CheckAllTaskComplete();
}

void LevelManager::OnObjectDestroyEvent(int TaskId) {
    Level* job = currentJob();
    if (!job) return;
    for (LevelTask& task : job->LevelTask) {
        // Ids count only among break tasks: the first match is completed and ends the search, and
        // an unknown id changes nothing.
        if (!task.BreakAble || task.TaskId != TaskId) continue;
        task.Complete = true;
        if (task.TaskObject) TickOff(task);
        Pay(task);
        CheckAllTaskComplete();
        return;
    }
}

void LevelManager::CheckAllTaskComplete() {
    Level* job = currentJob();
    if (!job) return;
    std::vector<LevelTask>& tasks = job->LevelTask;
    // The starting values stand when no task decides a flag: without required tasks yesallcomplete
    // stays true, while without required house tasks AllHouseTask stays false.
    yesallcomplete = true;
    shippingtask = true;
    AllHouseTask = false;

    for (const LevelTask& task : tasks)
        if (!task.Complete && !task.Optional) yesallcomplete = false;

    for (const LevelTask& task : tasks) {
        if (task.Optional || task.ShhipingTask) continue;
        if (!task.Complete) {
            AllHouseTask = false;
            // Without the break a later finished task would set the flag again: done, open, done
            // must end as false.
            break;
        }
        AllHouseTask = true;
    }

    for (const LevelTask& task : tasks)
        if (!task.Complete && !task.Optional && !task.ShhipingTask) shippingtask = false;

    // Counts item tasks, optional ones included and shipments left out, so three pickups with two
    // found are shown as 2 of 3.
    int found = 0;
    int total = 0;
    for (const LevelTask& task : tasks) {
        if (!task.itemTask()) continue;
        ++total;
        if (task.Complete) ++found;
    }
    if (MyUImanager* ui = MyUImanager::instance) ui->ShowCollectables(found, total);

    // Entered once the required house tasks are done. With the pickup found and a shipment still
    // open, the delivery point appears, both house boundaries go off, and the flag ends as false.
    if (shippingtask) {
        JobInventory* inventory = JobInventory::Find();
        for (const LevelTask& task : tasks) {
            if (!task.ShhipingTask || task.Complete) continue;
            if (inventory && task.TaskItem) {
                if (GameObject* target = inventory->ShippingTarget(*task.TaskItem)) target->SetActive(true);
            }
            SetActive(job->HouseBoundry, false);
            SetActive(job->HouseBoundryExit, false);
            shippingtask = false;
        }
    }

    // Comes after the shipment step, which may have switched the exit trigger off: when just an
    // optional shipment is open, the required tasks are done and a running job gets its trigger
    // back here.
    if (yesallcomplete) {
        for (const LevelTask& task : tasks)
            if (task.TaskAlert) platform::Engine::current().Destroy(task.TaskAlert.get());
        if (LeveStart) {
            SetActive(job->HouseBoundry, false);
            SetActive(job->HouseBoundryExit, true);
        }
    }
}

bool LevelManager::HouseTasksDone() {
    const Level* job = currentJob();
    if (!job) return false;
    // Works from the tasks themselves rather than the shared flags, so it needs no earlier check.
    // A job with nothing but shipments gives true.
    return std::none_of(job->LevelTask.begin(), job->LevelTask.end(), [](const LevelTask& task) {
        return !task.Complete && !task.Optional && !task.ShhipingTask;
    });
}

void LevelManager::TickOff(const LevelTask& task, bool destroyAlert) {
    GameObject* entry = task.TaskObject.get();
    if (!entry) return;
    // An empty reference stands for keeping the alert, so the callback needs one test for both
    // cases.
    const Ref<GameObject> alert = destroyAlert ? task.TaskAlert : Ref<GameObject>();
    // Unscaled time keeps the animation going while the game clock is stopped. The entry grows to
    // 1.25, swaps its marks at 0.5 s, holds for 1 s and is back to full size at 2 s.
    platform::Tween::Scale(entry->transform(), 1.25f, 0.5f)
        .SetEase(platform::Ease::OutBounce)
        .SetUnscaledTime()
        .OnComplete([row = Ref<GameObject>(entry), alert] {
            // Half a second has passed since the tween began, and the entry may be gone by now.
            if (!row) return;
            // Entries rely on this child order: child 1 is the done mark, whose image is filled,
            // and child 2 the open mark it replaces.
            GameObject* done = row->GetChild(1);
            if (done) done->SetActive(true);
            if (GameObject* open = row->GetChild(2)) open->SetActive(false);
            if (alert) platform::Engine::current().Destroy(alert.get());
            SoundManager::Play(&SoundManager::Tick);
            if (platform::Image* mark = done ? done->GetComponent<platform::Image>() : nullptr)
                platform::UiTweens::Fill(*mark, 1.f, 0.5f).SetUnscaledTime();
            platform::Tween::Scale(row->transform(), 1.f, 0.5f)
                .SetEase(platform::Ease::OutExpo)
                .SetDelay(1.f)
                .SetUnscaledTime();
        });
}
