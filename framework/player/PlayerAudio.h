#pragma once
#include <optional>

#include "framework/actor/PlayerComponent.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/player/ShakeManager.h"
#include "framework/world/SurfaceEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace Varnholt {

// The player's own sounds, all from its state: footsteps on the surface underfoot, landings,
// jumps and stance changes, hurt screams, heavy breathing when stamina runs out, death, and the
// ear ringing of a nearby explosion, which also muffles every sound for a moment.
class PlayerAudio : public PlayerComponent {
    HM_COMPONENT(PlayerAudio)

public:
    struct PlayerMovementAudio {
        SoundPlayer JumpAudio;
        SoundPlayer CrouchAudio;
        SoundPlayer ProneAudio;
        SoundPlayer StandUpAudio;
        void Reflect(platform::FieldVisitor& v);
    };
    struct PlayerVitalsAudio {
        SoundPlayer HurtAudio;
        float TimeBetweenScreams = 0;  // seconds
        SoundPlayer FallDamageAudio;
        SoundPlayer EarRingingAudio;
        float EarRingVolumeDecrease = 0;   // 0..1: how far the listener volume drops at the centre
        float EarRingVolumeGainSpeed = 0;  // per second, back towards 1
        SoundPlayer DeathAudio;
        SoundPlayer BreathingHeavyAudio;
        float BreathingHeavyDuration = 0;  // seconds between two heavy-breathing sounds at least
        void Reflect(platform::FieldVisitor& v);
    };
    struct PlayerFootstepsAudio {
        platform::LayerMask GroundMask{platform::LayerMask::kDefaultRaycastLayers};
        float RaycastDistance = 0;       // metres
        float FallImpactThreeshold = 0;  // landing speed from which a fall impact plays
        float WalkVolume = 0;
        float CrouchVolume = 0;
        float ProneVolume = 0;
        float RunVolume = 0;
        void Reflect(platform::FieldVisitor& v);
    };
    struct Footstep {
        Surfaces::SurfaceEffects effect;
        float volume;
    };

    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override;
    // Brings the listener volume back after an ear ringing.
    void Update() override;
    void OnDestroy() override;

    void PlayFootstep();
    void On_FallImpact(float fallImpactSpeed);
    bool CheckGround(platform::RaycastHit& hitInfo);
    void OnShakeEvent(const ShakeManager::ShakeEventData& shake);
    void OnChanged_Health(float health);
    void OnChanged_Stamina(float stamina);

    // The step a player in this state makes, or none when standing still.
    std::optional<Footstep> ChooseFootstep();

private:
    void OnDeath() { m_PlayerVitalsAudio.DeathAudio.Play(m_AudioSource.get(), 1); }
    void OnJump() { m_PlayerMovementAudio.JumpAudio.Play(m_AudioSource.get(), 1); }
    void OnCrouch() { m_PlayerMovementAudio.CrouchAudio.Play(m_AudioSource.get(), 1); }
    void OnProne() { m_PlayerMovementAudio.ProneAudio.Play(m_AudioSource.get(), 1); }
    void OnStandUp() { m_PlayerMovementAudio.StandUpAudio.Play(m_AudioSource.get(), 1); }

    platform::Ref<platform::AudioSource> m_AudioSource;
    PlayerMovementAudio m_PlayerMovementAudio;
    PlayerVitalsAudio m_PlayerVitalsAudio;
    PlayerFootstepsAudio m_PlayerFootsteps;
    float m_LastHeavyBreathTime = -1e9f;  // long ago: the first breath is not held back
    float m_NextTimeCanScream = 0;
    bool m_ListeningToShakes = false;
    bool m_Muffled = false;  // the listener volume is below 1 because of us
};

}  // namespace Varnholt
