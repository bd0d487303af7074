#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The registry of the game's interface sounds: one authored source per sound.
class SoundManager : public platform::Component {
    HM_COMPONENT(SoundManager)

public:
    using Sound = platform::Ref<platform::AudioSource>;

    static inline SoundManager* instance = nullptr;

    Sound gameplay;  // the intro sequence ends
    Sound cash;      // cash coins burst out
    Sound xp;        // experience coins burst out
    Sound buttonclick;
    Sound notification;  // a job e-mail arrives
    Sound levelfailed;
    Sound levelup;
    Sound Tick;  // a task is ticked off
    Sound doorwood;
    Sound doormetal;
    Sound alert;
    Sound pickitem;
    Sound itemdrop;
    Sound missioncomplete;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Plays one of the sounds above, if the scene has a sound manager and the sound is wired:
    // SoundManager::Play(&SoundManager::buttonclick).
    static void Play(Sound SoundManager::*sound);
};
