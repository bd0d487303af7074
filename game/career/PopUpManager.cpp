/*
 * Runs queued actions one at a time, each after a half-second wait and only while ScreenOn is
 * false. Enqueue starts a ShowPopUp routine, which takes the front action, holds the queue under
 * the manager's own pointer and runs it. That hold outlasts the routine: the next action waits
 * until OffScreen lets go.
 */
#include "game/career/PopUpManager.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<PopUpManager>()
                            .Method("ShowScreenPop", &PopUpManager::ShowScreenPop)
                            .Method("OffScreen", &PopUpManager::OffScreen)
                            .done();
}  // namespace

void PopUpManager::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "ScreenOn", ScreenOn, platform::FieldKind::RunTime);
    platform::Field(v, "Index", Index);
}

void PopUpManager::Awake() {
    instance = this;
}

void PopUpManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopUpManager::Enqueue(std::function<void()> action) {
    SecreenPoP.push_back(std::move(action));
    ShowScreenPop();
}

void PopUpManager::Hold(const void* holder) {
    // A holder is listed once however often it calls Hold, so a single Release is enough.
    if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end()) holders_.push_back(holder);
    ScreenOn = true;
}

void PopUpManager::Release(const void* holder) {
    std::erase(holders_, holder);
    ScreenOn = !holders_.empty();
}

void PopUpManager::ShowScreenPop() {
    StartRoutine(ShowPopUp());
}

platform::Routine PopUpManager::ShowPopUp() {
    co_await platform::WaitForSecondsRealtime{0.5f};
    if (ScreenOn) {
        // With nothing queued the polling ends here, and the next Enqueue starts it again.
        if (!SecreenPoP.empty()) ShowScreenPop();
        co_return;
    }
    while (!SecreenPoP.empty() && !SecreenPoP.front()) SecreenPoP.pop_front();
    if (!SecreenPoP.empty()) {
        // Taken off the queue before it runs: the action may queue another pop-up.
        std::function<void()> action = std::move(SecreenPoP.front());
        SecreenPoP.pop_front();
        // Held before the action runs, so an action that calls OffScreen itself leaves the queue
        // open.
        Hold(this);
        action();
    }
    if (!SecreenPoP.empty()) ShowScreenPop();
}
