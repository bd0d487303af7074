/*
 * Shows and hides the notice panel and keeps the pop-up queue in step: Show takes a hold in this
 * component's name and Close gives the same one back. Both are registered by name so that events
 * and buttons can be bound to them, and unset references are skipped.
 */
#include "game/loot/SaveNotice.h"

#include "game/career/PopUpManager.h"
#include "game/career/SoundManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = platform::TypeRegistry::Add<SaveNotice>()
                            .Method("Show", &SaveNotice::Show)
                            .Method("Close", &SaveNotice::Close)
                            .done();
}  // namespace

void SaveNotice::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Panel", Panel);
    platform::Field(v, "Message", Message);
}

void SaveNotice::Show(std::string text) {
    if (Message) Message->text = std::move(text);
    if (Panel) Panel->SetActive(true);
    if (PopUpManager::instance) PopUpManager::instance->Hold(this);
}

void SaveNotice::Close() {
    if (Panel) Panel->SetActive(false);
    if (PopUpManager::instance) PopUpManager::instance->Release(this);
    SoundManager::Play(&SoundManager::buttonclick);
}

// Looks at the panel's own active flag, so a hidden parent does not make it count as closed;
// without a panel it is never open.
bool SaveNotice::isOpen() const {
    return Panel && Panel->activeSelf();
}
