#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Text;
}

// Tells the player that the save file could not be read and what was loaded instead, or that
// their progress could not be saved: a panel over the interface with the text and an OK button. It does not
// stop game time, so the start-up flow (the displays, the first e-mail) goes on behind it; while it is open
// it holds the pop-up queue, so that no queued panel opens over it.
class SaveNotice : public platform::Component {
    HM_COMPONENT(SaveNotice)

public:
    platform::Ref<platform::GameObject> Panel;  // starts hidden
    platform::Ref<platform::Text> Message;

    void Reflect(platform::FieldVisitor& v) override;

    // Bound to DataHandler.OnSaveRecovered, which passes the text.
    void Show(std::string text);
    // The OK button.
    void Close();
    bool isOpen() const;
};
