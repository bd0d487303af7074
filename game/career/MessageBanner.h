#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Text;
}

// A line of text over the whole interface for a few seconds of real time, for telling the player
// why something they asked for did not happen. It shows over paused and modal screens alike.
class MessageBanner : public platform::Component {
    HM_COMPONENT(MessageBanner)

public:
    platform::Ref<platform::GameObject> Panel;  // starts hidden
    platform::Ref<platform::Text> Message;
    float Seconds = 4;  // real time the banner stays up

    void Reflect(platform::FieldVisitor& v) override;

    // Shows `text`; a second call while it is up replaces the text and starts the time again.
    void Show(std::string text);
    bool isShown() const;

private:
    platform::Routine HideLater();
    platform::RoutineHandle hide_;
};
