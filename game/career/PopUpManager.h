#pragma once
#include <deque>
#include <functional>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Shows queued modal pop-ups (level complete, level up) one at a time: the next opens only while
// no panel holds ScreenOn, polled every half second of real time.
class PopUpManager : public platform::Component {
    HM_COMPONENT(PopUpManager)

public:
    static inline PopUpManager* instance = nullptr;

    std::deque<std::function<void()>> SecreenPoP;  // first in, first out
    bool ScreenOn = false;                         // a modal panel is open
    int Index = 0;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Queues `action` and starts a poll for it.
    void Enqueue(std::function<void()> action);
    void ShowScreenPop();
    void OffScreen() { ScreenOn = false; }
    platform::Routine ShowPopUp();
};
