#pragma once
#include "framework/actor/EntityComponent.h"

namespace Varnholt {

class Humanoid;

// An actor part that needs the humanoid's members. Inside it, `Humanoid` names this accessor.
class HumanoidComponent : public EntityComponent {
    HM_COMPONENT(HumanoidComponent)

public:
    Varnholt::Humanoid* Humanoid();

private:
    platform::Ref<Varnholt::Humanoid> m_Humanoid;
};

}  // namespace Varnholt
