/*
 * Plays interface sounds through one shared instance, which Awake publishes and Play reads.
 */
#include "game/career/SoundManager.h"

#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<SoundManager>().done();
}  // namespace

void SoundManager::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "gameplay", gameplay);
    Field(v, "cash", cash);
    Field(v, "xp", xp);
    Field(v, "buttonclick", buttonclick);
    Field(v, "notification", notification);
    Field(v, "levelfailed", levelfailed);
    Field(v, "levelup", levelup);
    Field(v, "Tick", Tick);
    Field(v, "doorwood", doorwood);
    Field(v, "doormetal", doormetal);
    Field(v, "alert", alert);
    Field(v, "pickitem", pickitem);
    Field(v, "itemdrop", itemdrop);
    Field(v, "missioncomplete", missioncomplete);
}

void SoundManager::Awake() {
    instance = this;
}

void SoundManager::OnDestroy() {
    // Another manager may have replaced this one in its own Awake; that newer instance must
    // survive this one's end.
    if (instance == this) instance = nullptr;
}

// The member pointer names a slot and not a source, so callers can ask for a sound without
// checking that a manager exists.
void SoundManager::Play(Sound SoundManager::*sound) {
    if (instance == nullptr) return;
    if (platform::AudioSource* source = (instance->*sound).get()) source->Play();
}
