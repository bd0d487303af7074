/*
 * Holds an authored surface and gift id, and forwards ShowGifts, registered by name, to the
 * WorldGameLink together with its object and id. Without a link the call only logs a warning.
 */
#include "framework/world/SurfaceIdentity.h"

#include "framework/world/WorldGameLink.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Surfaces {

void SurfaceIdentity::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_Surface", m_Surface);
    Field(v, "Id", Id);
}

void SurfaceIdentity::ShowGifts() {
    if (WorldGameLink* game = WorldGameLink::Get()) {
        game->ShowGifts(gameObject(), Id);
        return;
    }
    // Shared by all instances, so the warning appears once in total.
    static bool reported = false;
    if (!reported) platform::Log::Warning("SurfaceIdentity.ShowGifts: no game registered to show gifts");
    reported = true;
}

namespace {
const bool registered = platform::TypeRegistry::Add<SurfaceIdentity>().Method("ShowGifts", &SurfaceIdentity::ShowGifts).done();
}

}  // namespace Varnholt::Surfaces
