#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The jobs (levels) of the gameplay scene: which one is current, offering it by e-mail, and the
// completion of its tasks. Jobs run in a cycle of CycleLength jobs (0, 1, 2, 0, ... by default);
// entries past the cycle are never offered. Tasks are completed from outside (the loot inventory, an enemy's death, a
// breakable's destruction, a shipment); every completion re-runs CheckAllTaskComplete.
class LevelManager : public platform::Component {
    HM_COMPONENT(LevelManager)

public:
    struct LevelTask {
        int TaskId = 0;          // identifies a break task to OnObjectDestroyEvent
        std::string TasksTitle;  // in the e-mail, the task list and the task alert
        // The pickup an item or shipping task asks for; activated when the job is accepted. A
        // shipping task's pickup also carries the shipment and its delivery point.
        platform::Ref<platform::GameObject> TaskItem;
        bool Complete = false;                           // run time
        platform::Ref<platform::GameObject> TaskObject;  // run time: the task list entry
        platform::Ref<platform::GameObject> TaskAlert;   // run time: the task alert entry
        bool KillAttack = false;
        bool BreakAble = false;
        int TaskCash = 0;
        int TaskXp = 0;
        bool Optional = false;  // not needed for the job to end
        bool ShhipingTask = false;

        bool itemTask() const { return TaskItem && !ShhipingTask; }
        void Reflect(platform::FieldVisitor& v);
    };

    struct Level {
        std::string HouseAdress;
        platform::Ref<platform::GameObject> LevelObj;  // the job's world content; active while accepted
        platform::Ref<platform::GameObject> LeveInitialWeapon;  // a weapon pickup placed for the job
        platform::Ref<platform::GameObject> InitalWeaponPosition;
        std::string EmailName;    // the sender, written when the e-mail is created
        bool CheckEmail = false;  // run time: the e-mail was opened once
        std::string EmailDescription;
        std::vector<LevelManager::LevelTask> LevelTask;
        platform::Ref<platform::GameObject> House;
        platform::Ref<platform::GameObject> HouseBoundry;
        platform::Ref<platform::GameObject> HouseBoundryExit;  // the exit trigger
        int LevelCash = 0;                                     // advertised; payment is per task
        int LevelXp = 0;
        bool LevelInProgess = false;  // run time: accepted and not completed

        void Reflect(platform::FieldVisitor& v);
    };

    // Jobs in one cycle unless the scene says otherwise; a list with fewer jobs cycles through
    // those it has.
    static constexpr int kCycleLength = 3;

    std::vector<Level> Levels;
    int CurrentLevel = 0;
    bool LeveStart = false;  // an accepted job is running
    static inline LevelManager* instance = nullptr;
    platform::Ref<platform::GameObject> HomeTarget;  // marker at the player's home
    platform::Ref<platform::GameObject> StairPlayerPos;
    platform::Ref<platform::GameObject> StairTarget;          // guide-line target of the very first job
    bool yesallcomplete = false;                              // every required task is done
    std::vector<platform::Ref<platform::GameObject>> Stairs;  // the carrying code's
    bool EnterInHouse = false;
    bool shippingtask = true;   // working flag of the check: every required house task is done
    bool AllHouseTask = false;  // the house tasks are done (boxes and ladders may be picked up)
    // A scene where the laptop cannot be bought and placed yet starts the jobs on a new game as if
    // it had been placed; the save record's PlaceLaptop stays as it is.
    bool OfferJobsBeforeLaptop = false;
    // Authored: how many jobs one cycle runs before the first comes round again.
    int CycleLength = kCycleLength;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Startlevel();
    void LoadLevel();
    void SetWeapon();
    void EnemyDeathEvent();
    void OnObjectDestroyEvent(int TaskId);
    void CheckAllTaskComplete();
    // Every required task of the current job other than its shipments is done: only then are its
    // goods taken at the bin (false without a current job).
    bool HouseTasksDone();

    // The tick-off animation of a completed task's list entry; also used by the inventory's
    // completions. The shipping completion keeps the alert entry.
    static void TickOff(const LevelTask& task, bool destroyAlert = true);

    // Places a job's starting weapon at its position, unlocking its shop entry first.
    void PlaceStartingWeapon(Level& level);

    // The current job, or nullptr when CurrentLevel is outside the list.
    Level* currentJob();
    // The job at `index`, or nullptr.
    Level* LevelAt(int index);
    // The index of `level` in Levels, or -1.
    int IndexOf(const Level& level) const;
    // The jobs one cycle offers: CycleLength, at most the list's length, at least one.
    int JobsInCycle() const;

private:
    platform::Routine StartCutScene();
    static void Pay(const LevelTask& task);
};
