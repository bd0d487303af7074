#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

namespace platform {

// Billboard particles: muzzle flashes, impacts, fire, water. Emits at a rate and in bursts from a
// cone along the object's forward axis (or a sphere), then moves each particle with its speed,
// gravity and drag while its size and colour follow its age. Simulates in Update on game time,
// with or without a window.
class ParticleSystem : public Component {
    HM_COMPONENT(ParticleSystem)

public:
    enum class Shape { Cone, Sphere, Point };
    enum class Space { Local, World };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
        void Reflect(FieldVisitor& v) {
            Field(v, "time", time);
            Field(v, "count", count);
        }
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float spin = 0;  // degrees
        Color color;
    };

    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    Vector2 startLifetime{2, 2};  // seconds, random between the two
    Vector2 startSpeed{5, 5};     // metres per second
    Vector2 startSize{0.5f, 0.5f};
    Color startColor{1, 1, 1, 1};
    float startSpeedMultiplier = 1;
    float gravityModifier = 0;  // times 9.81 m/s² downward
    float drag = 0;             // fraction of speed lost per second
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<Burst> bursts;
    int maxParticles = 500;
    Shape shape = Shape::Cone;
    float shapeAngle = 25;     // cone half-angle, degrees
    float shapeRadius = 0.1f;  // metres
    Space simulationSpace = Space::Local;
    Vector2 sizeOverLifetime{1, 1};       // multiplier at birth and at death
    Color colorOverLifetime{1, 1, 1, 1};  // multiplier reached at death (alpha 0 fades out)
    Asset<Material> material;             // none: a soft alpha-blended spot

    void Reflect(FieldVisitor& v) override;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation; Update calls it with the frame's game time.
    void Simulate(float deltaTime);

    static const std::vector<ParticleSystem*>& all() { return RenderList<ParticleSystem>::all(); }

protected:
    void Awake() override;
    void OnEnable() override { RenderList<ParticleSystem>::Add(*this, renderSlot_); }
    void OnDisable() override { RenderList<ParticleSystem>::Remove(*this, renderSlot_); }
    void Update() override;

private:
    friend class RenderList<ParticleSystem>;
    void EmitOne();
    void AdvanceEmission(float deltaTime);

    std::vector<Particle> particles_;
    Random random_{0};
    bool emitting_ = false;
    float time_ = 0;  // within the cycle
    float delayLeft_ = 0;
    float rateCarry_ = 0;  // fractional particles owed by the rate
    size_t nextBurst_ = 0;
    int renderSlot_ = -1;
};

}  // namespace platform

HM_ENUM_NAMES(platform::ParticleSystem::Shape, "Cone", "Sphere", "Point");
HM_ENUM_NAMES(platform::ParticleSystem::Space, "Local", "World");
