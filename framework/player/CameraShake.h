#pragma once
#include "framework/actor/Spring.h"
#include "framework/player/CameraShakeSettings.h"

namespace Varnholt {

// One running shake, pushing the two shake springs of a camera until it ends.
class CameraShake {
public:
    // Draws the signs of the three axes. The settings are authored data that outlive the shake; they
    // are not copied, since a copy of the decay curve would allocate on every shot.
    CameraShake(const CameraShakeSettings& settings, Spring& positionSpring, Spring& rotationSpring,
                float scale);

    bool IsDone() const;
    // Once per physics step while not done.
    void Update();

private:
    const CameraShakeSettings* m_Settings;
    Spring* m_PositionSpring;
    Spring* m_RotationSpring;
    float m_Speed;
    float m_Scale;
    float xSign, ySign, zSign;
    float m_EndTime;
};

}  // namespace Varnholt
