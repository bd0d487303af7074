/*
 * Loads the Hollowmere scene and goes through its six jobs in order, checking that the parts each
 * one needs are present and joined to each other. For every job it looks at the house and its
 * doors, the way in, the entry trigger and the exit, then at the tasks, each of which rests on an
 * item, a breakable prop or an enemy. The helpers search a job's object tree, and the test
 * compares what they find with the references held by LevelManager. The jobs are only read, except
 * that the locked-house check calls the house's lock method and invokes the key's event on the
 * loaded scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/items/InteractiveObject.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemPickup.h"
#include "framework/world/DestructibleObject.h"
#include "framework/world/ExplosiveBarrel.h"
#include "framework/world/Fire.h"
#include "game/career/DoorAnimation.h"
#include "game/career/HouseManager.h"
#include "game/career/LevelManager.h"
#include "game/career/OffTarget.h"
#include "game/career/OnEnableLevel.h"
#include "game/career/ShowAlert.h"
#include "game/loot/CarryPickup.h"
#include "game/loot/LadderClimb.h"
#include "game/loot/ShippingTask.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneManager.h"
#include "platform/npc/NpcAgent.h"

namespace {

using platform::GameObject;

// The shorter way round between two angles in degrees, so that a turn past 360 does not count as a
// difference. For 359.8 and 0.1 the plain difference is 359.7, and the smaller of 359.7 and 0.3 is
// returned.
float AngleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

// Gives the first T found under root, or null when there is none, so callers can use it as a yes
// or no test.
template <class T>
T* Below(const GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

// A pickup counts as the ladder only when it has both the Ladder flag and a LadderClimb on the
// same object; one without the other is passed over. Null means the job has no ladder.
const GameObject* LadderIn(const GameObject& job) {
    std::vector<CarryPickup*> carried;
    job.GetComponentsInChildren(carried, true);
    for (const CarryPickup* pickup : carried)
        if (pickup->Ladder && pickup->GetComponent<LadderClimb>()) return &pickup->gameObject();
    return nullptr;
}

// A locked house's job leaves a way in: a spare key that unlocks it or, where the way in is a
// window, a ladder or a pane to break and no key (the doors stay locked).
void ExpectAWayIntoTheLockedHouse(const GameObject& job, HouseManager& house) {
    std::vector<Varnholt::Items::InteractiveObject*> interactive;
    job.GetComponentsInChildren(interactive, true);
    Varnholt::Items::InteractiveObject* key = nullptr;
    // The key is known by what its event does, not by its name: the call must name UnlockAll and
    // aim at this very house, so a key to another house does not count. If several match, the last
    // one is used.
    for (auto* candidate : interactive)
        for (const auto& call : candidate->InteractionEvent().calls())
            if (call.method == "HouseManager.UnlockAll" && call.target.get() == &house.gameObject()) key = candidate;
    const auto* staging = job.GetComponent<OnEnableLevel>();
    const GameObject* pane = staging ? staging->Window.get() : nullptr;
    // The ladder is looked at first because it settles the matter: such a job must have no key,
    // and neither a pane nor the key's event is checked after it.
    if (LadderIn(job)) {
        EXPECT_EQ(key, nullptr) << "a ladder job whose doors a key opens";
        return;
    }
    if (!key) {
        EXPECT_TRUE(pane && Below<Varnholt::DestructibleObject>(*pane)) << "no way into the locked house";
        return;
    }
    // The doors are put in the same state before the key's event runs, so finding them unlocked
    // afterwards is the key's doing and not something left from loading. The same call at the end
    // undoes the key's effect before the next job is checked.
    house.UnlockAllHouse(true, false);
    key->InteractionEvent().Invoke();
    for (const auto& door : house.HouseDoor) EXPECT_FALSE(door->DoorLocked) << door->gameObject().Path();
    house.UnlockAllHouse(true, false);
}

// Climbs the parents from the object itself, so root lies within itself. A null object gives
// false.
bool Within(const GameObject* object, const GameObject& root) {
    for (const GameObject* at = object; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

// The destructibles of a job whose break reaches the job list with `id`.
int BreaksReporting(const GameObject& job, int id) {
    std::vector<Varnholt::DestructibleObject*> props;
    job.GetComponentsInChildren(props, true);
    int found = 0;
    // Counts calls, not props: one prop with two matching calls gives 2. The argument's kind is
    // tested before its value, so a call with another kind of argument is not taken for a match.
    for (const auto* prop : props)
        for (const auto& call : prop->DestroyEvent.calls())
            found += call.method == "LevelManager.OnObjectDestroyEvent" &&
                     call.target.get() == &LevelManager::instance->gameObject() &&
                     call.argument.kind == platform::CallArgument::Kind::Int && call.argument.intValue == id;
    return found;
}

// A guard against broken content: every job of the gameplay scene names its house and the house's
// parts, and every task item is a pickup of an item the database knows.
TEST(JobHousesContent, EveryJobFindsItsHouseItsTriggersAndItsTaskItems) {
    // Declared before the engine, so it is destroyed after it and the folder outlasts everything
    // that runs in the scene.
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    std::string error;
    ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
    engine.StepFrames(1, 1.f / 60);
    ASSERT_NE(LevelManager::instance, nullptr);
    auto& levels = LevelManager::instance->Levels;
    // A fatal check, because the ladder check below reads levels[2] by index.
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_GE(LevelManager::instance->JobsInCycle(), static_cast<int>(levels.size()))
        << "a job past the cycle is never offered";
    ASSERT_NE(LadderIn(*levels[2].LevelObj), nullptr) << "7 Elm Court is entered by a ladder";
    bool hazard = false;

    for (LevelManager::Level& level : levels) {
        SCOPED_TRACE(level.HouseAdress);
        const bool first = &level == &levels.front();
        ASSERT_TRUE(level.House && level.LevelObj && level.HouseBoundry && level.HouseBoundryExit);
        const auto* house = level.House->GetComponent<HouseManager>();
        ASSERT_NE(house, nullptr);
        EXPECT_NE(house->HouseInterior(), nullptr);
        EXPECT_FALSE(house->HouseDoor.empty());
        for (const auto* doors : {&house->MainDoor, &house->HouseDoor})
            for (const auto& door : *doors) {
                ASSERT_TRUE(door);
                const auto* swing = door->GetComponent<DoorAnimation>();
                ASSERT_NE(swing, nullptr) << door->gameObject().Path();
                // Shut where it was placed, in a house turned on its lot.
                EXPECT_LT(AngleGap(swing->ClosePosition.y, door->transform().eulerAngles().y), 0.5f)
                    << door->gameObject().Path();
            }
        const auto* staging = level.LevelObj->GetComponent<OnEnableLevel>();
        ASSERT_NE(staging, nullptr);
        // What each acceptance shows again lies in this job's content or its house, never in another
        // job's content.
        for (const auto* prop : {&staging->Tv, &staging->GoldVasel, &staging->Target, &staging->Window,
                                 &staging->window2, &staging->window3})
            if (*prop) {
                EXPECT_TRUE(Within(prop->get(), *level.LevelObj) || Within(prop->get(), *level.House))
                    << (*prop)->Path();
                // A prop in another job's content would be missing or hidden whenever only this
                // job's content is shown. Entries that share the same LevelObj are skipped, since
                // content they have in common belongs to both.
                for (const LevelManager::Level& other : levels) {
                    if (&other != &level && other.LevelObj != level.LevelObj) {
                        EXPECT_FALSE(Within(prop->get(), *other.LevelObj)) << (*prop)->Path();
                    }
                }
            }
        // Gathered over all jobs and checked once after the loop: a single barrel or fire anywhere
        // is enough, and a job without one is no error.
        hazard |= Below<Varnholt::ExplosiveBarrel>(*level.LevelObj) || Below<Varnholt::Fire>(*level.LevelObj);
        EXPECT_NE(Below<OffTarget>(*level.LevelObj), nullptr) << "an entry trigger";
        const auto* exit = level.HouseBoundryExit->GetComponent<ShowAlert>();
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->House.get(), house);

        // Only the first job of a cycle unlocks its house on acceptance: the others leave a key or a
        // ladder out.
        if (!first) ExpectAWayIntoTheLockedHouse(*level.LevelObj, *level.House->GetComponent<HouseManager>());

        bool kill = false;
        for (const auto& task : level.LevelTask) {
            SCOPED_TRACE(task.TasksTitle);
            kill |= task.KillAttack;
            // A break task is finished by an event, not by a pickup, so the item checks are
            // skipped. The count must be exactly 1: with 0 no prop reports the task, with 2 either
            // of two would.
            if (task.BreakAble) {
                EXPECT_EQ(BreaksReporting(*level.LevelObj, task.TaskId), 1) << "one prop breaks for the task";
                continue;
            }
            if (task.KillAttack) continue;
            ASSERT_TRUE(task.TaskItem);
            const GameObject* item = task.TaskItem.get();
            const auto* pickup = item->GetComponent<Varnholt::Items::ItemPickup>();
            ASSERT_NE(pickup, nullptr) << item->Path();
            EXPECT_NE(Varnholt::Items::ItemDatabase::GetItemByName(pickup->ItemName()), nullptr) << pickup->ItemName();
            EXPECT_TRUE(Within(item, *level.LevelObj)) << "the item lies in the job's own world content";
            if (task.ShhipingTask) {
                const auto* shipping = item->GetComponent<ShippingTask>();
                ASSERT_NE(shipping, nullptr);
                EXPECT_TRUE(shipping->ShippingTarget);
            }
        }
        // Kill tasks were passed over in the loop above because they have no item to check; the
        // enemy belongs to the job's staging, so it is checked once however many tasks ask for a
        // kill.
        if (kill) {
            ASSERT_TRUE(staging->Enemy);
            const auto& calls = staging->Enemy->OnDeath.calls();
            // Exactly one call, as a second one would report the same death twice. It is fatal
            // because calls[0] is read next.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].method, "LevelManager.EnemyDeathEvent");
            EXPECT_EQ(calls[0].target.get(), &LevelManager::instance->gameObject());
            EXPECT_TRUE(Within(&staging->Enemy->gameObject(), *level.LevelObj));
            EXPECT_TRUE(staging->Dummy || staging->pos2 != platform::Vector3(0))
                << "the enemy is staged afresh on every acceptance";
        }
    }
    EXPECT_TRUE(hazard) << "a barrel or a fire in one of the houses";
}

}  // namespace
