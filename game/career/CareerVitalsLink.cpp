/*
 * Passes requests from the vitals code to the career singletons, checking each for null first, so
 * a call made while a manager is absent does nothing.
 */
#include "game/career/CareerVitalsLink.h"

#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/loot/DataHandler.h"

bool CareerVitalsLink::DeductTargetHealth(platform::Transform&, int) {
    return false;
}

void CareerVitalsLink::SetPlayerDead() {
    if (MyGameManager::instance) MyGameManager::instance->PlayerDead = true;
}

// True means a job was running and LevelFailed was called; false means nothing was done.
bool CareerVitalsLink::FailRunningJob() {
    const LevelManager* levels = LevelManager::instance;
    if (!MyGameManager::instance || !levels || !levels->LeveStart) return false;
    MyGameManager::instance->LevelFailed(0);
    return true;
}

void CareerVitalsLink::Save() {
    if (DataHandler::Instance) DataHandler::Instance->SaveDatatoJSON();
}

CareerVitalsLink& CareerVitalsLink::Shared() {
    static CareerVitalsLink link;
    return link;
}
