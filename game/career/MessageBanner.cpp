/*
 * Puts a text on a panel and takes the panel down again after a real-time wait that each new call
 * restarts.
 */
#include "game/career/MessageBanner.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<MessageBanner>().Method("Show", &MessageBanner::Show).done();
}  // namespace

void MessageBanner::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Panel", Panel);
    platform::Field(v, "Message", Message);
    platform::Field(v, "Seconds", Seconds);
}

void MessageBanner::Show(std::string text) {
    if (Message) Message->text = std::move(text);
    if (Panel) Panel->SetActive(true);
    // Without this stop, the wait of an earlier call would still run out and hide the new text too
    // soon.
    StopRoutine(hide_);
    hide_ = StartRoutine(HideLater());
}

bool MessageBanner::isShown() const {
    return Panel && Panel->activeSelf();
}

platform::Routine MessageBanner::HideLater() {
    co_await platform::WaitForSecondsRealtime{Seconds};
    if (Panel) Panel->SetActive(false);
}
