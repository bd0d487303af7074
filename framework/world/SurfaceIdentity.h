#pragma once
#include "framework/world/SurfaceInfo.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"

namespace Varnholt::Surfaces {

// Fixes the surface of its object's colliders, whatever their textures.
class SurfaceIdentity : public platform::Component {
    HM_COMPONENT(SurfaceIdentity)

public:
    platform::Asset<SurfaceInfo> m_Surface;  // "Surfaces/Wood"
    int Id = 0;                               // which gifts ShowGifts asks for

    void Reflect(platform::FieldVisitor& v) override;
    // For authored events: the game's gift spawner shows its gifts here.
    void ShowGifts();
};

}  // namespace Varnholt::Surfaces
