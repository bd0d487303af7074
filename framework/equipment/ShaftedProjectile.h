#pragma once
#include <vector>

#include "framework/actor/Curve.h"
#include "framework/actor/Message.h"
#include "framework/actor/SoundPlayer.h"
#include "framework/equipment/Projectile.h"
#include "framework/world/SurfaceEffects.h"
#include "platform/core/Math.h"
#include "platform/data/EventBinding.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class AudioSource;
class Collider;
class LineRenderer;
class Rigidbody;
struct Ray;
}  // namespace platform

namespace Varnholt {
class Hitbox;
}

namespace Varnholt::Equipment {

// An arrow-like projectile (a bolt, an arrow, a thrown knife): while it flies it looks a short way
// ahead of its tip every physics step; at the first surface it deals stab damage by its speed, pushes
// what it hit, moves its tip into the surface and, if allowed, sticks there.
class ShaftedProjectile : public Projectile {
    HM_COMPONENT(ShaftedProjectile)

public:
    struct ImpactInfo {
        Varnholt::Hitbox* Hitbox = nullptr;  // of the hit collider, or none; valid during the message
    };

    // The quiver of a stuck shaft.
    struct TwangSettings {
        platform::Vector3 MovementPivot{0};  // in the projectile's space: where it bends from
        float Duration = 1;                  // seconds
        float Range = 18;                    // degrees of jitter at the start, falling to 0
        SoundPlayer Audio;
        void Reflect(platform::FieldVisitor& v);
    };

    Message<ImpactInfo> Impact;
    Message<> Launched;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Launch(Varnholt::Entity* launcher) override;
    // One surface check; true when it found a surface (and the projectile is done).
    bool CheckForSurfaces(const platform::Ray& ray);
    bool CheckForSurfaces(const platform::Vector3& position, const platform::Vector3& direction);

    // Makes a spent projectile ready to be launched again (taken again from a pool): unstuck, loose
    // in the scene, its collider on and its trail hidden.
    void Rearm();

    bool IsLaunched() const { return m_Launched; }
    bool IsDone() const { return m_Done; }
    // The damage factor at a speed, from the damage curve.
    float DamageFactorAt(float speed) const;

private:
    void OnLaunched();
    void FaceAlongFlight();
    void OnSurfacePenetrated(const platform::RaycastHit& hit, const platform::Vector3& direction);
    void DealDamage(const platform::RaycastHit& hit, const platform::Vector3& direction);
    void Stick(const platform::RaycastHit& hit);
    bool FindHit(const platform::Vector3& origin, const platform::Vector3& direction, platform::RaycastHit& hit);
    void ShowTrail(bool show);
    void UpdateTrail();
    void StartTwang();
    void StepTwang();
    void PoseTwang(const platform::Quaternion& bend);

    platform::LayerMask m_Mask = platform::LayerMask::kDefaultRaycastLayers;
    float m_MaxDistance = 2;  // metres looked ahead by each check
    platform::Ref<platform::LineRenderer> m_Trail;
    float m_TrailLength = 1.2f;  // metres of streak behind the tip in flight
    bool m_AllowSticking = false;
    float m_MaxDamageSpeed = 50;  // m/s of full damage
    float m_MaxDamage = 100;
    // Damage factor over 1 minus speed / m_MaxDamageSpeed.
    Curve m_DamageCurve{{{0, 1, 0, 0}, {0.8f, 0.5f, 0, 0}, {1, 0, 0, 0}}};
    float m_ImpactForce = 15;
    float m_PenetrationOffset = 0.2f;         // metres beyond the hit point along the forward
    platform::Vector2 m_RandomRotation{0};    // degrees of the twang's tilt, x and y
    bool m_PlayTwangAnimation = false;
    platform::EventBinding m_OnImpact;
    TwangSettings m_TwangSettings;
    platform::Ref<platform::AudioSource> m_AudioSource;
    Surfaces::SurfaceEffects m_PenetrationEffect = Surfaces::SurfaceEffects::Nothing;

    platform::Ref<platform::Collider> m_Collider;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    bool m_Done = false;
    bool m_Launched = false;
    platform::Ref<platform::Collider> m_IgnoredCollider;  // the one it stuck in
    platform::Ref<platform::GameObject> m_LooseParent;     // where it was before it stuck
    // The quiver in progress, kept in the holder's space so that it follows a moving holder.
    struct TwangState {
        bool Active = false;
        float Elapsed = 0;
        float Range = 0;
        float RangeSpeed = 0;
        platform::Vector3 PivotLocal{0};
        platform::Quaternion RestLocal{1, 0, 0, 0};
        platform::Quaternion Tilt{1, 0, 0, 0};
    };
    TwangState m_Twang;
    float m_FlownSinceLaunch = 0;
    platform::Vector3 m_LastPosition{0};
    std::vector<platform::RaycastHit> m_Hits;  // reused by every check
};

}  // namespace Varnholt::Equipment
