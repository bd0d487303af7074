/*
 * Turns the player's entry into the trigger into one of two outcomes, chosen by the level
 * manager's yesallcomplete flag: the alert, or EndJob, which hides the interior, queues the job's
 * completion and switches the exit off.
 */
#include "game/career/ShowAlert.h"

#include "game/career/HouseManager.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = platform::TypeRegistry::Add<ShowAlert>().done();
}  // namespace

void ShowAlert::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "House", House);
}

void ShowAlert::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A scene without a level manager counts as having open tasks, so the job cannot end there.
    if (!LevelManager::instance || !LevelManager::instance->yesallcomplete) {
        if (MyUImanager::instance) MyUImanager::instance->ShowAlert();
        return;
    }
    EndJob();
}

void ShowAlert::EndJob() {
    if (House && House->HouseInterior()) House->HouseInterior()->SetActive(false);
    if (MyGameManager::instance) MyGameManager::instance->QueueJobComplete();
    // An exit built of several triggers under one parent goes away whole.
    platform::GameObject* parent = gameObject().parent();
    // The parent goes only if it carries a ShowAlert itself; any other parent stays active.
    if (parent && parent->GetComponent<ShowAlert>())
        parent->SetActive(false);
    else
        gameObject().SetActive(false);
}
