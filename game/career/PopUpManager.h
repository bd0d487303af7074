#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Shows queued modal pop-ups (level complete, level up) one at a time: the next opens only while
// no panel holds ScreenOn, polled every half second of real time.
class PopUpManager : public platform::Component {
    HM_COMPONENT(PopUpManager)

public:
    static inline PopUpManager* instance = nullptr;

    std::deque<std::function<void()>> SecreenPoP;  // first in, first out
    // A modal panel is open: true while anyone holds the queue (see Hold).
    bool ScreenOn = false;
    int Index = 0;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Queues `action` and starts a poll for it.
    void Enqueue(std::function<void()> action);
    void ShowScreenPop();
    // The panels opened by queued actions release the queue's own hold.
    void OffScreen() { Release(this); }
    platform::Routine ShowPopUp();

    // Each panel holds the queue under its own key (its component, say) and releases only that,
    // so closing one panel cannot open the queue under another that is still up.
    void Hold(const void* holder);
    void Release(const void* holder);

private:
    std::vector<const void*> holders_;
};
