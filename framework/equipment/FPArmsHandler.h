#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace Varnholt::Equipment {

// The first-person arms: owns the animator that plays the arms' half of every equipment motion.
class FPArmsHandler : public platform::Component {
    HM_COMPONENT(FPArmsHandler)

public:
    void Reflect(platform::FieldVisitor& v) override;

    platform::Animator* Animator() const { return m_Animator.get(); }

private:
    platform::Ref<platform::Animator> m_Animator;
};

}  // namespace Varnholt::Equipment
