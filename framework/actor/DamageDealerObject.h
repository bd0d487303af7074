#pragma once
#include "platform/core/Component.h"

namespace Varnholt {

class Entity;

// The base of hazards that hurt whatever they reach (fires, explosions) on behalf of a source.
class DamageDealerObject : public platform::Component {
    HM_COMPONENT(DamageDealerObject)

public:
    virtual void ActivateDamage(Varnholt::Entity* source);
};

}  // namespace Varnholt
