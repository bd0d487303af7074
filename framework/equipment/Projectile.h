#pragma once
#include "platform/core/Component.h"

namespace Varnholt {
class Entity;
}

namespace Varnholt::Equipment {

// The base of thrown and launched objects: told once who threw it, right after it was placed and
// given its velocity. On its own it simply flies as its rigid body does.
class Projectile : public platform::Component {
    HM_COMPONENT(Projectile)

public:
    virtual void Launch(Varnholt::Entity* launcher);

    Varnholt::Entity* Launcher() const { return m_Launcher.get(); }

private:
    platform::Ref<Varnholt::Entity> m_Launcher;
};

}  // namespace Varnholt::Equipment
