/*
 * Runs a CPU particle simulation, leaving drawing to whoever reads the particle list. Awake seeds
 * the generator and may call Play, which resets the cycle state; from then on Update passes game
 * time to Simulate. Simulate ages, moves and compacts the live particles, then lets
 * AdvanceEmission spend the same time on bursts and the steady rate. Both go through Emit to
 * EmitOne, which stops adding at maxParticles.
 */
#include "platform/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<ParticleSystem>()
                            .Method("Play", &ParticleSystem::Play)
                            .Method("Clear", &ParticleSystem::Clear)
                            .Method("Emit", &ParticleSystem::Emit)
                            .done();
constexpr float kGravity = 9.81f;
}  // namespace

// The strings are the keys a visitor sees. Runtime state such as particles_, time_ and rateCarry_
// is left out.
void ParticleSystem::Reflect(FieldVisitor& v) {
    Field(v, "duration", duration);
    Field(v, "looping", looping);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "startDelay", startDelay);
    Field(v, "startLifetime", startLifetime);
    Field(v, "startSpeed", startSpeed);
    Field(v, "startSize", startSize);
    Field(v, "startColor", startColor);
    Field(v, "startSpeedMultiplier", startSpeedMultiplier);
    Field(v, "gravityModifier", gravityModifier);
    Field(v, "drag", drag);
    Field(v, "rateOverTime", rateOverTime);
    Field(v, "bursts", bursts);
    Field(v, "maxParticles", maxParticles);
    Field(v, "shape", shape);
    Field(v, "shapeAngle", shapeAngle);
    Field(v, "shapeRadius", shapeRadius);
    Field(v, "simulationSpace", simulationSpace);
    Field(v, "sizeOverLifetime", sizeOverLifetime);
    Field(v, "colorOverLifetime", colorOverLifetime);
    Field(v, "material", material);
}

void ParticleSystem::Awake() {
    // Seeding from the shared generator gives the system its own random sequence, so it does not
    // keep the fixed seed 0 from the header.
    random_.Seed(static_cast<uint32_t>(Random::Shared().Range(0, 1 << 30)));
    // A negative maxParticles cast straight to size_t would ask for an enormous reservation, hence
    // the clamp.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play while emitting does not restart the cycle; Stop must come first. Particles
    // still alive are kept either way.
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    delayLeft_ = startDelay;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

// Works without Play, because Simulate moves live particles whether or not the system is emitting.
// A count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped and older ones stay.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 direction{0, 0, 1};
    Vector3 offset{0};
    if (shape == Shape::Cone) {
        // Uniform over the cone's cap: cos of the angle uniform between cos(half-angle) and 1.
        const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.f, 180.f)));
        const float cosTheta = random_.Range(cosMax, 1.f);
        // Rounding can push the difference slightly below zero, which would make the square root
        // NaN.
        const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
        const float phi = random_.Range(0.f, 6.2831853f);
        direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        const Vector2 disc = random_.InsideUnitCircle() * shapeRadius;
        offset = {disc.x, disc.y, 0};
    } else if (shape == Shape::Sphere) {
        direction = random_.OnUnitSphere();
        // The start point lies along the flight direction, so particles with positive speed move
        // straight out from the centre.
        offset = direction * (shapeRadius * random_.Value());
    }
    Particle particle;
    particle.lifetime = std::max(random_.Range(startLifetime.x, startLifetime.y), 0.001f);
    particle.size = random_.Range(startSize.x, startSize.y);
    particle.spin = random_.Range(0.f, 360.f);
    particle.color = startColor;
    Vector3 velocity = direction * random_.Range(startSpeed.x, startSpeed.y) * startSpeedMultiplier;
    // World particles are converted once, at birth, so moving the object later does not drag them
    // along. Local ones stay in the object's frame.
    if (simulationSpace == Space::World) {
        const Transform& t = transform();
        offset = t.TransformPoint(offset);
        velocity = t.TransformDirection(velocity);
    }
    particle.position = offset;
    particle.velocity = velocity;
    particles_.push_back(particle);
}

void ParticleSystem::AdvanceEmission(float deltaTime) {
    if (delayLeft_ > 0) {
        delayLeft_ -= deltaTime;
        if (delayLeft_ > 0) return;
        // The time left after the delay is still emitted: a delay of 0.1 and a step of 0.25 leave
        // 0.15.
        deltaTime = -delayLeft_;
    }
    const float cycle = std::max(duration, 0.001f);
    float remaining = deltaTime;
    while (emitting_ && remaining > 0) {
        // Steps are cut at the cycle's end, so one long frame can cover several cycles.
        const float step = std::min(remaining, cycle - time_);
        const float end = time_ + step;
        // Bursts must be sorted by time, as the scan stops at the first one beyond this step.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_)
            if (bursts[nextBurst_].time >= time_) Emit(bursts[nextBurst_].count);
        rateCarry_ += rateOverTime * step;
        // Whole particles are emitted and the fraction carried: at 10 per second and 0.016 s steps
        // the carry reaches 1.12 on the seventh step, emits one and keeps 0.12.
        const int due = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
        time_ = end;
        remaining -= step;
        if (time_ >= cycle) {
            if (!looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            nextBurst_ = 0;
        }
        if (step <= 0) break;
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    // Age and move the live ones first, so that newly born particles start at their birth point.
    const Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Local velocities are in the object's frame, so world-down gravity is turned into that frame;
    // otherwise a tilted object would bend its particles' fall.
    const Vector3 localGravity =
        simulationSpace == Space::Local ? transform().InverseTransformDirection(gravity) : gravity;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The floor at zero stops a large drag or step
    // from reversing it.
    const float keep = std::max(0.f, 1.f - drag * deltaTime);
    size_t alive = 0;
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) continue;
        particle.velocity = (particle.velocity + localGravity * deltaTime) * keep;
        particle.position += particle.velocity * deltaTime;
        // Survivors slide down over expired entries in their old order. The write index cannot
        // pass the read position, so no unread particle is overwritten.
        particles_[alive++] = particle;
    }
    particles_.resize(alive);
    if (emitting_) AdvanceEmission(deltaTime);
}

}  // namespace platform
