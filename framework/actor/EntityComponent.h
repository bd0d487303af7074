#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Varnholt {

class Entity;

// The base of every actor part. The part finds its actor on its own object or above it the first
// time it asks, and keeps it; it looks again only while it has found none.
//
// Inside parts, `Entity` names this accessor: write `Varnholt::Entity` for the class.
class EntityComponent : public platform::Component {
    HM_COMPONENT(EntityComponent)

public:
    Varnholt::Entity* Entity();

    // Called once when the entity starts, on every part below it, inactive ones included: the place
    // to register tryers and listeners on the actor's members.
    virtual void OnEntityStart() {}

protected:
    // The first T on this object or above it, looked up once and kept while it lives.
    template <class T>
    T* FindActor(platform::Ref<T>& cache) {
        if (!cache) cache = GetComponentInParent<T>(true);
        return cache.get();
    }

private:
    platform::Ref<Varnholt::Entity> m_Entity;
};

}  // namespace Varnholt
