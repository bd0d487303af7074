/*
 * Holds the state of a 2D spring in two layers: a raw position advanced by physics steps and a
 * smoothed one that is displayed. The spring has no clock of its own, so its motion depends on how
 * regularly the owner calls FixedUpdate, while Update receives the frame time.
 */
#pragma once
#include <array>

#include "framework/ui/UI_SpringForce.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Varnholt::UserInterface {

// A damped 2D spring that drives a rectangle's size (the crosshair's spread). Its owner advances
// it every physics step and applies it every frame.
class UI_Spring {
public:
    struct Data {
        platform::Vector2 Stiffness{0.1f};
        // Share of the velocity lost in each physics step, per axis: 0.25 keeps three quarters.
        platform::Vector2 Damping{0.25f};
        static Data Default() { return {}; }
        void Reflect(platform::FieldVisitor& v) {
            platform::Field(v, "Stiffness", Stiffness);
            platform::Field(v, "Damping", Damping);
        }
    };

    // Both the queue's length and the upper limit for a distribution; a larger request is spread
    // over 100 steps.
    static constexpr int kMaxDistribution = 100;

    UI_Spring(platform::RectTransform* rectTransform, const platform::Vector2& restPosition, float lerpSpeed);

    float Scale = 1;
    // At zero or below, the displayed position jumps straight to the raw one.
    float LerpSpeed = 0;

    const platform::Vector2& Position() const { return m_LerpedPosition; }
    const platform::Vector2& RawPosition() const { return m_Position; }
    const platform::Vector2& Velocity() const { return m_Velocity; }

    void Reset();
    void Adjust(const Data& data);
    void AddForce(const platform::Vector2& force);
    void AddForce(const UI_SpringForce& force);
    void AddDistributedForce(const platform::Vector2& force, int distribution);
    void FixedUpdate();
    void Update(float deltaTime);

private:
    void UpdateSpring();
    void UpdatePosition();

    platform::Vector2 m_Stiffness{0.1f};
    platform::Vector2 m_Damping{0.25f};
    platform::Ref<platform::RectTransform> m_RectTransform;
    platform::Vector2 m_Position{0};
    platform::Vector2 m_LerpedPosition{0};
    platform::Vector2 m_RestPosition{0};
    platform::Vector2 m_Velocity{0};
    // Entry 0 is applied by the next FixedUpdate and the others move forward one place per step.
    // Overlapping pushes add up in the same entries.
    std::array<platform::Vector2, kMaxDistribution> m_DistributedForce{};
};

}  // namespace Varnholt::UserInterface
