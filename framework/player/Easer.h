#pragma once
#include "framework/player/Easings.h"

namespace Varnholt {

// Runs one easing equation from 0 to 1 over a duration.
class Easer {
public:
    Easer() = default;
    Easer(Easings::Function function, float duration);

    float InterpolatedValue() const { return m_InterpolatedValue; }
    bool Done() const { return m_Time >= 1; }

    void Reset();
    // Advances by `deltaTime` seconds; a duration of 0 or less ends at once.
    void Update(float deltaTime);

private:
    Easings::Function m_Function = Easings::Function::Linear;
    float m_Duration = 0;
    float m_Speed = 0;  // progress per second
    float m_Time = 0;   // progress 0..1
    float m_InterpolatedValue = 0;
};

}  // namespace Varnholt
