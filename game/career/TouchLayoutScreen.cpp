/*
 * Swaps the Screen and Settings objects, one shown while the other is hidden, with a click sound
 * each way.
 */
#include "game/career/TouchLayoutScreen.h"

#include "game/career/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<TouchLayoutScreen>()
                            .Method("Open", &TouchLayoutScreen::Open)
                            .Method("Close", &TouchLayoutScreen::Close)
                            .done();

// An unwired object is skipped, so the other half of a swap still happens.
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void TouchLayoutScreen::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Screen", Screen);
    platform::Field(v, "Settings", Settings);
}

void TouchLayoutScreen::Open() {
    SoundManager::Play(&SoundManager::buttonclick);
    // Hidden before the other is shown, so the two are not active together; Close keeps the same
    // order.
    SetActive(Settings, false);
    SetActive(Screen, true);
}

void TouchLayoutScreen::Close() {
    SoundManager::Play(&SoundManager::buttonclick);
    SetActive(Screen, false);
    SetActive(Settings, true);
}
